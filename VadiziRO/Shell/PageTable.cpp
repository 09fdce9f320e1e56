/*
 * Answers lookups about pages and sheets from two static tables. rowOf() finds the row for a kind,
 * and small templates turn that row, or null, into a URL, a name or a property map; they serve
 * both row types because each has `file`, `name` and `id`. A kind without a row gives empty
 * results, except for a sheet's frame and size, which have fallbacks.
 */
#include "Shell/PageTable.h"

namespace {

using Page = AppNav::Page;
using Sheet = AppNav::Sheet;
using Id = PageTable::Id;
using Frame = PageTable::Frame;

// Home/HomePage.qml becomes qrc:/qt/qml/VadiziRO/Home/HomePage.qml, so the paths in the tables
// must not start with a slash.
QUrl fileUrl(const char16_t *file)
{
    // A listed file that is missing fails to load, loudly: nothing stands in for it.
    return QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/") + QString::fromUtf16(file));
}

// The keys must match the required properties of the QML root types, or creating the page fails.
// Id::Goal with "g7" gives {goalId: "g7"}; an empty value is passed on as it is.
QVariantMap made(Id id, const QString &value)
{
    switch (id) {
    case Id::None:
        break;
    case Id::Goal:
        return {{QStringLiteral("goalId"), value}};
    case Id::Group:
        return {{QStringLiteral("groupId"), value}};
    case Id::Draft:
        return {{QStringLiteral("pid"), value}};
    }
    // Id::None ends here: the page takes no id, so the given value is dropped.
    return {};
}

// Scans in table order, so the first row wins if a page is listed twice. The pointer leads into
// the static table and stays valid after the call.
const PageTable::Row *rowOf(Page page)
{
    for (const PageTable::Row &row : PageTable::rows())
        if (row.page == page)
            return &row;
    return nullptr;
}

// The same scan over the sheets; the enum's type picks the overload, which lets the lookups below
// read alike for both tables.
const PageTable::SheetRow *rowOf(Sheet sheet)
{
    for (const PageTable::SheetRow &row : PageTable::sheetRows())
        if (row.sheet == sheet)
            return &row;
    return nullptr;
}

// A page's or a sheet's row: its file, its root type, what it is made with.
template <typename Row> QUrl sourceOf(const Row *row)
{
    // The null check here is what makes a kind without a row an empty URL.
    return row ? fileUrl(row->file) : QUrl();
}

template <typename Row> QString nameOf(const Row *row)
{
    return row ? QString::fromUtf16(row->name) : QString();
}

template <typename Row> QVariantMap madeWith(const Row *row, const QString &id)
{
    return row ? made(row->id, id) : QVariantMap();
}

} // namespace

// Returned by reference because rowOf() hands out pointers into this list; a copy would leave them
// dangling. The table is built on the first call.
const QList<PageTable::Row> &PageTable::rows()
{
    // page, the root type of its file, the file under VadiziRO/, the id it is made with.
    static const QList<Row> table{
        {Page::Home, u"HomePage", u"Home/HomePage.qml", Id::None},
        {Page::HomeStack, u"HomeStack", u"Home/HomeStack.qml", Id::None},
        {Page::Chief, u"ChiefPage", u"Home/ChiefPage.qml", Id::None},
        {Page::Today, u"TodayPage", u"Home/TodayPage.qml", Id::None},
        {Page::Goals, u"GoalsTab", u"Goals/GoalsTab.qml", Id::None},
        {Page::Goal, u"GoalPage", u"Goals/GoalPage.qml", Id::Goal},
        {Page::GoalSummary, u"GoalSummary", u"Goals/GoalSummary.qml", Id::Goal},
        {Page::GoalConversation, u"GoalConversation", u"Goals/GoalConversation.qml", Id::Goal},
        {Page::GoalDestination, u"GoalDestination", u"Goals/GoalDestination.qml", Id::Goal},
        {Page::Talk, u"TalkPage", u"Talk/TalkPage.qml", Id::None},
        {Page::Group, u"GroupPage", u"Groups/GroupPage.qml", Id::Group},
        {Page::GroupsSection, u"GroupsSidebarSection", u"Groups/GroupsSidebarSection.qml", Id::None},
        {Page::Account, u"AccountPage", u"Account/AccountPage.qml", Id::None},
        {Page::ConnectApps, u"ConnectAppsPage", u"Account/ConnectAppsPage.qml", Id::None},
        {Page::UpdateChip, u"UpdateChip", u"Account/UpdateChip.qml", Id::None},
        {Page::FirstRun, u"FirstRunScreen", u"FirstRun/FirstRunScreen.qml", Id::None},
        // The shell's own, loaded when first shown: a start with a saved session shows none.
        {Page::SignIn, u"SignInPage", u"Shell/SignInPage.qml", Id::None},
        {Page::PhoneShell, u"PhoneShell", u"Shell/PhoneShell.qml", Id::None},
        {Page::TabSidebar, u"TabSidebar", u"Shell/TabSidebar.qml", Id::None},
        {Page::LockScreen, u"LockScreen", u"Shell/LockScreen.qml", Id::None},
        {Page::PasswordPrompt, u"PasswordPrompt", u"Shell/PasswordPrompt.qml", Id::None},
        {Page::HeldLink, u"HeldLinkConfirm", u"Shell/HeldLinkConfirm.qml", Id::None},
        {Page::AccountSheet, u"AccountSheet", u"Account/AccountSheet.qml", Id::None},
    };
    return table;
}

const QList<PageTable::SheetRow> &PageTable::sheetRows()
{
    // Popup and framed rows share this size; panel rows give their own.
    const QSizeF sheet{640, 760};
    static const QList<SheetRow> table{
        {Sheet::ReadApprove, u"ReadApproveSheet", u"Drafts/ReadApproveSheet.qml", Id::Draft, Frame::Popup, sheet},
        {Sheet::Waiting, u"WaitingSheet", u"Drafts/WaitingSheet.qml", Id::None, Frame::Popup, sheet},
        {Sheet::AddStep, u"AddStepSheet", u"Goals/AddStepSheet.qml", Id::Goal, Frame::Framed, sheet},
        {Sheet::GoalSettings, u"GoalSettingsSheet", u"Goals/GoalSettingsSheet.qml", Id::Goal, Frame::Framed, sheet},
        {Sheet::NewGoal, u"NewGoalSheet", u"Goals/NewGoalSheet.qml", Id::None, Frame::Framed, sheet},
        {Sheet::Wins, u"WinsSheet", u"Goals/WinsSheet.qml", Id::None, Frame::Framed, sheet},
        {Sheet::Learned, u"LearnedPage", u"Learning/LearnedPage.qml", Id::None, Frame::Panel, {680, 760}},
        {Sheet::Rules, u"RulesPage", u"Learning/RulesPage.qml", Id::None, Frame::Panel, {680, 760}},
        {Sheet::Trust, u"TrustPage", u"Learning/TrustPage.qml", Id::None, Frame::Panel, {680, 820}},
        {Sheet::Taught, u"TaughtSkillsPage", u"Learning/TaughtSkillsPage.qml", Id::None, Frame::Panel, {720, 820}},
    };
    return table;
}

QUrl PageTable::source(AppNav::Page page)
{
    return sourceOf(rowOf(page));
}

QString PageTable::name(AppNav::Page page)
{
    return nameOf(rowOf(page));
}

// For Page::Goal and "g7" this gives {goalId: "g7"}; for Page::Home the id is ignored and the map
// is empty.
QVariantMap PageTable::properties(AppNav::Page page, const QString &id)
{
    return madeWith(rowOf(page), id);
}

// False both for a page that takes no id and for one without a row, so it does not tell whether
// the page is listed.
bool PageTable::madeWithId(AppNav::Page page)
{
    const Row *found = rowOf(page);
    return found && found->id != Id::None;
}

QUrl PageTable::sheetSource(AppNav::Sheet sheet)
{
    return sourceOf(rowOf(sheet));
}

QString PageTable::sheetName(AppNav::Sheet sheet)
{
    return nameOf(rowOf(sheet));
}

// Works as properties() does, with one more case in use: Sheet::ReadApprove puts the id under
// `pid`.
QVariantMap PageTable::sheetProperties(AppNav::Sheet sheet, const QString &id)
{
    return madeWith(rowOf(sheet), id);
}

PageTable::Frame PageTable::sheetFrame(AppNav::Sheet sheet)
{
    const SheetRow *found = rowOf(sheet);
    // A sheet without a row counts as a plain page on a panel, though its source URL is empty.
    return found ? found->frame : Frame::Panel;
}

QSizeF PageTable::sheetSize(AppNav::Sheet sheet)
{
    const SheetRow *found = rowOf(sheet);
    // The same numbers as the shared size in sheetRows(), which is local to that function; change
    // both together.
    return found ? found->size : QSizeF(640, 760);
}
