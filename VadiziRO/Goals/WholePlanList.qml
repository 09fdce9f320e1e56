pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Every step of a goal's plan, under month headings, read-only.
Column {
    id: root
    objectName: "wholePlanList"
    property var sections: []
    spacing: 12
    Repeater {
        model: root.sections
        delegate: Column {
            id: section
            required property var modelData
            width: root.width
            spacing: 6
            CalmText {
                width: parent.width
                text: section.modelData.title
                font: Calm.eyebrow
                color: Calm.slate
            }
            Repeater {
                model: section.modelData.rows
                delegate: Item {
                    id: line
                    required property var modelData
                    objectName: "planLine_" + modelData.key
                    width: section.width
                    implicitHeight: Math.max(title.implicitHeight, details.implicitHeight)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.spoken
                    CalmText {
                        id: title
                        width: line.width - details.implicitWidth - 8
                        text: line.modelData.title
                        Accessible.ignored: true
                    }
                    CalmText {
                        id: details
                        anchors.right: parent.right
                        anchors.baseline: title.baseline
                        wrapMode: Text.NoWrap
                        text: line.modelData.details
                        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                        color: Calm.slate
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
