// The state views against a real resource store on a local server: loading,
// failure with "Try again", stale with its day-aware note, absent, and content
// with the checking note.
#include "Controls/StateTexts.h"
#include "QmlHarness.h"
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "net/APIClient.h"
#include "store/ResourceStore.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

using Response = TestHttpServer::Response;

namespace {
// A small value for the store to hold. The `absent` flag and the `items` list feed the two options
// set in init(), so an answer's JSON alone decides which state the view has to show.
struct Box
{
    bool absent = false;
    QStringList items;

    // Only JSON that is not an object is a decode failure. A missing or mistyped field keeps its
    // default, so {"items":["a"]} gives `absent` false and one item, and {"absent":true} gives an
    // empty list.
    static Decoded<Box> decode(const JSONValue &json)
    {
        if (!json.objectPtr())
            return DecodeFailure{QStringLiteral("not an object")};
        Box box;
        if (const auto absent = json[QStringLiteral("absent")])
            box.absent = absent->boolValue().value_or(false);
        // Both checks are needed before the loop: the key may be missing, or it may hold something
        // other than an array. An entry that is not a string still counts, as an empty string.
        if (const auto items = json[QStringLiteral("items")]; items && items->arrayPtr())
            for (const JSONValue &item : *items->arrayPtr())
                box.items.append(item.stringValue().value_or(QString()));
        return box;
    }
    bool operator==(const Box &) const = default;
};
using BoxStore = ResourceStore<Box>;

// Wraps `data` in the ok/data envelope of a successful answer. The bytes are pasted in unescaped,
// so they must already be valid JSON.
Response answer(const QByteArray &data)
{
    return Response::json(200, R"({"ok":true,"data":)" + data + "}");
}

// `box` is a context property, so a test sets it before loading this text; otherwise the name does
// not resolve when the `store` binding first runs. "held" sits inside a Component and exists only
// once the switch creates it, which is why tests look for it with find() and compare with null.
const QByteArray view = R"(
    import QtQuick
    import VadiziRO
    Rectangle {
        width: 480; height: 360; color: Calm.ground
        StateSwitch {
            objectName: "switch"
            x: 20; y: 20; width: 440
            store: box
            what: "your drafts"
            absentText: "Nothing here yet."
            content: Component { CalmText { objectName: "held"; text: "Held value" } }
        }
    })";

class TestStateSwitch : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHttpServer> server;
    // Declared between the server it calls and the store that keeps a pointer to it, so members
    // destroyed in reverse order go the same way as in cleanup().
    std::unique_ptr<APIClient> client;
    std::unique_ptr<BoxStore> store;

    // Call this before the refresh that fails, as Qt Test only ignores messages announced
    // beforehand. It is also a check: a test fails when an announced message never arrives.
    static void ignoreFailureLog() { QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^refresh ")); }
    // Qt Quick reports effective visibility, so an item inside a hidden parent reads as not
    // visible even if its own flag was never changed.
    bool visible(QmlHarness &h, const char *name) { return h.property(QString::fromLatin1(name), "visible").toBool(); }
    // Counts requests since init() made this server. Tests compare against a count taken just
    // before a click, so earlier refreshes do not matter.
    int reads() const { return server->requestCount(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before any view is loaded. skeletonLineWidths() depends on it, because a pulsing
        // line would not hold an opacity of exactly 1.
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), true);
    }
    // Builds a new server, client and store for each test and each data row, so queued answers,
    // request counts and held values do not carry over.
    void init()
    {
        server = std::make_unique<TestHttpServer>();
        QVERIFY(server->listen());
        client = std::make_unique<APIClient>(server->baseUrl(), [] { return QStringLiteral("tok"); });
        BoxStore::Options options;
        // An answer of {"absent":true} satisfies both predicates, since its list is empty too.
        // absentShowsItsSentence() expects the absent state to be the one shown.
        options.isAbsent = [](const Box &b) { return b.absent; };
        options.isEmpty = [](const Box &b) { return b.items.isEmpty(); };
        // The name is the last part of /api/dash/box, the path on which the tests queue their
        // answers. The client is passed as a raw pointer and has to outlive the store.
        store = std::make_unique<BoxStore>(QStringLiteral("box"), client.get(), options);
    }
    void cleanup()
    {
        // The store goes first because it holds the client's pointer, then the client, and last
        // the server the client talks to.
        store.reset();
        client.reset();
        server.reset();
    }

    void noStoreShowsTheLoadingCard()
    {
        QmlHarness h;
        // The property is set to null rather than left out, so `box` resolves and the switch sees
        // a missing store instead of an unknown name.
        h.engine().rootContext()->setContextProperty(QStringLiteral("box"), nullptr);
        QVERIFY2(h.loadData(view), qPrintable(h.errors()));
        QVERIFY(visible(h, "stateLoading"));
        QCOMPARE(h.property(QStringLiteral("skeletonLines"), "label").toString(),
                 QStringLiteral("Loading your drafts"));
        QVERIFY(!visible(h, "stateFailed"));
        QVERIFY(h.find(QStringLiteral("held")) == nullptr);
        QVERIFY(h.saveScreen(QStringLiteral("state-loading")));
    }

    // Loading, then a failure whose "Try again" reads again, then the content.
    void failureRetriesThenShowsContent()
    {
        QmlHarness h;
        h.engine().rootContext()->setContextProperty(QStringLiteral("box"), store.get());
        QVERIFY2(h.loadData(view), qPrintable(h.errors()));
        QVERIFY(visible(h, "stateLoading"));

        server->enqueue("/api/dash/box", Response::json(500, R"({"reason":"boom"})"));
        // Announced before the refresh, because the failure is logged while awaitTask() runs.
        ignoreFailureLog();
        QVERIFY(!awaitTask(store->refresh()));
        QTRY_VERIFY(visible(h, "stateFailed"));
        QVERIFY(!visible(h, "stateLoading"));
        const QString text = h.property(QStringLiteral("stateFailedText"), "text").toString();
        // The opening words are written out here, while the next check takes the whole sentence
        // from StateTexts. Without this line, wrong wording in StateTexts would match itself and
        // pass.
        QVERIFY2(text.startsWith(QStringLiteral("Could not load your drafts just now. ")), qPrintable(text));
        QCOMPARE(text, StateTexts::failed(QStringLiteral("your drafts"), store->stateMessage()));
        QVERIFY(h.saveScreen(QStringLiteral("state-failed")));

        // Queued before the click, since the click starts the read and the answer must be waiting
        // for it.
        server->enqueue("/api/dash/box", answer(R"({"items":["a"]})"));
        const int before = reads();
        QVERIFY(h.click(QStringLiteral("stateFailedButton")));
        QTRY_COMPARE(reads(), before + 1);
        QTRY_VERIFY(h.find(QStringLiteral("held")) != nullptr);
        QVERIFY(!visible(h, "stateFailed"));
        // Confirmed by the server: no checking note.
        QVERIFY(!visible(h, "stateChecking"));
        h.saveScreen(QStringLiteral("state-content"));
    }

    // A failed refresh over a held value: the note names the day, the value stays.
    void staleShowsNoteAboveTheValue()
    {
        QmlHarness h;
        h.engine().rootContext()->setContextProperty(QStringLiteral("box"), store.get());
        QVERIFY2(h.loadData(view), qPrintable(h.errors()));
        // A good answer has to come first. With a value held, the failure that follows makes the
        // store stale; without one the view would show the failed card, as in the test above.
        server->enqueue("/api/dash/box", answer(R"({"items":["a"]})"));
        QVERIFY(awaitTask(store->refresh()));
        server->enqueue("/api/dash/box", Response::json(500, R"({"reason":"boom"})"));
        ignoreFailureLog();
        QVERIFY(!awaitTask(store->refresh()));
        QTRY_VERIFY(visible(h, "stateStale"));
        QVERIFY(h.find(QStringLiteral("held")) != nullptr);
        QCOMPARE(h.property(QStringLiteral("refreshNoteText"), "text").toString(),
                 StateTexts::refreshNote(store->staleAsOf()));
        h.saveScreen(QStringLiteral("state-stale"));
        server->enqueue("/api/dash/box", answer(R"({"items":["a"]})"));
        const int before = reads();
        // The note itself is clicked here. One more read must reach the server, and its good
        // answer must take the note away.
        QVERIFY(h.click(QStringLiteral("stateStale")));
        QTRY_COMPARE(reads(), before + 1);
        QTRY_VERIFY(!visible(h, "stateStale"));
    }

    void absentShowsItsSentence()
    {
        QmlHarness h;
        h.engine().rootContext()->setContextProperty(QStringLiteral("box"), store.get());
        QVERIFY2(h.loadData(view), qPrintable(h.errors()));
        server->enqueue("/api/dash/box", answer(R"({"absent":true})"));
        QVERIFY(awaitTask(store->refresh()));
        QTRY_VERIFY(visible(h, "stateAbsent"));
        QCOMPARE(h.property(QStringLiteral("stateAbsentText"), "text").toString(), QStringLiteral("Nothing here yet."));
        // The view gives the switch only a sentence for this state, so no button may appear with
        // it.
        QVERIFY(!visible(h, "stateAbsentButton"));
        h.saveScreen(QStringLiteral("state-absent"));
    }

    // The checking note shows on a whole-second tick once its delay is up, and
    // a note that lost its date waits the whole delay again.
    void checkingNoteWaitsItsDelayEachTime()
    {
        QmlHarness h;
        QVERIFY2(h.loadData("import QtQuick\nimport VadiziRO\nItem { width: 400; height: 100\n"
                            "  CheckingNote { objectName: \"note\"; delay: 2 } }"),
                 qPrintable(h.errors()));
        QQuickItem *note = qobject_cast<QQuickItem *>(h.find(QStringLiteral("note")));
        QVERIFY(note);
        // The date is an hour old, yet the note must start hidden: its delay runs from when the
        // date is given, not from the age of the data.
        const QDateTime asOf = QDateTime::currentDateTime().addSecs(-3600);
        note->setProperty("asOf", asOf);
        QVERIFY(!note->isVisible());
        // Ten seconds instead of the default five leaves a slow machine room for a delay of two
        // seconds counted in whole ticks.
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 10000);
        QVERIFY(note->property("seconds").toInt() >= 2);
        note->setProperty("asOf", QVariant());
        QVERIFY(!note->isVisible());
        note->setProperty("asOf", asOf);
        // If the old count were kept, it would already be 2 or more and the note would show at
        // once.
        QVERIFY2(!note->isVisible(), "a note given its date again showed before its delay");
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 10000);
    }

    // Old data reads with its day, never as a bare clock time.
    void notesNameTheDay_data()
    {
        QTest::addColumn<QDateTime>("asOf");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<QString>("checking");
        // A fixed moment passed in as the present keeps "yesterday" true on whatever day the test
        // runs.
        const QDateTime now(QDate(2026, 12, 14), QTime(15, 0));
        QTest::addColumn<QDateTime>("now");
        // A date of zero seconds since the epoch is treated as no date at all: both notes drop
        // their second sentence instead of naming a day in 1970.
        QTest::newRow("before 1970") << QDateTime::fromSecsSinceEpoch(0) << "Could not refresh."
                                     << "Checking for updates." << now;
        QTest::newRow("yesterday") << now.addDays(-1) << "Could not refresh. Showing what I had as of yesterday."
                                   << "Checking for updates. Showing what I had as of yesterday." << now;
    }
    void notesNameTheDay()
    {
        QFETCH(QDateTime, asOf);
        QFETCH(QString, refresh);
        QFETCH(QString, checking);
        QFETCH(QDateTime, now);
        QCOMPARE(StateTexts::refreshNoteAt(asOf, now), refresh);
        QCOMPARE(StateTexts::checkingNoteAt(asOf, now), checking);
        // Days-old data names a date, not a clock time of today.
        const QString old = StateTexts::refreshNoteAt(now.addDays(-5), now);
        // Five days before is 9 December. A colon could only come from a clock time, so its
        // absence is enough here.
        QVERIFY2(!old.contains(QLatin1Char(':')), qPrintable(old));
        // Earlier today: the clock time, never with its seconds.
        const QDateTime earlier(now.date(), QTime(12, 18, 1));
        for (const QString &note :
             {StateTexts::refreshNoteAt(earlier, now), StateTexts::checkingNoteAt(earlier, now)}) {
            // "12:18:01" also contains "12:18", so the last condition is what catches the seconds.
            QVERIFY2(note.contains(QStringLiteral("as of ")) && note.contains(QStringLiteral("12:18"))
                         && !note.contains(QStringLiteral("12:18:01")),
                     qPrintable(note));
        }
    }

    // A single line takes the full width. With more than one, the last is 45 percent of it: 400 *
    // 0.45 = 180.
    void skeletonLineWidths_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<qreal>>("widths");
        QTest::newRow("none") << 0 << QList<qreal>{};
        QTest::newRow("one full line") << 1 << QList<qreal>{400};
        QTest::newRow("last one short") << 3 << QList<qreal>{400, 400, 180};
        QTest::newRow("negative is none") << -2 << QList<qreal>{};
    }
    void skeletonLineWidths()
    {
        QFETCH(int, lines);
        QFETCH(QList<qreal>, widths);
        QmlHarness h;
        const QByteArray qml = "import QtQuick\nimport VadiziRO\nItem { width: 400; height: 100; "
                               "SkeletonLines { objectName: \"s\"; width: 400; label: \"Loading\"; lines: "
            + QByteArray::number(lines) + " } }";
        QVERIFY2(h.loadData(qml), qPrintable(h.errors()));
        for (int i = 0; i < widths.size(); ++i)
            QCOMPARE(h.property(QStringLiteral("skeletonLine%1").arg(i), "width").toReal(), widths[i]);
        // The index just past the expected widths must not exist, which fixes the count. For 0 and
        // -2 the loop checks nothing and this line alone shows that no line was made.
        QVERIFY(h.find(QStringLiteral("skeletonLine%1").arg(widths.size())) == nullptr);
        // Reduce motion is on: the lines do not pulse.
        QCOMPARE(h.item(QStringLiteral("s"))->opacity(), 1.0);
    }
};

} // namespace

VEZARU_TEST_GUI_MAIN(TestStateSwitch)
#include "tst_stateswitch.moc"
