import QtQuick
import QtQuick.Controls.Basic

ToolButton {}
