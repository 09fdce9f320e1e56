/*
 * Pins down how a window's place maps to its title, its shortcut key and its route path, and how
 * goals are ordered for the sidebar. The slots share no state, so they can run in any order. Small
 * goal lists go through the ordering, key and title helpers, first with a local struct and later
 * with HomeGoal, so those helpers have to accept either type. Places and routes are checked in
 * both directions, from path to place and back.
 */
#include "TestMain.h"
#include "app/nav/WindowPlaces.h"
#include "goals/HomeGoal.h"

#include <QSet>
#include <QTest>

namespace {
// Carries only the fields the helpers are fed here. A helper that starts reading another goal
// field stops compiling with this type.
struct Goal
{
    QString id;
    QString title;
    QString created;
};

// Builds the list newest first, the reverse of the order the helpers return. Goal i is created on
// January i + 10, so goals(10) runs from the 19th down to the 10th; above 22 goals the day would
// pass 31.
QList<Goal> goals(int count)
{
    QList<Goal> list;
    for (int i = count - 1; i >= 0; --i)
        list.append({QStringLiteral("g%1").arg(i), QStringLiteral("Goal %1").arg(i),
                     QStringLiteral("2025-01-%1T00:00:00Z").arg(i + 10)});
    return list;
}
} // namespace

class TestWindowPlaces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sidebarOrder()
    {
        // Neither the input order (b, z, a) nor plain id order (a, b, z) gives the expected
        // result, so only sorting by creation time, then id, passes.
        const QList<Goal> list{
            {"b", "B", "2025-02-01T09:00:00Z"}, {"z", "Z", "2025-01-01T09:00:00Z"}, {"a", "A", "2025-02-01T09:00:00Z"}};
        QStringList ids;
        for (const Goal &goal : WindowPlaces::ordered(list))
            ids << goal.id;
        QCOMPARE(ids, (QStringList{"z", "a", "b"})); // same time: smaller id first
        QCOMPARE(WindowPlaces::sidebarGoals(list).first().id, QStringLiteral("z"));
    }

    void goalKeys()
    {
        // Digits start at 2 because 1 is the home key. Position 7 gets 7 + 2 = 9, the last single
        // digit, so g8 and g9 go without a key.
        const auto keys = WindowPlaces::goalKeys(goals(10));
        QCOMPARE(keys.size(), 8);
        QCOMPARE(keys.first(), (WindowGoalKey{u'2', "g0", "Goal 0"}));
        QCOMPARE(keys.last(), (WindowGoalKey{u'9', "g7", "Goal 7"}));
        QVERIFY(WindowPlaces::goalKeys(QList<Goal>()).isEmpty());
        QCOMPARE(WindowPlaces::goalKeys(goals(1)).size(), 1);
    }

    void windowTitles()
    {
        // Two entries share the id g1, and the first has an empty title: the lookup must stop
        // there and not go on to "Second" or the generic "Goal".
        const QList<Goal> list{{"g1", "", "x"}, {"g1", "Second", "y"}, {"g2", "Trip", "z"}};
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::goal("g2"), list, "Mira"), QStringLiteral("Trip"));
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::goal("g1"), list, "Mira"),
                 QString()); // first match, even empty
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::goal("gone"), list, "Mira"), QStringLiteral("Goal"));
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::goal("g2"), QList<Goal>(), "Mira"), QStringLiteral("Goal"));
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::group("g-x"), list, "Mira"), QStringLiteral("Group"));
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::home(), list, "Mira"), QStringLiteral("Home"));
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::chief(), list, "Mira"), QStringLiteral("Mira"));
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::chief(), list, ""), QStringLiteral("Zurur iv Adoze"));
        // A name the caller knows: a closed goal's title, a group's name. An open goal keeps its own.
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::goal("gone"), list, "Mira", "Paris trip"), QStringLiteral("Paris trip"));
        // The caller's name is used only when the goal is not in the list, so "Old" loses to the
        // listed "Trip".
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::goal("g2"), list, "Mira", "Old"), QStringLiteral("Trip"));
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::group("g-x"), list, "Mira", "Book club"), QStringLiteral("Book club"));
    }

    void placesAndPaths()
    {
        using P = QList<Route>;
        QCOMPARE(WindowPlaces::place(P{}), WindowPlace::home());
        // The last route decides. An approve route is no place of its own, so this is home even
        // though a goal lies beneath it.
        QCOMPARE(WindowPlaces::place(P{Route::goal("g1"), Route::approve("p1")}), WindowPlace::home());
        QCOMPARE(WindowPlaces::place(P{Route::home(), Route::group("g-1")}), WindowPlace::group("g-1"));
        QCOMPARE(WindowPlaces::place(P{Route::chief()}), WindowPlace::chief());
        QCOMPARE(WindowPlaces::place(P{Route::wins()}), WindowPlace::home());
        // Turning a place into a path and back must give the same place, home included, whose path
        // is empty.
        for (const WindowPlace &place :
             {WindowPlace::home(), WindowPlace::chief(), WindowPlace::goal("g1"), WindowPlace::group("g-2")})
            QCOMPARE(WindowPlaces::place(WindowPlaces::path(place)), place);
        QVERIFY(WindowPlaces::path(WindowPlace::home()).isEmpty());
        QCOMPARE(WindowPlaces::path(WindowPlace::goal("g1")), P{Route::goal("g1")});
    }

    void showing()
    {
        using P = QList<Route>;
        QVERIFY(WindowPlaces::isShowing(std::nullopt, P{}));
        QVERIFY(!WindowPlaces::isShowing(Route::goal("g1"), P{}));
        QVERIFY(!WindowPlaces::isShowing(std::nullopt, P{Route::goal("g1")}));
        // The route need not be the last one: g1 still counts as showing with a group opened after
        // it.
        QVERIFY(WindowPlaces::isShowing(Route::goal("g1"), P{Route::goal("g1"), Route::group("g-1")}));
        QVERIFY(!WindowPlaces::isShowing(Route::goal("g2"), P{Route::goal("g1")}));
    }

    void crewGoalsFitTheHelpers()
    {
        HomeGoal older;
        older.id = "b";
        older.title = "Older";
        older.created = "2025-01-01T00:00:00Z";
        // The newer goal has the smaller id and is passed first below, so only the creation time
        // can put "b" on the first key.
        HomeGoal newer = older;
        newer.id = "a";
        newer.title = "Newer";
        newer.created = "2025-02-01T00:00:00Z";
        const auto keys = WindowPlaces::goalKeys(QList<HomeGoal>{newer, older});
        QCOMPARE(keys.first(), (WindowGoalKey{u'2', "b", "Older"}));
        QCOMPARE(WindowPlaces::windowTitle(WindowPlace::goal("a"), QList<HomeGoal>{newer, older}, ""),
                 QStringLiteral("Newer"));
    }

    void widthAndKeys()
    {
        // The limit itself counts as wide, and a fraction below it is not rounded up.
        QVERIFY(!WindowPlaces::isWide(899.9));
        QVERIFY(WindowPlaces::isWide(900));
        QCOMPARE(WindowPlaces::homeKey, QChar(u'1'));
        QCOMPARE(WindowPlaces::chiefKey, QChar(u'k'));
        // Four entries leave three: the repeated goal collapses, while a group with the same id
        // stays separate. Equality and hash must therefore both agree on kind and id.
        const QSet<WindowPlace> places{WindowPlace::goal("a"), WindowPlace::goal("a"), WindowPlace::group("a"),
                                       WindowPlace::home()};
        QCOMPARE(places.size(), 3);
    }
};

VEZARU_TEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
