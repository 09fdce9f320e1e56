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
    // The panel and its dim, made when a page first comes on the panel.
    property bool panelMade: false
    property Item panelBody: null
    property KeyboardHold panelHold: null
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
        case PageTable.Panel: {
            made.done.connect(dismiss)
            opening.keep(root.Window.activeFocusItem)
            // The panel is made with its first page and kept.
            panelMade = true
            made.parent = panelBody
            made.anchors.fill = panelBody
            panelPage = made
            panelTitle = Qt.binding(() => made.title)
            // The page takes the keyboard however it was opened, a screen
            // reader's press included: Tab starts inside it, not behind it.
            panelHold.focusFirst(Qt.PopupFocusReason)
            break
        }
        }
        sheet = made
    }

    // A page on the panel is closed by Escape like every sheet.
    Keys.onEscapePressed: event => {
        event.accepted = root.onPanel
        if (root.onPanel)
            ShellNav.closeSheet()
    }
    // Synchronous: made in the same turn the page comes, so nothing shows late.
    // By its file: a start shows no panel, and the window's first load need
    // not read it (nor its dim, hold and surface).
    Loader {
        id: panelSlot
        anchors.fill: parent
        active: root.panelMade
        source: root.panelMade ? Qt.resolvedUrl("SheetPanel.qml") : ""
        onLoaded: {
            const panel = panelSlot.item as SheetPanel
            panel.shown = Qt.binding(() => root.onPanel)
            panel.title = Qt.binding(() => root.panelTitle)
            panel.kind = Qt.binding(() => root.shownKind)
            root.panelBody = panel.body
            root.panelHold = panel.hold
        }
    }
}
