import QtQuick
import QtQuick.Controls.Basic

PlainLabel {}
