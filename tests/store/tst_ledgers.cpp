/*
 * Checks two small ledgers kept in QSettings. LocalLater holds a day and the keys put off on it,
 * and arrange uses them to move those items to the end of a list. OnceLedger remembers the keys it
 * has been given and reports only unseen ones, except on its first call, which just learns. Both
 * are saved under a key per client, and both load as new when the stored value cannot be read.
 */
#include "TestMain.h"
#include "home/HomeItem.h"
#include "home/LocalLater.h"
#include "store/OnceLedger.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Needed so that these types can be columns of a data-driven test and be fetched by QFETCH.
Q_DECLARE_METATYPE(QList<HomeItem>)
Q_DECLARE_METATYPE(LocalLater)

namespace {
HomeItem draft(const QString &pid)
{
    return {HomeItem::Approval{pid, std::nullopt, QStringLiteral("2025-03-07T09:00:00Z")}};
}
HomeItem step(const QString &goal, const QString &task)
{
    return {HomeItem::Step{goal, task, QStringLiteral("Call the bank"), QStringLiteral("2025-03-07"), false, 15}};
}
HomeItem waiting(const QString &goal, const QString &task)
{
    return {HomeItem::Waiting{goal, task, QStringLiteral("Quote"), QStringLiteral("2025-03-07"), QStringLiteral("Sam"),
                              QStringLiteral("2025-03-05")}};
}
HomeItem setup(const QString &goal)
{
    return {HomeItem::Setup{goal}};
}
// Lets arrange's result be compared with a plain list of keys, in order.
QStringList ids(const QList<HomeItem> &items)
{
    QStringList out;
    for (const HomeItem &item : items)
        out << item.id();
    return out;
}
const QString kToday = QStringLiteral("2025-03-07");
const QString kTomorrow = QStringLiteral("2025-03-08");
} // namespace

class TestLedgers : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;

private Q_SLOTS:
    void init()
    {
        m_settings = std::make_unique<QSettings>(m_dir.path() + "/defaults.ini", QSettings::IniFormat);
        // The file lies in a folder shared by all tests of the class, so without this a ledger
        // saved by one test would be loaded by the next.
        m_settings->clear();
    }

    void itemIds()
    {
        // The letter in front keeps kinds apart: a step and a waiting item on the same goal and
        // task get different keys. These keys are what LocalLater stores in its order.
        QCOMPARE(draft("p1").id(), QStringLiteral("a:p1"));
        QCOMPARE(step("g1", "t1").id(), QStringLiteral("s:g1/t1"));
        QCOMPARE(waiting("g1", "t1").id(), QStringLiteral("w:g1/t1"));
        QCOMPARE(setup("g1").id(), QStringLiteral("u:g1"));
        QCOMPARE(draft("p1").kind(), HomeItem::Kind::Approval);
        QCOMPARE(setup("g1").kind(), HomeItem::Kind::Setup);
    }

    void putLastKeepsOnePlacePerKey()
    {
        LocalLater later;
        later.putLast("s:g/1", kToday);
        later.putLast("s:g/2", kToday);
        later.putLast("s:g/1", kToday);
        QCOMPARE(later.day, kToday);
        // Putting off g/1 again moves it instead of adding it twice: [1], then [1, 2], then [2,
        // 1].
        QCOMPARE(later.order, (QStringList{"s:g/2", "s:g/1"}));
    }

    void putLastOnANewDayStartsAfresh()
    {
        LocalLater later{kToday, {"s:g/1", "s:g/2"}};
        // The order counts for one day only, so a key put off on another day replaces both the day
        // and the whole list.
        later.putLast("s:g/3", kTomorrow);
        QCOMPARE(later, (LocalLater{kTomorrow, {"s:g/3"}}));
    }

    void arrange_data()
    {
        QTest::addColumn<QList<HomeItem>>("items");
        QTest::addColumn<LocalLater>("later");
        QTest::addColumn<QStringList>("expected");

        const QList<HomeItem> four{draft("p1"), step("g", "1"), step("g", "2"), setup("h")};
        // The draft's key is in the order too, but an approval is not moved by it; only the step
        // goes to the end.
        QTest::newRow("put-off step last, draft stays")
            << four << LocalLater{kToday, {"s:g/1", "a:p1"}} << QStringList{"a:p1", "s:g/2", "u:h", "s:g/1"};
        // The ledger's day differs from the day given to arrange, so the items keep their own
        // order.
        QTest::newRow("order of yesterday ignored")
            << four << LocalLater{"2025-03-06", {"s:g/1"}} << QStringList{"a:p1", "s:g/1", "s:g/2", "u:h"};
        QTest::newRow("empty order") << four << LocalLater{kToday, {}} << QStringList{"a:p1", "s:g/1", "s:g/2", "u:h"};
        QTest::newRow("new ledger") << four << LocalLater{} << QStringList{"a:p1", "s:g/1", "s:g/2", "u:h"};
        QTest::newRow("unknown key ignored")
            << four << LocalLater{kToday, {"s:gone/9", "u:h"}} << QStringList{"a:p1", "s:g/1", "s:g/2", "u:h"};
        // The first mention counts: the order 1, 2, 1 places 1 before 2.
        QTest::newRow("key twice, placed once")
            << four << LocalLater{kToday, {"s:g/1", "s:g/2", "s:g/1"}} << QStringList{"a:p1", "u:h", "s:g/1", "s:g/2"};
        // The put-off items follow the ledger, not the payload: waiting comes before setup in the
        // items but after it in the result.
        QTest::newRow("put-off order kept")
            << QList<HomeItem>{waiting("g", "1"), step("g", "2"), setup("h")} << LocalLater{kToday, {"u:h", "w:g/1"}}
            << QStringList{"s:g/2", "u:h", "w:g/1"};
        // A duplicate item in the payload stays in front once, and is placed once when put off.
        QTest::newRow("duplicate item put off") << QList<HomeItem>{step("g", "1"), step("g", "1"), setup("h")}
                                                << LocalLater{kToday, {"s:g/1"}} << QStringList{"u:h", "s:g/1"};
        QTest::newRow("no items") << QList<HomeItem>{} << LocalLater{kToday, {"s:g/1"}} << QStringList{};
    }
    void arrange()
    {
        QFETCH(QList<HomeItem>, items);
        QFETCH(LocalLater, later);
        QFETCH(QStringList, expected);
        // arrange must leave the ledger as it was, even where it skips unknown or repeated keys or
        // an outdated day.
        const LocalLater before = later;
        QCOMPARE(ids(later.arrange(items, kToday)), expected);
        QCOMPARE(later, before);
    }

    void laterSurvivesSaveAndLoad()
    {
        LocalLater later;
        later.putLast("s:g/1", kToday);
        later.putLast("w:g/2", kToday);
        later.save(*m_settings, "client-1");
        QCOMPARE(LocalLater::load(*m_settings, "client-1"), later);
        // Pins the stored key's name; a change to it would lose ledgers already saved.
        QVERIFY(m_settings->contains("vezaru.later.client-1"));
        // Another client has its own ledger.
        QCOMPARE(LocalLater::load(*m_settings, "client-2"), LocalLater{});

        // Through the file, as the next launch sees it.
        m_settings->sync();
        QSettings reopened(m_dir.path() + "/defaults.ini", QSettings::IniFormat);
        QCOMPARE(LocalLater::load(reopened, "client-1"), later);
    }

    // One bad part rejects the whole value. A ledger with a good day and one number among its keys
    // loads as new, not with the readable keys kept.
    void unreadableLaterIsNew_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("not JSON") << QVariant(QByteArray("{day"));
        QTest::newRow("array") << QVariant(QByteArray("[]"));
        QTest::newRow("no order") << QVariant(QByteArray(R"({"day":"2025-03-07"})"));
        QTest::newRow("no day") << QVariant(QByteArray(R"({"order":[]})"));
        QTest::newRow("day a number") << QVariant(QByteArray(R"({"day":20250307,"order":[]})"));
        QTest::newRow("order holds a number") << QVariant(QByteArray(R"({"day":"2025-03-07","order":["a",1]})"));
        // Stored as a number and not as bytes, so the load must cope with another variant type.
        QTest::newRow("a number") << QVariant(42);
    }
    void unreadableLaterIsNew()
    {
        QFETCH(QVariant, stored);
        m_settings->setValue("vezaru.later.c", stored);
        QCOMPARE(LocalLater::load(*m_settings, "c"), LocalLater{});
    }

    void onceLedgerLearnsFirstThenReportsNew()
    {
        OnceLedger ledger;
        // The first call reports nothing and takes both keys as already known, so things that
        // existed before the ledger are not announced as new.
        QCOMPARE(ledger.newKeys({"a", "b"}), QStringList());
        QVERIFY(ledger.primed);
        QCOMPARE(ledger.newKeys({"a", "b", "c"}), QStringList{"c"});
        QCOMPARE(ledger.newKeys({"a", "b", "c"}), QStringList());
        // Unseen keys come back in the given order, twice when given twice.
        QCOMPARE(ledger.newKeys({"e", "d", "e", "a"}), (QStringList{"e", "d", "e"}));
        // Each call adds what it was given, so "d" and "e" count as seen even though the call that
        // brought them reported them.
        QCOMPARE(ledger.seen, (QSet<QString>{"a", "b", "c", "d", "e"}));
    }

    void firstCallWithNothingStillPrimes()
    {
        OnceLedger ledger;
        // primed tells a ledger that has seen an empty list from one never asked. Without it, "x"
        // below would be learned silently instead of reported.
        QCOMPARE(ledger.newKeys({}), QStringList());
        QVERIFY(ledger.primed);
        QCOMPARE(ledger.newKeys({"x"}), QStringList{"x"});
    }

    void onceLedgerSurvivesSaveAndLoad()
    {
        OnceLedger ledger;
        ledger.newKeys({"g1", "g2"});
        ledger.save(*m_settings, "plaques", "client-1");
        QVERIFY(m_settings->contains("vezaru.once.plaques.client-1"));
        OnceLedger loaded = OnceLedger::load(*m_settings, "plaques", "client-1");
        QCOMPARE(loaded, ledger);
        // A loaded ledger keeps its primed state, so its first call reports at once instead of
        // learning again.
        QCOMPARE(loaded.newKeys({"g1", "g2", "g3"}), QStringList{"g3"});
        // Signed out: the empty key is a ledger of its own.
        QCOMPARE(OnceLedger::load(*m_settings, "plaques", ""), OnceLedger{});
    }

    void unreadableOnceLedgerIsNew_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("not JSON") << QByteArray("nope");
        QTest::newRow("no primed") << QByteArray(R"({"seen":["a"]})");
        // The number 1 is not taken for true; the type has to match.
        QTest::newRow("primed not a boolean") << QByteArray(R"({"seen":["a"],"primed":1})");
        QTest::newRow("seen not a list") << QByteArray(R"({"seen":"a","primed":true})");
        QTest::newRow("seen holds a number") << QByteArray(R"({"seen":["a",2],"primed":true})");
    }
    void unreadableOnceLedgerIsNew()
    {
        QFETCH(QByteArray, stored);
        m_settings->setValue("vezaru.once.plaques.c", stored);
        const OnceLedger loaded = OnceLedger::load(*m_settings, "plaques", "c");
        QCOMPARE(loaded, OnceLedger{});
        // Being unprimed, the ledger learns silently on its next call instead of reporting every
        // old key as new.
        QVERIFY(!loaded.primed);
    }

    // The overloads without a store use the application's standard settings.
    void standardSettings()
    {
        // Kept in the test's own folder, away from the person's real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/standard");
        // QSettings builds its default location from these two names, so they are set before the
        // first one is created.
        QCoreApplication::setOrganizationName("VezaruTest");
        QCoreApplication::setApplicationName("tst_ledgers");
        // Ends the test before anything is saved if the redirection did not take hold, as on
        // platforms where native settings ignore setPath.
        QVERIFY(QSettings().fileName().startsWith(m_dir.path()));
        LocalLater later{kToday, {"u:g"}};
        later.save("c");
        QCOMPARE(LocalLater::load("c"), later);
        OnceLedger ledger{{"k"}, true};
        ledger.save("plaques", "c");
        QCOMPARE(OnceLedger::load("plaques", "c"), ledger);
    }
};

VEZARU_TEST_MAIN(TestLedgers)
#include "tst_ledgers.moc"
