import QtQuick
import VadiziRO

// Presents the sheet the model names (ShellNav.sheetKind, made with its
// ShellNav.sheetId) over the window, from the PageTable, in the frame the
// table gives its kind: the approval sheets are popups the host opens, the
// goal sheets draw their own frame, a plain page (what the assistant
// learned) sits on a panel. Whatever closes the sheet clears the model's sheet.
Item {
    id: root
    objectName: "sheetHost"
    // False while the page underneath presents this sheet itself.
    property bool hosts: true
    readonly property string wanted: hosts ? ShellNav.sheet : ""
    property string shownId
    property int shownKind: AppNav.Sheet.None
    property QtObject sheet: null
    property bool framed: false
    // The sheet while it sits on the panel: a plain page, neither a popup nor framed.
    property Item panelPage: null
    // Its title, for a screen reader; pages without one leave it empty.
    property string panelTitle
    readonly property bool onPanel: panelPage !== null
    // What had the keyboard when a page came on the panel: it takes it back when the page goes.
    OpenerReturn { id: opening }

    onWantedChanged: present()
    Component.onCompleted: present()

    function present() {
        if (wanted === shownId)
            return
        const old = sheet
        sheet = null
        framed = false
        panelPage = null
        panelTitle = ""
        shownId = wanted
        // Read with the sheet's word: they change with it.
        shownKind = wanted.length > 0 ? ShellNav.sheetKind : AppNav.Sheet.None
        // A sheet going because the model moved on does not clear the new one.
        if (old)
            old.destroy()
        opening.giveBack()
        const url = PageTable.sheetSource(shownKind)
        if (String(url).length === 0)
            return
        const component = Qt.createComponent(url)
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return
        }
        const id = shownId
        const made = component.createObject(root, PageTable.sheetProperties(shownKind, ShellNav.sheetId))
        if (!made)
            return
        // The host may be gone by the time a closing sheet's signal comes.
        const dismiss = () => {
            if (root && root.shownId === id)
                ShellNav.closeSheet()
        }
        switch (PageTable.sheetFrame(shownKind)) {
        case PageTable.Popup:
            made.closed.connect(dismiss)
            made.open()
            break
        case PageTable.Framed:
            made.closeRequested.connect(dismiss)
            framed = true
            made.anchors.fill = root
            break
        case PageTable.Panel:
            made.done.connect(dismiss)
            opening.keep(root.Window.activeFocusItem)
            made.parent = panelBody
            made.anchors.fill = panelBody
            panelPage = made
            panelTitle = Qt.binding(() => made.title)
            // The page takes the keyboard however it was opened, a screen
            // reader's press included: Tab starts inside it, not behind it.
            panelHold.focusFirst(Qt.PopupFocusReason)
            break
        }
        sheet = made
    }

    SheetDim {
        anchors.fill: parent
        visible: root.onPanel
    }
    // A page on the panel is closed by Escape like every sheet.
    Keys.onEscapePressed: event => {
        event.accepted = root.onPanel
        if (root.onPanel)
            ShellNav.closeSheet()
    }
    KeyboardHold {
        id: panelHold
        scope: panelBody
        active: root.onPanel
    }
    Item {
        objectName: "sheetPanel"
        visible: root.onPanel
        // A screen reader hears a sheet opened over the window, named by its page's title.
        Accessible.role: Accessible.Dialog
        Accessible.name: root.onPanel ? root.panelTitle : ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.round(Math.max(20, (root.height - height) / 2))
        readonly property size wanted: PageTable.sheetSize(root.shownKind)
        width: Math.min(wanted.width * Calm.textScale, root.width - 40)
        height: Math.min(wanted.height, root.height - 40)
        DialogSurface {
            anchors.fill: parent
        }
        Item {
            id: panelBody
            anchors.fill: parent
            anchors.margins: 1
            clip: true
        }
    }
}
