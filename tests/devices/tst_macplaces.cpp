/*
 * Checks the helpers that turn goals and navigation routes into what a Mac window shows: sidebar
 * order, number keys, window titles and the selected place. Most cases pass small literal lists
 * and compare plain results, and one repeats the key and title checks with CrewGoal. Places and
 * route paths are converted both ways, so the two directions have to agree.
 */
#include "TestMain.h"
#include "devices/MacPlaces.h"
#include "goals/CrewGoal.h"

#include <QSet>
#include <QTest>

namespace {
// Holds just the fields these tests fill in. The helpers accept both this type and CrewGoal, so
// they depend on member names and not on one goal class.
struct Goal
{
    QString id;
    QString title;
    QString created;
};

// Builds the list newest first, so a helper that needs oldest first must sort it. Adding 10 keeps
// the day at two digits: goals(10) runs from g9 on 2025-01-19 down to g0 on 2025-01-10. Counts
// above 22 would pass the end of January.
QList<Goal> goals(int count)
{
    QList<Goal> list;
    for (int i = count - 1; i >= 0; --i)
        list.append({QStringLiteral("g%1").arg(i), QStringLiteral("Goal %1").arg(i),
                     QStringLiteral("2025-01-%1T00:00:00Z").arg(i + 10)});
    return list;
}
} // namespace

class TestMacPlaces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sidebarOrder()
    {
        // Oldest goes first, so z from January leads although its id is the largest.
        const QList<Goal> list{
            {"b", "B", "2025-02-01T09:00:00Z"}, {"z", "Z", "2025-01-01T09:00:00Z"}, {"a", "A", "2025-02-01T09:00:00Z"}};
        QStringList ids;
        for (const Goal &goal : MacPlaces::ordered(list))
            ids << goal.id;
        QCOMPARE(ids, (QStringList{"z", "a", "b"})); // same time: smaller id first
        QCOMPARE(MacPlaces::sidebarGoals(list).first().id, QStringLiteral("z"));
    }

    void goalKeys()
    {
        const auto keys = MacPlaces::goalKeys(goals(10));
        // Goals take the digits 2 to 9, as 1 belongs to home. Of ten goals, g0 to g7 get keys, and
        // the two newest, g8 and g9, get none.
        QCOMPARE(keys.size(), 8);
        QCOMPARE(keys.first(), (MacGoalKey{u'2', "g0", "Goal 0"}));
        QCOMPARE(keys.last(), (MacGoalKey{u'9', "g7", "Goal 7"}));
        QVERIFY(MacPlaces::goalKeys(QList<Goal>()).isEmpty());
        QCOMPARE(MacPlaces::goalKeys(goals(1)).size(), 1);
    }

    void windowTitles()
    {
        const QList<Goal> list{{"g1", "", "x"}, {"g1", "Second", "y"}, {"g2", "Trip", "z"}};
        QCOMPARE(MacPlaces::windowTitle(MacPlace::goal("g2"), list, "Mira"), QStringLiteral("Trip"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::goal("g1"), list, "Mira"), QString()); // first match, even empty
        // The fallback "Goal" is for an id that is not in the list; a goal found with an empty
        // title keeps that empty title.
        QCOMPARE(MacPlaces::windowTitle(MacPlace::goal("gone"), list, "Mira"), QStringLiteral("Goal"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::goal("g2"), QList<Goal>(), "Mira"), QStringLiteral("Goal"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::group("g-x"), list, "Mira"), QStringLiteral("Group"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::home(), list, "Mira"), QStringLiteral("Home"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::chief(), list, "Mira"), QStringLiteral("Mira"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::chief(), list, ""), QStringLiteral("Zurur iv Adoze"));
    }

    void placesAndPaths()
    {
        using P = QList<GoalRoute>;
        QCOMPARE(MacPlaces::place(P{}), MacPlace::home());
        // The last route decides the place: an approval on top of a goal gives home, while a group
        // on top of home gives that group.
        QCOMPARE(MacPlaces::place(P{GoalRoute::goal("g1"), GoalRoute::approve("p1")}), MacPlace::home());
        QCOMPARE(MacPlaces::place(P{GoalRoute::home(), GoalRoute::group("g-1")}), MacPlace::group("g-1"));
        QCOMPARE(MacPlaces::place(P{GoalRoute::chief()}), MacPlace::chief());
        QCOMPARE(MacPlaces::place(P{GoalRoute::wins()}), MacPlace::home());
        // Going from place to path and back must return the same place, including home, whose path
        // is empty.
        for (const MacPlace &place :
             {MacPlace::home(), MacPlace::chief(), MacPlace::goal("g1"), MacPlace::group("g-2")})
            QCOMPARE(MacPlaces::place(MacPlaces::path(place)), place);
        QVERIFY(MacPlaces::path(MacPlace::home()).isEmpty());
        QCOMPARE(MacPlaces::path(MacPlace::goal("g1")), P{GoalRoute::goal("g1")});
    }

    void showing()
    {
        using P = QList<GoalRoute>;
        QVERIFY(MacPlaces::isShowing(std::nullopt, P{}));
        QVERIFY(!MacPlaces::isShowing(GoalRoute::goal("g1"), P{}));
        QVERIFY(!MacPlaces::isShowing(std::nullopt, P{GoalRoute::goal("g1")}));
        // Here the first route counts, unlike in place(): g1 is still showing with a group opened
        // above it. No route at all matches only an empty path.
        QVERIFY(MacPlaces::isShowing(GoalRoute::goal("g1"), P{GoalRoute::goal("g1"), GoalRoute::group("g-1")}));
        QVERIFY(!MacPlaces::isShowing(GoalRoute::goal("g2"), P{GoalRoute::goal("g1")}));
    }

    void crewGoalsFitTheHelpers()
    {
        CrewGoal older;
        older.id = "b";
        older.title = "Older";
        older.created = "2025-01-01T00:00:00Z";
        CrewGoal newer = older;
        newer.id = "a";
        newer.title = "Newer";
        newer.created = "2025-02-01T00:00:00Z";
        const auto keys = MacPlaces::goalKeys(QList<CrewGoal>{newer, older});
        // The older goal gets the first key even though its id "b" sorts after "a", so ids matter
        // only when dates tie.
        QCOMPARE(keys.first(), (MacGoalKey{u'2', "b", "Older"}));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::goal("a"), QList<CrewGoal>{newer, older}, ""),
                 QStringLiteral("Newer"));
    }

    void widthAndKeys()
    {
        QVERIFY(!MacPlaces::isWide(899.9));
        // The limit is inclusive: 900 is already wide.
        QVERIFY(MacPlaces::isWide(900));
        QCOMPARE(MacPlaces::homeKey, QChar(u'1'));
        QCOMPARE(MacPlaces::chiefKey, QChar(u'k'));
        // Four entries leave three: the repeated goal merges, while a group with the same id stays
        // separate, so kind is part of equality.
        const QSet<MacPlace> places{MacPlace::goal("a"), MacPlace::goal("a"), MacPlace::group("a"), MacPlace::home()};
        QCOMPARE(places.size(), 3);
    }
};

VEZARU_TEST_MAIN(TestMacPlaces)
#include "tst_macplaces.moc"
