/*
 * Checks that `Route::fromUrl` turns app links into routes, or into nothing when a link names no
 * place. `links_data` fills a table of links with their expected routes and `links` runs once per
 * row, so a new link form needs just a new row. `equality` then covers the comparison and hashing
 * that the table's own checks and sets of routes depend on.
 */
#include "TestMain.h"
#include "app/nav/Route.h"

#include <QTest>

// Lets the optional route travel through a data column, since `addColumn` and `QFETCH` need a
// metatype for it.
Q_DECLARE_METATYPE(std::optional<Route>)

namespace {
// Gives `nullopt` the column's full type. A bare `std::nullopt` has a type of its own, which would
// not match the column.
std::optional<Route> none()
{
    return std::nullopt;
}
} // namespace

class TestRoute : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<std::optional<Route>>("route");

        const auto some = [](Route r) { return std::optional<Route>(r); };
        QTest::newRow("today") << "vezaru://today" << some(Route::home());
        QTest::newRow("goals with path and query") << "vezaru://goals/x/y?z=1" << some(Route::home());
        QTest::newRow("talk is the chief page") << "vezaru://talk" << some(Route::chief());
        // `QUrl` lowers the scheme and host by itself, so capitals pass here. A path keeps its
        // case, which is why `goal/G-abc` below gives nothing.
        QTest::newRow("capitals") << "VEZARU://CHIEF" << some(Route::chief());
        QTest::newRow("new") << "vezaru://new" << some(Route::newGoal());
        QTest::newRow("wins") << "vezaru://wins" << some(Route::wins());
        QTest::newRow("learned") << "vezaru://learned" << some(Route::learned());
        QTest::newRow("goal") << "vezaru://goal/g-abc" << some(Route::goal("g-abc"));
        QTest::newRow("goal, extra segment") << "vezaru://goal/g-abc/extra" << some(Route::goal("g-abc"));
        QTest::newRow("goal without path") << "vezaru://goal" << none();
        QTest::newRow("goal with bare slash") << "vezaru://goal/" << none();
        QTest::newRow("goal id of two") << "vezaru://goal/a1" << some(Route::goal("a1"));
        // The longest goal id: one `a` and 31 `b` make 32 characters. The row with 32 `b` makes 33
        // and gives nothing.
        QTest::newRow("goal id of 32") << "vezaru://goal/a" + QString(31, u'b')
                                       << some(Route::goal("a" + QString(31, u'b')));
        QTest::newRow("goal id of 33") << "vezaru://goal/a" + QString(32, u'b') << none();
        QTest::newRow("goal id with capitals") << "vezaru://goal/G-abc" << none();
        QTest::newRow("goal id from a digit") << "vezaru://goal/1abc" << none();
        QTest::newRow("goal id from a dash") << "vezaru://goal/-abc" << none();
        QTest::newRow("goal id with an encoded slash") << "vezaru://goal/g%2Fx" << none();
        QTest::newRow("approve") << "vezaru://approve/dr-5c01d8" << some(Route::approve("dr-5c01d8"));
        QTest::newRow("approve, dots and underscores")
            << "vezaru://approve/9a.b_c-d" << some(Route::approve("9a.b_c-d"));
        QTest::newRow("approve id of 64")
            << "vezaru://approve/" + QString(64, u'x') << some(Route::approve(QString(64, u'x')));
        QTest::newRow("approve id of 65") << "vezaru://approve/" + QString(65, u'x') << none();
        QTest::newRow("approve id from an underscore") << "vezaru://approve/_x" << none();
        QTest::newRow("join") << "vezaru://join?g=g-abcdef012345" << some(Route::group("g-abcdef012345"));
        QTest::newRow("join, first g decides")
            << "vezaru://join?g=g-abcdef012345&g=g-zzzzzzzzzzzz" << some(Route::group("g-abcdef012345"));
        QTest::newRow("join, id in the path") << "vezaru://join/g-abcdef012345" << none();
        QTest::newRow("join, item G") << "vezaru://join?G=g-abcdef012345" << none();
        // The accepted group ids have 12 characters after `g-`. One fewer or one more gives no
        // route.
        QTest::newRow("join, 11 characters") << "vezaru://join?g=g-abcdef01234" << none();
        QTest::newRow("join, 13 characters") << "vezaru://join?g=g-abcdef0123456" << none();
        QTest::newRow("join, g without value") << "vezaru://join?g" << none();
        QTest::newRow("group") << "vezaru://group/g-abcdef012345?g=g-zzzzzzzzzzzz"
                               << some(Route::group("g-abcdef012345"));
        QTest::newRow("signin is not a route") << "vezaru://signin?code=1" << none();
        QTest::newRow("unknown word") << "vezaru://settings" << none();
        QTest::newRow("other scheme") << "https://goal/g-abc" << none();
        QTest::newRow("no host") << "vezaru:goal" << none();
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(std::optional<Route>, route);
        QCOMPARE(Route::fromUrl(QUrl(link)), route);
    }

    void equality()
    {
        QVERIFY(Route::home() == Route::home());
        QVERIFY(Route::goal("g-abc") != Route::goal("g-ABC"));
        // The same id under another kind of place is another route, so the kind must take part in
        // the comparison.
        QVERIFY(Route::goal("g-abc") != Route::approve("g-abc"));
        QCOMPARE(qHash(Route::goal("g-abc")), qHash(Route::goal("g-abc")));
        QSet<Route> places{Route::home(), Route::home(), Route::goal("g-a1")};
        // Three routes go in, but the two homes are equal and hash alike, so two remain.
        QCOMPARE(places.size(), 2);
    }
};

VEZARU_TEST_MAIN(TestRoute)
#include "tst_route.moc"
