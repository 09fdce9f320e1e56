pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Connecting outside accounts through the browser: an intro, one tile per
// app, the last problem, and "Not now" or "Done", which closes the page.
Item {
    id: page
    objectName: "connectAppsPage"
    anchors.fill: parent
    Component.onCompleted: AppModel.learning.refreshConnections()

    CalmBackground { anchors.fill: parent }
    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            objectName: "connectColumn"
            x: 28
            y: 28
            width: scroller.width - 56
            spacing: 16
            CalmText {
                objectName: "connectTitle"
                width: parent.width
                text: AccountWords.connectYourApps
                font: Calm.font(Calm.Light, Calm.Title, 24, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            CalmText {
                width: parent.width
                text: AccountWords.connectAppsIntro
                font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                color: Calm.slate
            }
            ConnectedAppsStrip { size: 30 }

            // The search: it narrows the tiles and the apps to come alike.
            Rectangle {
                objectName: "connectSearchBox"
                width: parent.width
                height: searchInput.height + 18
                radius: 12
                color: Calm.card
                border.width: 1
                border.color: Calm.cardEdge
                CalmIcon {
                    id: searchIcon
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "magnifyingglass"
                    size: 17 * Calm.textScale
                    color: Calm.slate
                }
                LineEdit {
                    id: searchInput
                    objectName: "connectSearch"
                    x: searchIcon.x + searchIcon.width + 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - 12 - (clearSearch.visible ? clearSearch.width + 8 : 0)
                    clip: true
                    text: AppModel.learning.connectSearch
                    font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                    color: Calm.ink
                    selectionColor: Calm.jade
                    selectedTextColor: Calm.onFill
                    Accessible.name: AccountWords.searchApps
                    onTextEdited: AppModel.learning.connectSearch = text
                    CalmText {
                        objectName: "connectSearchPrompt"
                        anchors.fill: parent
                        visible: parent.text.length === 0
                        text: AccountWords.searchApps
                        wrapMode: Text.NoWrap
                        font: parent.font
                        color: Calm.slate
                        Accessible.ignored: true
                    }
                }
                CalmIcon {
                    id: clearSearch
                    objectName: "clearSearch"
                    visible: AppModel.learning.connectSearch.length > 0
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "xmark.circle.fill"
                    size: 17 * Calm.textScale
                    color: Calm.slate
                    Accessible.ignored: false
                    Accessible.role: Accessible.Button
                    Accessible.name: AccountWords.clearSearch
                    Accessible.onPressAction: AppModel.learning.connectSearch = ""
                    TapHandler { onTapped: AppModel.learning.connectSearch = "" }
                }
            }

            CalmText {
                objectName: "availableHeading"
                visible: tiles.count > 0
                width: parent.width
                topPadding: 6
                text: AccountWords.availableNow
                font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            Repeater {
                id: tiles
                model: AppModel.learning.connections
                ConnectTile {
                    required property var model
                    objectName: "tile_" + model.provider
                    width: column.width
                    provider: model.provider
                    title: model.title
                    blurb: model.blurb
                    symbol: model.symbol
                    connectState: model.connectState
                    account: model.account
                    sentence: model.sentence
                    setupNote: model.setupNote
                }
            }
            CalmText {
                objectName: "comingSoonHeading"
                visible: shelf.count > 0
                width: parent.width
                topPadding: 6
                text: AccountWords.comingSoon
                font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            CalmText {
                objectName: "comingSoonNote"
                visible: shelf.count > 0
                width: parent.width
                text: AccountWords.comingSoonNote
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.slate
            }
            Repeater {
                id: shelf
                model: AppModel.learning.comingSoon
                ComingSoonRow {
                    required property var model
                    objectName: "soon_" + model.appId
                    width: column.width
                    title: model.title
                    blurb: model.blurb
                    monogram: model.monogram
                    spoken: model.spoken
                }
            }
            CalmText {
                objectName: "noAppMatches"
                visible: AppModel.learning.noAppMatches
                width: parent.width
                topPadding: 12
                bottomPadding: 12
                text: AccountWords.noAppMatches
                font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                color: Calm.slate
            }
            StatusLine {
                objectName: "connectMessage"
                width: parent.width
                kind: StatusLine.Problem
                text: AppModel.learning.connectMessage
                Accessible.name: AccountWords.problemNamed.arg(text)
            }
        }
    }
    Item {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: doneButton.height + 36
        CalmButton {
            id: doneButton
            objectName: "connectDone"
            anchors.right: parent.right
            anchors.rightMargin: 28
            anchors.verticalCenter: parent.verticalCenter
            kind: Buttons.Kind.Primary
            text: AppModel.learning.connectedCount > 0 ? AccountWords.done : AccountWords.notNow
            onClicked: AppModel.learning.markConnectSeen()
        }
    }
    Keys.onReturnPressed: doneButton.clicked()
}
