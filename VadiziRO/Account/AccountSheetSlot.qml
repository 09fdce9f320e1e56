import QtQuick
import VadiziRO

// Where a shell shows the account sheet while `shown`. The sheet is loaded
// by its file (PageTable), so the account's types load when it first opens;
// its `done` closes the account.
SheetSlot {
    source: PageTable.source(AppNav.Page.AccountSheet)
    onLoaded: {
        const sheet = item
        sheet.done.connect(() => AppModel.showAccount = false)
    }
}
