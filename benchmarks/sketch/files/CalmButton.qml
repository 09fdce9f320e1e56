import QtQuick
import QtQuick.Controls.Basic

Button {}
