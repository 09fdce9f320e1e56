import QtQuick
import VadiziRO

// The home layout: the home page at the root and the page the model's route
// names above it, with the sheet and the account page over both. It keeps no
// navigation of its own: everything reads and writes AppModel.
Item {
    id: root
    objectName: "homeStack"
    width: parent ? parent.width : 900
    height: parent ? parent.height : 760
    readonly property var route: AppModel.route
    readonly property var current: route.length > 0 ? route[route.length - 1] : null
    readonly property string topKind: current ? current.kind : ""
    readonly property string topId: current ? current.id : ""
    readonly property var texts: AppModel.home.texts
    // Goals as a list at every text size (the window sets it; a phone shows faces).
    property bool goalsAsList: false

    CalmBackground {
        anchors.fill: parent
    }

    // Made afresh whenever the route empties, so it arrives with a fresh hold.
    Loader {
        id: homeLoader
        objectName: "homePageLoader"
        anchors.fill: parent
        active: root.route.length === 0
        sourceComponent: HomePage {
            goalsAsList: root.goalsAsList
        }
    }

    Item {
        id: pushed
        objectName: "pushedPage"
        anchors.fill: parent
        visible: root.route.length > 0

        // Back and the page's title.
        Item {
            id: bar
            width: parent.width
            height: 52
            ActionButton {
                id: back
                objectName: "homeBack"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: Math.max(44, backRow.implicitWidth + 16)
                implicitHeight: 44
                Accessible.role: Accessible.Button
                Accessible.name: root.texts.back
                onClicked: AppModel.home.goBack()
                contentItem: Row {
                    id: backRow
                    spacing: 4
                    leftPadding: 8
                    CalmIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "chevron.left"
                        color: Calm.jadeText
                    }
                    CalmText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.texts.back
                        font: Calm.body
                        color: Calm.jadeText
                    }
                }
            }
            CalmText {
                objectName: "homePageTitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * (back.width + 24))
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                // Read again whenever the home payload changes.
                text: AppModel.home.pageName, AppModel.home.routeTitle(root.topKind, root.topId)
                font: Calm.bodyStrong
                Accessible.role: Accessible.Heading
            }
        }
        Loader {
            objectName: "pushedPageLoader"
            anchors.top: bar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            sourceComponent: root.topKind === "chief" ? chiefPage
                           : root.topKind === "goal" || root.topKind === "group" ? routeSlot : emptyPage
        }
    }

    Component {
        id: chiefPage
        ChiefPage {}
    }
    Component {
        id: routeSlot
        HomeRouteSlot {
            kind: root.topKind
            routeId: root.topId
        }
    }
    Component {
        id: emptyPage
        Item {}
    }

    HomeSheetSlot {
        objectName: "homeSheet"
        anchors.fill: parent
        which: AppModel.sheet
        onDismissed: AppModel.home.dismissSheet()
    }
    HomeSheetSlot {
        objectName: "accountSheet"
        anchors.fill: parent
        which: AppModel.showAccount ? "account" : ""
        onDismissed: AppModel.showAccount = false
    }
}
