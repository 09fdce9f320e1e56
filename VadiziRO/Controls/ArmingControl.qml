import QtQuick
import VadiziRO

// Wraps a control (the Undo of a toast or a decision bar) whose owner decides
// when it may act: until `armed` is true every click is caught and answered
// with "One moment". Same use as SteadyControl:
//     ArmingControl { armed: toast.armed; tapKey: "undo/toast"; CalmButton { ... } }
SteadyControl {
    objectName: "armingControl"
    arming: true
}
