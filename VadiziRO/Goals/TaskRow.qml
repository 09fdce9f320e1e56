import QtQuick
import QtQuick.Controls.Basic as C
import VadiziRO

// One step of a plan card: the tick, the title with its facts, and while
// the step is open the move control with its day choices (also the row's
// context menu). With the largest text sizes the controls stand under the
// title, with their words. Assistive technologies meet the row as one list
// item with its actions "Mark done", "Move to tomorrow" and "Move to
// another day", which reach the same calls as the controls.
AccessibleRow {
    id: root
    property GoalsTabData tab
    property string planId
    // The step row's texts, keys and choices from the tab's model.
    property goalStepRow step
    readonly property bool large: Calm.accessibilitySize
    signal pickDay()
    objectName: "taskRow_" + step.key
    SteadyList.rowId: step.rowId
    implicitHeight: large ? bigColumn.y + bigColumn.implicitHeight + 6 : Math.max(44, titleBlock.implicitHeight + 16)
    Accessible.name: step.spoken
    spokenName: step.spoken
    actionNames: step.actions
    onActionTriggered: name => {
        if (root.tab.rowAction(root.planId, root.step.key, name))
            root.pickDay()
    }

    function choose(choice) {
        menu.close()
        if (choice.kind === GoalsTabData.ChoiceKind.Pick)
            root.pickDay()
        else
            root.tab.moveTo(root.planId, root.step.key, choice.day)
    }

    MouseArea {
        objectName: root.objectName + "Context"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        enabled: !root.step.done
        onClicked: mouse => {
            menu.x = mouse.x
            menu.y = mouse.y
            menu.keyed = false
            menu.open()
        }
    }

    // The tick: a steady control, so a tap on a row that just moved is held.
    // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
    // qmllint disable unqualified
    Component {
        id: tickControl
        SteadyControl {
            id: tickGate
            property bool withLabel: false
            objectName: "taskTick_" + root.step.key
            verb: "markDone"
            tapKey: root.step.doneKey
            ActionButton {
                implicitWidth: tickGate.withLabel ? implicitContentWidth : 44
                implicitHeight: Math.max(44, implicitContentHeight)
                Accessible.role: Accessible.Button
                Accessible.name: root.step.tickName
                onClicked: root.tab.toggleDone(root.planId, root.step.key)
                contentItem: TaskControlContent {
                    symbol: root.step.done ? "checkmark.circle.fill" : "circle"
                    tint: Calm.jadeText
                    iconSize: (tickGate.withLabel ? 20 : 24) * Calm.textScale
                    withLabel: tickGate.withLabel
                    label: root.step.tickLabel
                }
            }
        }
    }

    Component {
        id: moveControl
        SteadyControl {
            id: moveGate
            property bool withLabel: false
            objectName: "taskMove_" + root.step.key
            verb: "move"
            tapKey: root.step.moveKey
            ActionButton {
                implicitWidth: moveGate.withLabel ? implicitContentWidth : 44
                implicitHeight: Math.max(44, implicitContentHeight)
                hoverEnabled: true
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: root.step.moveName
                C.ToolTip.visible: hovered && !menu.visible
                C.ToolTip.delay: 600
                C.ToolTip.text: GoalsWords.moveToADay
                onClicked: {
                    if (!root.tab.allowMove(root.planId, root.step.key))
                        return
                    menu.x = Math.max(0, root.width - menu.implicitWidth)
                    menu.y = root.height
                    // Opened from the keyboard, the keyboard goes on into the menu.
                    menu.keyed = visualFocus
                    menu.open()
                }
                contentItem: TaskControlContent {
                    symbol: "calendar"
                    tint: Calm.slate
                    iconSize: (moveGate.withLabel ? 16 : 18) * Calm.textScale
                    withLabel: moveGate.withLabel
                    label: GoalsWords.moveToADay
                }
            }
        }
    }
    // qmllint enable unqualified

    Column {
        id: titleBlock
        x: root.large ? 0 : 54
        y: root.large ? 6 : 8
        width: root.large ? root.width : root.width - x - (root.step.done ? 0 : 54)
        spacing: 2
        CalmText {
            objectName: "taskTitle_" + root.step.key
            width: parent.width
            text: root.step.title
            font: Qt.font({ family: Calm.body.family, weight: Calm.body.weight, pixelSize: Calm.body.pixelSize,
                            strikeout: root.step.done })
            color: root.step.done ? Calm.slate : Calm.ink
            Accessible.ignored: true
        }
        CalmText {
            objectName: "taskMeta_" + root.step.key
            visible: text.length > 0
            width: parent.width
            text: root.step.meta
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
    }

    Loader {
        id: tick
        visible: !root.large
        active: !root.large
        sourceComponent: tickControl
    }
    Loader {
        id: move
        visible: !root.large && !root.step.done
        active: !root.large && !root.step.done
        x: root.width - 44
        sourceComponent: moveControl
    }
    Column {
        id: bigColumn
        visible: root.large
        y: titleBlock.y + titleBlock.implicitHeight + 4
        width: root.width
        Loader {
            id: bigTick
            active: root.large
            sourceComponent: tickControl
            onLoaded: item.withLabel = true
        }
        Loader {
            id: bigMove
            active: root.large && !root.step.done
            sourceComponent: moveControl
            onLoaded: item.withLabel = true
        }
    }
    // The controls Tab reaches are the ones a reader finds in the row.
    controls: [controlOf(tick), controlOf(move), controlOf(bigTick), controlOf(bigMove)]
    function controlOf(loader: Loader): Item {
        const gate = loader.item as SteadyControl
        return gate ? gate.control : null
    }

    // One choice of the move menu, outside it: its content names none of its parts.
    // qmllint disable unqualified
    Component {
        id: choiceButton
        ActionButton {
            id: item
            required property goalMoveChoice modelData
            objectName: "taskChoice_" + root.step.key + "_" + modelData.label.replace(/ /g, "")
            implicitWidth: Math.max(200, implicitContentWidth + 24)
            implicitHeight: Math.max(40, implicitContentHeight + 12)
            hoverEnabled: true
            Accessible.role: Accessible.MenuItem
            Accessible.name: modelData.sub.length > 0 ? modelData.label + ", " + modelData.sub : modelData.label
            onClicked: root.choose(modelData)
            background: Rectangle {
                radius: 10
                color: item.hovered ? Calm.secondaryFill : "transparent"
            }
            contentItem: TaskChoiceContent {
                choice: item.modelData
            }
        }
    }
    // qmllint enable unqualified
    MenuPopup {
        id: menu
        objectName: "taskMenu_" + root.step.key
        property bool keyed: false
        padding: 6
        // Whole inside the window, also for a row at its foot.
        margins: 6
        implicitWidth: implicitContentWidth + 12
        implicitHeight: implicitContentHeight + 12
        // The choices in the column, in their order. The column names none of
        // its parts: Qt 6.4 makes a popup's content at once when one has an id.
        function choiceButtons(): list<Item> {
            const parts = contentItem ? contentItem.children : []
            let found = []
            for (let i = 0; i < parts.length; ++i) {
                if (parts[i] as ActionButton)
                    found.push(parts[i])
            }
            return found
        }
        // The arrows walk the choices, as in any menu.
        function walk(forward: bool) {
            const from = root.Window.activeFocusItem
            const next = from ? from.nextItemInFocusChain(forward) : null
            if (next && next.parent === contentItem)
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        }
        onOpened: {
            const first = choiceButtons()[0]
            if (keyed && first)
                first.forceActiveFocus(Qt.TabFocusReason)
        }
        // And back to the move control as the menu closes, before a choice
        // opens a dialog, which hands it back there when it goes.
        onClosed: {
            const gate = (root.large ? bigMove : move).item as SteadyControl
            if (keyed && gate && gate.control)
                gate.control.forceActiveFocus(Qt.TabFocusReason)
        }
        // Made in place (Qt 6.4): handed over from a property instead, the popup's content took clicks differently.
        contentItem: Column {
            Accessible.role: Accessible.PopupMenu
            Accessible.name: GoalsWords.moveToADay
            Keys.onUpPressed: menu.walk(false)
            Keys.onDownPressed: menu.walk(true)
            Repeater {
                model: root.step.choices
                delegate: choiceButton
            }
        }
    }
}
