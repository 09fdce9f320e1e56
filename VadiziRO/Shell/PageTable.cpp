#include "Shell/PageTable.h"

namespace {
const QString sheetPrefix = QStringLiteral("sheet/");
} // namespace

const QList<PageTable::Row> &PageTable::rows()
{
    // page, the root type of its file, the file under VadiziRO/.
    static const QList<Row> table{
        {u"home", u"HomePage", u"Home/HomePage.qml"},
        {u"homeStack", u"HomeStack", u"Home/HomeStack.qml"},
        {u"chief", u"ChiefPage", u"Home/ChiefPage.qml"},
        {u"today", u"TodayPage", u"Home/TodayPage.qml"},
        {u"goals", u"GoalsTab", u"Goals/GoalsTab.qml"},
        {u"goal", u"GoalPage", u"Goals/GoalPage.qml"},
        {u"goalSummary", u"GoalSummary", u"Goals/GoalSummary.qml"},
        {u"goalConversation", u"GoalConversation", u"Goals/GoalConversation.qml"},
        {u"goalDestination", u"GoalDestination", u"Goals/GoalDestination.qml"},
        {u"talk", u"TalkPage", u"Talk/TalkPage.qml"},
        {u"drafts", u"DraftsPage", u"Drafts/DraftsPage.qml"},
        {u"group", u"GroupPage", u"Groups/GroupPage.qml"},
        {u"groupHelpers", u"GroupHelpersTab", u"Groups/GroupHelpersTab.qml"},
        {u"groupTasks", u"GroupTasksTab", u"Groups/GroupTasksTab.qml"},
        {u"groupsSection", u"GroupsSidebarSection", u"Groups/GroupsSidebarSection.qml"},
        {u"account", u"AccountPage", u"Account/AccountPage.qml"},
        {u"connectApps", u"ConnectAppsPage", u"Account/ConnectAppsPage.qml"},
        {u"updateChip", u"UpdateChip", u"Account/UpdateChip.qml"},
        {u"firstRun", u"FirstRunScreen", u"FirstRun/FirstRunScreen.qml"},
        // The shell's own, loaded when first shown: a start with a saved session shows none.
        {u"signIn", u"SignInPage", u"Shell/SignInPage.qml"},
        {u"phoneShell", u"PhoneShell", u"Shell/PhoneShell.qml"},
        {u"tabSidebar", u"TabSidebar", u"Shell/TabSidebar.qml"},
        {u"lockScreen", u"LockScreen", u"Shell/LockScreen.qml"},
        {u"passwordPrompt", u"PasswordPrompt", u"Shell/PasswordPrompt.qml"},
        {u"heldLink", u"HeldLinkConfirm", u"Shell/HeldLinkConfirm.qml"},
        {u"accountSheet", u"AccountSheet", u"Account/AccountSheet.qml"},
        {u"learned", u"LearnedPage", u"Learning/LearnedPage.qml"},
        {u"rules", u"RulesPage", u"Learning/RulesPage.qml"},
        {u"trust", u"TrustPage", u"Learning/TrustPage.qml"},
        // The sheets, by the first word of the model's sheet id.
        {u"sheet/read", u"ReadApproveSheet", u"Drafts/ReadApproveSheet.qml"},
        {u"sheet/waiting", u"WaitingSheet", u"Drafts/WaitingSheet.qml"},
        {u"sheet/add", u"AddStepSheet", u"Goals/AddStepSheet.qml"},
        {u"sheet/settings", u"GoalSettingsSheet", u"Goals/GoalSettingsSheet.qml"},
        {u"sheet/new", u"NewGoalSheet", u"Goals/NewGoalSheet.qml"},
        {u"sheet/wins", u"WinsSheet", u"Goals/WinsSheet.qml"},
        {u"sheet/learned", u"LearnedPage", u"Learning/LearnedPage.qml"},
        {u"sheet/rules", u"RulesPage", u"Learning/RulesPage.qml"},
        {u"sheet/trust", u"TrustPage", u"Learning/TrustPage.qml"},
        {u"sheet/taught", u"TaughtSkillsPage", u"Learning/TaughtSkillsPage.qml"},
    };
    return table;
}

const PageTable::Row *PageTable::row(const QString &page)
{
    for (const Row &row : rows())
        if (page == QString::fromUtf16(row.page))
            return &row;
    return nullptr;
}

QUrl PageTable::source(const QString &page)
{
    const Row *found = row(page);
    if (!found)
        return {};
    // A listed file that is missing fails to load, loudly: nothing stands in for it.
    return QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/") + QString::fromUtf16(found->file));
}

QString PageTable::name(const QString &page)
{
    const Row *found = row(page);
    return found ? QString::fromUtf16(found->name) : page;
}

QString PageTable::sheetPage(const QString &sheetId)
{
    if (sheetId.isEmpty())
        return {};
    return sheetPrefix + sheetId.section(u'/', 0, 0);
}

QSizeF PageTable::sheetSize(const QString &page)
{
    if (page == QLatin1String("sheet/learned") || page == QLatin1String("sheet/rules"))
        return {680, 760};
    if (page == QLatin1String("sheet/trust"))
        return {680, 820};
    if (page == QLatin1String("sheet/taught"))
        return {720, 820};
    return {640, 760};
}

QString PageTable::sheetArgument(const QString &sheetId)
{
    return sheetId.section(u'/', 1);
}

QVariantMap PageTable::sheetProperties(const QString &sheetId)
{
    const QString page = sheetPage(sheetId);
    const QString argument = sheetArgument(sheetId);
    if (argument.isEmpty())
        return {};
    if (page == QLatin1String("sheet/read"))
        return {{QStringLiteral("pid"), argument}};
    if (page == QLatin1String("sheet/add") || page == QLatin1String("sheet/settings"))
        return {{QStringLiteral("goalId"), argument}};
    return {};
}
