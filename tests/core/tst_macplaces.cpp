/*
 * Checks how MacPlaces orders goals, hands out shortcut keys, titles windows and tells a wide
 * window from a narrow one. The functions are called with a Goal type declared here, so they must
 * work on an element type they do not define themselves. Each slot builds its own input and shares
 * no state with the others.
 */
#include "MacPlaces.h"

#include <QSet>
#include <QTest>

namespace {
struct Goal {
    QString id;
    QString title;
    QString created;
};

// Returns the goals newest first, so a caller that sees g0 in front proves the code under test
// sorted them. For a count of 3 the list is g2, g1, g0, created on 12, 11 and 10 January. The
// offset of 10 keeps the day at two digits; dates stay real up to a count of 22.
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
        const QList<Goal> list{{"b", "B", "2025-02-01T09:00:00Z"},
                               {"z", "Z", "2025-01-01T09:00:00Z"},
                               {"a", "A", "2025-02-01T09:00:00Z"}};
        QStringList ids;
        for (const Goal &goal : MacPlaces::ordered(list))
            ids << goal.id;
        QCOMPARE(ids, (QStringList{"z", "a", "b"})); // same time: smaller id first
        QCOMPARE(MacPlaces::sidebarGoals(list).first().id, QStringLiteral("z"));
    }

    void goalKeys()
    {
        // Ten goals share eight keys: 2 to 9 go to the oldest, g0 to g7, and g8 and g9 get none.
        // Key 1 belongs to home.
        const auto keys = MacPlaces::goalKeys(goals(10));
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
        QCOMPARE(MacPlaces::windowTitle(MacPlace::goal("gone"), list, "Mira"), QStringLiteral("Goal"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::goal("g2"), QList<Goal>(), "Mira"), QStringLiteral("Goal"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::group("g-x"), list, "Mira"), QStringLiteral("Group"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::home(), list, "Mira"), QStringLiteral("Home"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::chief(), list, "Mira"), QStringLiteral("Mira"));
        QCOMPARE(MacPlaces::windowTitle(MacPlace::chief(), list, ""), QStringLiteral("Zurur iv Adoze"));
    }

    void widthAndKeys()
    {
        QVERIFY(!MacPlaces::isWide(899.9));
        QVERIFY(MacPlaces::isWide(900));
        QCOMPARE(MacPlaces::homeKey, QChar(u'1'));
        QCOMPARE(MacPlaces::chiefKey, QChar(u'k'));
        // The repeated goal collapses, but goal "a" and group "a" must stay apart, so equality has
        // to include the kind of place and not just its id.
        const QSet<MacPlace> places{MacPlace::goal("a"), MacPlace::goal("a"), MacPlace::group("a"), MacPlace::home()};
        QCOMPARE(places.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestMacPlaces)
#include "tst_macplaces.moc"
