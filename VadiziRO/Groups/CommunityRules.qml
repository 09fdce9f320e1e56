import QtQuick
import VadiziRO

// The community rules, once: over the first group page shown on this
// computer's account until "Sounds good", which is the only way out.
GroupSheet {
    id: rules
    objectName: "communityRules"
    signal accepted()
    sheetWidth: 460
    title: GroupWords.rulesTitle
    dismissable: false

    CalmText {
        objectName: "rulesTitle"
        width: parent.width
        text: GroupWords.rulesTitle
        font: Calm.title
        Accessible.role: Accessible.Heading
    }
    CalmText {
        objectName: "rulesBody"
        width: parent.width
        text: GroupWords.rulesBody
    }
    CalmButton {
        objectName: "rulesAccept"
        width: parent.width
        fullWidth: true
        kind: Buttons.Kind.Primary
        text: GroupWords.soundsGood
        focus: true
        onClicked: rules.accepted()
        // The sheet's default action.
        Keys.onReturnPressed: rules.accepted()
        Keys.onEnterPressed: rules.accepted()
    }
}
