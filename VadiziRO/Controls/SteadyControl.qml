import QtQuick
import VadiziRO

// Wraps a control of a list row so that a click landing while the list is
// still moving is caught and answered with "One moment" instead of acting:
//
//     SteadyControl {
//         verb: "approve"; tapKey: "approve/" + draftId
//         CalmButton { text: "Approve"; onClicked: drafts.approve(draftId) }
//     }
//
// (SteadyButton is this around a CalmButton, with CalmButton's API.) The
// wrapped control fills the wrapper, whose implicit size is the control's.
// Verbs: approve, cancel, edit, later, retry, reason, markDone, move, undo
// (never held). The list must be marked with `SteadyList.name` and its rows
// with `SteadyList.rowId`. Set `arming: true` (or use ArmingControl) for a
// control whose owner decides when it may act through `armed`.
SteadyGate {
    id: gate
    objectName: "steadyControl"
    default property alias content: holder.data
    readonly property Item control: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: control ? control.implicitWidth : 0
    implicitHeight: control ? control.implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
        // The card stands in the place of a wide control: keep its place, hide its look.
        opacity: gate.hidesContent ? 0 : 1
        Behavior on opacity {
            enabled: !Calm.reduceMotion
            NumberAnimation { duration: gate.hidesContent ? 150 : 250; easing.type: Easing.OutQuad }
        }
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].anchors.fill = holder
        }
    }
    MouseArea {
        objectName: gate.objectName + "Catcher"
        anchors.fill: parent
        visible: gate.catching
        acceptedButtons: Qt.AllButtons
        Accessible.ignored: true
        onClicked: gate.catchTap()
    }
    OneMomentSlot {
        anchors.fill: parent
        OneMomentCard {
            objectName: gate.objectName + "Moment"
            shown: gate.nudged
            text: gate.momentText
        }
    }
}
