pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The files the assistant attached to one reply, one card each.
Column {
    id: root
    objectName: "replyFileCards"
    // The reply's row and its files (threadFile values).
    property string rowKey
    property var files: []

    spacing: 8

    Repeater {
        model: root.files
        delegate: ReplyFileCard {
            required property threadFile modelData
            objectName: "replyFileCard_" + modelData.key
            width: Math.min(460, root.width - 44)
            rowKey: root.rowKey
            file: modelData
        }
    }
}
