#include "Shell/PageTable.h"

const QList<PageTable::Row> &PageTable::rows()
{
    // page, type name, file under VadiziRO/ (empty: the placeholder).
    static const QList<Row> table{
        {u"home", u"HomePage", u""},
        {u"chief", u"ChiefPage", u""},
        {u"today", u"TodayPage", u""},
        {u"goals", u"GoalsPage", u""},
        {u"goal", u"GoalPage", u""},
        {u"goalDestination", u"GoalDestination", u""},
        {u"wins", u"WinsSheet", u""},
        {u"talk", u"TalkPage", u""},
        {u"drafts", u"DraftsPage", u""},
        {u"group", u"GroupPage", u""},
        {u"groupsSection", u"GroupsSidebarSection", u"Groups/GroupsSidebarSection.qml"},
        {u"account", u"AccountPage", u""},
        {u"accountSheet", u"AccountView", u""},
        {u"connectApps", u"ConnectAppsPage", u""},
        {u"updateChip", u"UpdateChip", u""},
        {u"firstRun", u"FirstRunPage", u""},
        {u"learned", u"LearnedPage", u""},
    };
    return table;
}

QUrl PageTable::source(const QString &page)
{
    for (const Row &row : rows()) {
        if (page == QString::fromUtf16(row.page)) {
            const QString file = QString::fromUtf16(row.file);
            return file.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/") + file);
        }
    }
    return {};
}

QString PageTable::name(const QString &page)
{
    for (const Row &row : rows())
        if (page == QString::fromUtf16(row.page))
            return QString::fromUtf16(row.name);
    return page;
}
