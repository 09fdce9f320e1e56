/*
 * Pins the rules behind push registration: which step follows from a set of facts, how the record
 * of the last send is matched and stored, and which status the person sees. The rules are
 * functions of plain values, so most cases start from ready() or recordFor(), change a few fields
 * and compare the result, with no coordinator or event loop. A fixed time makes the waits and
 * record ages exact. The store cases cover the record in QSettings and in memory, the latter with
 * several threads at once.
 */
#include "TestMain.h"
#include "base/Hashing.h"
#include "devices/Push.h"
#include "devices/PushRecordStore.h"
#include "devices/PushStatus.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

using Facts = PushRegistration::Facts;
using Step = PushRegistration::Step;
// Lets test columns and QFETCH carry these types. The macro has to stand outside any namespace and
// before the first use of the type in a column.
Q_DECLARE_METATYPE(Facts)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(PushStatus)
Q_DECLARE_METATYPE(std::optional<PushPermission>)
Q_DECLARE_METATYPE(std::optional<PushProblem>)

namespace {
// 64 lowercase hex digits, so it passes the token check; otherToken has the same form but a
// different fingerprint.
const QString token = QString(64, u'a');
const QString otherToken = QString(64, u'b');
// A fixed UTC time, so the waits and ages in the rows do not depend on when the test runs.
const QDateTime now = QDateTime::fromString("2025-03-07T10:00:00Z", Qt::ISODate);

// The defaults match ready() in token owner and environment, and the time lies one hour before
// now. Each row changes one argument to break one part of the match.
PushSentRecord recordFor(const QString &tok, const QString &device = "dev1", const QString &env = "production",
                         const QDateTime &at = now.addSecs(-3600))
{
    return {sha256Hex(tok), device, env, at};
}

// Facts under which a send is due: signed in, unlocked, allowed, token held, and no record or
// failure. Rows take one of these away or add a record to see the step change.
Facts ready()
{
    Facts f;
    f.deviceId = QStringLiteral("dev1");
    f.unlocked = true;
    f.permission = PushPermission::allowed;
    f.token = token;
    f.environment = PushEnvironment::production;
    f.now = now;
    return f;
}
} // namespace

class TestPushRule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void step_data()
    {
        QTest::addColumn<Facts>("facts");
        QTest::addColumn<Step>("step");
        // Streaming f into a row stores a copy, so later changes to f do not touch rows already
        // added.
        Facts f = ready();
        f.token.reset();
        QTest::newRow("no token yet") << f << Step::registerWithSystem();
        // Builds on the row before: the token is still missing, but a pending request keeps the
        // rule from asking again.
        f.systemRequested = true;
        QTest::newRow("token asked for") << f << Step::nothing();

        // The empty optional stands for a permission not read yet, which must hold back a send
        // just as a refusal does.
        for (auto permission : {std::optional<PushPermission>(), std::optional(PushPermission::notAsked),
                                std::optional(PushPermission::denied)}) {
            // Starts again from ready(), so that a change made for one row does not leak into the
            // next.
            f = ready();
            f.permission = permission;
            QTest::addRow("permission %s", qPrintable(PushRegistration::permissionName(permission)))
                << f << Step::nothing();
        }
        f = ready();
        f.sending = true;
        QTest::newRow("sending") << f << Step::nothing();
        f = ready();
        f.unlocked = false;
        QTest::newRow("locked") << f << Step::nothing();
        f = ready();
        f.deviceId.reset();
        QTest::newRow("signed out") << f << Step::nothing();

        f = ready();
        // Given in milliseconds to show that the wait is not rounded: 59.9 seconds is still too
        // early, while exactly 60 in the next row is enough.
        f.failedAt = now.addMSecs(-59900);
        QTest::newRow("59.9 s after a failure") << f << Step::nothing();
        f.failedAt = now.addSecs(-60);
        QTest::newRow("60 s after a failure") << f << Step::send(token);
        // A failure time ahead of now, as after the clock was set back, gives an elapsed time of
        // -5 seconds. That is below 60, so the rule keeps waiting.
        f.failedAt = now.addSecs(5);
        QTest::newRow("failure in the future") << f << Step::nothing();

        f = ready();
        QTest::newRow("no record") << f << Step::send(token);
        // The token is the same, but a record for another device says nothing about this one. The
        // next two rows do the same with the environment and the token.
        f.record = recordFor(token, "dev0");
        QTest::newRow("record of another device") << f << Step::send(token);
        f.record = recordFor(token, "dev1", "sandbox");
        QTest::newRow("record of another environment") << f << Step::send(token);
        f.record = recordFor(otherToken);
        QTest::newRow("record of another token") << f << Step::send(token);

        f.record = recordFor(token);
        QTest::newRow("current, no server view") << f << Step::nothing();
        // The view is an hour newer than the record and confirms the token, so nothing is sent.
        f.server = PushServerFact{true, now};
        QTest::newRow("current, server has it") << f << Step::nothing();
        // The view must be strictly later than the record. At the same moment it may predate the
        // send, so it is not taken as proof that the token is missing.
        f.server = PushServerFact{false, f.record->at};
        QTest::newRow("server asked at the record's time") << f << Step::nothing();
        f.server = PushServerFact{false, f.record->at.addSecs(1)};
        QTest::newRow("server asked later, has none") << f << Step::resend(token);
        // Holds the ids of devices that have had their one resend. Listing dev1 stops a second
        // one, while dev0 in the next row leaves dev1 free to resend.
        f.serverResent = {"dev1"};
        QTest::newRow("already resent") << f << Step::nothing();
        f.serverResent = {"dev0"};
        QTest::newRow("resent for another device") << f << Step::resend(token);
    }
    void step()
    {
        QFETCH(Facts, facts);
        QFETCH(Step, step);
        QCOMPARE(PushRegistration::step(facts), step);
    }

    void debugLines()
    {
        // Facts left at their defaults describe a locked, signed-out app with no permission read,
        // and production as the environment.
        Facts signedOut;
        signedOut.now = now;
        QCOMPARE(PushRegistration::debugLine(signedOut, Step::nothing()),
                 QStringLiteral("push: signedIn=false unlocked=false permission=unknown token=false record=none "
                                "env=production step=nothing"));

        Facts f = ready();
        f.record = recordFor(otherToken);
        const QString line = PushRegistration::debugLine(f, Step::send(token));
        QCOMPARE(line,
                 QStringLiteral("push: signedIn=true unlocked=true permission=allowed token=true record=old "
                                "env=production step=send"));
        // The line reports only whether a token is held. Its text must not reach the log.
        QVERIFY(!line.contains(token));
        f.token.reset(); // without a token the fingerprint is not compared
        QVERIFY(PushRegistration::debugLine(f, Step::registerWithSystem()).contains("record=current"));
        QVERIFY(PushRegistration::debugLine(f, Step::registerWithSystem()).endsWith("step=registerWithSystem"));
        // Without a device id there is nothing to match the record's device against, so the same
        // record now counts as old.
        f.deviceId.reset();
        QVERIFY(PushRegistration::debugLine(f, Step::nothing()).contains("record=old"));
    }

    void tokens()
    {
        // The byte 0x0a keeps its leading zero, so each byte gives exactly two digits.
        QCOMPARE(PushToken::hex(QByteArray("\x0a\xff", 2)), QStringLiteral("0aff"));
        QCOMPARE(PushToken::hex(QByteArray()), QString());
        // The accepted length runs from 32 to 200 characters, both included; these four lines test
        // each side of both bounds.
        QVERIFY(!PushToken::isValid(QString(31, u'a')));
        QVERIFY(PushToken::isValid(QString(32, u'0')));
        QVERIFY(PushToken::isValid(QString(200, u'f')));
        QVERIFY(!PushToken::isValid(QString(201, u'f')));
        // This string and the next have the accepted length of 32, so only the last character can
        // make them fail: an uppercase digit, then a letter outside hex.
        QVERIFY(!PushToken::isValid(QString(31, u'a') + u'A'));
        QVERIFY(!PushToken::isValid(QString(31, u'a') + u'g'));
        QCOMPARE(PushToken::fingerprint(token).size(), 64);
        QCOMPARE(PushToken::fingerprint(token), sha256Hex(token));
    }

    void environments()
    {
        using namespace PushEnvironments;
        QCOMPARE(from(QStringLiteral("sandbox"), false), PushEnvironment::sandbox);
        QCOMPARE(from(QStringLiteral("production"), false), PushEnvironment::production);
        // The comparison is exact, so a different case is not accepted.
        QCOMPARE(from(QStringLiteral("Sandbox"), false), std::nullopt);
        // Neither a number nor a missing value is turned into an environment; the result is empty
        // instead of a default.
        QCOMPARE(from(QVariant(1), false), std::nullopt);
        QCOMPARE(from(QVariant(), false), std::nullopt);
        // With the second argument true even a known name gives no environment.
        QCOMPARE(from(QStringLiteral("production"), true), std::nullopt);
        QCOMPARE(rawValue(PushEnvironment::sandbox), QStringLiteral("sandbox"));
        QCOMPARE(QString::fromLatin1(infoKey), QStringLiteral("VezaruPushEnvironment"));
    }

    void requestBody()
    {
        const JSONValue::Object body = PushRegistration::body(token, PushEnvironment::sandbox);
        // Comparing the full key list also shows that the body carries no further field.
        QCOMPARE(body.keys(), (QStringList{"env", "token"}));
        QCOMPARE(body.value("env"), JSONValue("sandbox"));
        QCOMPARE(body.value("token"), JSONValue(token));
        QCOMPARE(PushRegistration::body(token, PushEnvironment::production).value("env"), JSONValue("production"));
    }

    void recordForm()
    {
        PushSentRecord record = recordFor(token);
        // The number is the start of 2001 UTC in milliseconds since 1970. Adding 1500 ms must come
        // out as 1.5 in the stored form, so fractions of a second survive.
        record.at = QDateTime::fromMSecsSinceEpoch(978307200000LL + 1500, QTimeZone::utc());
        const QJsonObject object = QJsonDocument::fromJson(record.encoded()).object();
        QCOMPARE(object.keys(), (QStringList{"at", "deviceId", "environment", "fingerprint"}));
        QCOMPARE(object.value("at").toDouble(), 1.5); // seconds since 2001
        QCOMPARE(PushSentRecord::decode(record.encoded()), record);
        // An unknown field is ignored, so a record with extra data can still be read. An "at" of 0
        // is a real time, the start of 2001, and not a missing one.
        QCOMPARE(
            PushSentRecord::decode(R"({"fingerprint":"f","deviceId":"d","environment":"sandbox","at":0,"x":1})"),
            (PushSentRecord{"f", "d", "sandbox", QDateTime::fromMSecsSinceEpoch(978307200000LL, QTimeZone::utc())}));
        // Decoding fails as a whole when a field is missing or has the wrong type. A time given as
        // the string "0" is not converted, nor is a numeric fingerprint.
        QVERIFY(!PushSentRecord::decode("{}"));
        QVERIFY(!PushSentRecord::decode(R"({"fingerprint":"f","deviceId":"d","environment":"sandbox"})"));
        QVERIFY(!PushSentRecord::decode(R"({"fingerprint":"f","deviceId":"d","environment":"sandbox","at":"0"})"));
        QVERIFY(!PushSentRecord::decode(R"({"fingerprint":1,"deviceId":"d","environment":"sandbox","at":0})"));

        QVERIFY(record.matches(token, "dev1", PushEnvironment::production));
        // Without a token the fingerprint is skipped, but device and environment must still fit.
        QVERIFY(record.matches(std::nullopt, "dev1", PushEnvironment::production));
        QVERIFY(!record.matches(otherToken, "dev1", PushEnvironment::production));
        QVERIFY(!record.matches(token, "dev2", PushEnvironment::production));
        QVERIFY(!record.matches(token, "dev1", PushEnvironment::sandbox));
    }

    void defaultsStore()
    {
        // Declared before the settings objects so that it outlives them; QSettings can still write
        // its file while being destroyed.
        QTemporaryDir dir;
        QSettings settings(dir.filePath("prefs.ini"), QSettings::IniFormat);
        DefaultsPushRecordStore store(&settings, QStringLiteral("vezaru.pushRecord.v1"));
        store.save(std::nullopt);
        QCOMPARE(store.load(), std::nullopt);
        const PushSentRecord record = recordFor(token);
        store.save(record);
        QCOMPARE(store.load(), record);
        // Writes the pending change to the file before a second QSettings object opens it.
        settings.sync();
        QSettings reread(dir.filePath("prefs.ini"), QSettings::IniFormat);
        QCOMPARE(DefaultsPushRecordStore(&reread, "vezaru.pushRecord.v1").load(), record);
        // Valid JSON without the needed fields, so load has to give an empty result instead of a
        // half-filled record.
        settings.setValue("vezaru.pushRecord.v1", QByteArray("{}"));
        QCOMPARE(store.load(), std::nullopt);
        QVERIFY(settings.contains("vezaru.pushRecord.v1")); // an unreadable value is not removed by reading
        store.save(std::nullopt);
        // Saving an empty record removes the key and does not store an empty value.
        QVERIFY(!settings.contains("vezaru.pushRecord.v1"));
    }

    void memoryStoreAcrossThreads()
    {
        MemoryPushRecordStore store(recordFor(token));
        QCOMPARE(store.load(), recordFor(token));
        QList<QThread *> threads;
        // Threads only count failures here; the comparison is made once on the test's own thread
        // after they have ended.
        std::atomic<int> misses = 0;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop changes it. The store and the counter are
            // captured by reference, which holds because each thread is waited for before the
            // function returns.
            threads << QThread::create([&store, &misses, t] {
                for (int i = 0; i < 200; ++i) {
                    // Every save writes a full record, so an empty load can only come from a clash
                    // between threads. Four threads make 800 saves in total.
                    store.save(recordFor(token, QStringLiteral("dev%1").arg(t)));
                    if (!store.load())
                        ++misses;
                }
            });
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // A QThread must not be destroyed while it is running, so the wait comes before the
            // delete.
            thread->wait();
            delete thread;
        }
        QCOMPARE(misses.load(), 0);
        // Which thread saved last is not known, so only the common start of the device id is
        // checked.
        QVERIFY(store.load()->deviceId.startsWith("dev"));
        store.save(std::nullopt);
        QCOMPARE(store.load(), std::nullopt);
    }

    // The rows show which input wins when several apply: the permission first, then a running
    // send, then a problem, and last what the record and the server say.
    void statusRule_data()
    {
        QTest::addColumn<std::optional<PushPermission>>("permission");
        QTest::addColumn<bool>("asking");
        QTest::addColumn<bool>("sending");
        QTest::addColumn<std::optional<PushProblem>>("problem");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("serverAsks");
        QTest::addColumn<bool>("resent");
        QTest::addColumn<PushStatus>("status");
        using K = PushStatus::Kind;
        const auto allowed = std::optional(PushPermission::allowed);
        // A typed empty optional. std::nullopt has a type of its own and would not match the
        // declared column.
        const std::optional<PushProblem> none;
        // The other flags are set on purpose: until the permission has been read, none of them may
        // produce a status.
        QTest::newRow("not read") << std::optional<PushPermission>() << true << true << none << true << true << true
                                  << PushStatus::of(K::checking);
        QTest::newRow("asking") << std::optional(PushPermission::notAsked) << true << false << none << false << false
                                << false << PushStatus::of(K::asking);
        QTest::newRow("not asked") << std::optional(PushPermission::notAsked) << false << false << none << false
                                   << false << false << PushStatus::of(K::notAsked);
        // A running send and a current record do not hide a refused permission.
        QTest::newRow("denied") << std::optional(PushPermission::denied) << false << true << none << true << false
                                << false << PushStatus::of(K::denied);
        QTest::newRow("sending beats a problem") << allowed << false << true << std::optional(PushProblem::system)
                                                 << false << false << false << PushStatus::of(K::settingUp);
        // The record is current, yet the problem is shown, so an earlier success does not cover a
        // later failure.
        QTest::newRow("problem") << allowed << false << false << std::optional(PushProblem::signedOut) << true << false
                                 << false << PushStatus::failed(PushProblems::message(PushProblem::signedOut));
        // The same inputs without the resend, in the last row, give settingUp. Once the token has
        // been resent and is still missing, the service is taken to refuse it.
        QTest::newRow("resent and still missing") << allowed << false << false << none << true << true << true
                                                  << PushStatus::failed(PushProblems::message(PushProblem::refused));
        QTest::newRow("not current") << allowed << false << false << none << false << false << false
                                     << PushStatus::of(K::settingUp);
        QTest::newRow("on") << allowed << false << false << none << true << false << false << PushStatus::of(K::on);
        // The server lacks the token but the one resend is still to come, so the status shows work
        // in progress, not a failure.
        QTest::newRow("service asks") << allowed << false << false << none << true << true << false
                                      << PushStatus::of(K::settingUp);
    }
    void statusRule()
    {
        QFETCH(std::optional<PushPermission>, permission);
        QFETCH(bool, asking);
        QFETCH(bool, sending);
        QFETCH(std::optional<PushProblem>, problem);
        QFETCH(bool, current);
        QFETCH(bool, serverAsks);
        QFETCH(bool, resent);
        QFETCH(PushStatus, status);
        QCOMPARE(PushStatus::derive(permission, asking, sending, problem, current, serverAsks, resent), status);
    }

    void statusTexts()
    {
        using K = PushStatus::Kind;
        QCOMPARE(PushStatus::of(K::checking).text(), QString());
        QVERIFY(!PushStatus::of(K::checking).isKnown());
        QVERIFY(PushStatus::of(K::on).isKnown());
        QCOMPARE(PushStatus::of(K::notAsked).actionTitle(), QStringLiteral("Turn on notifications"));
        QCOMPARE(PushStatus::of(K::notAsked).action(), PushStatus::Action::turnOn);
        QCOMPARE(PushStatus::of(K::denied).actionTitle(), QStringLiteral("Open Settings"));
        QCOMPARE(PushStatus::of(K::denied).action(), PushStatus::Action::openSettings);
        QCOMPARE(PushStatus::failed("x").text(), QStringLiteral("x"));
        QCOMPARE(PushStatus::failed("x").action(), PushStatus::Action::retry);
        QCOMPARE(PushStatus::failed("x").actionTitle(), QStringLiteral("Try again"));
        QCOMPARE(PushStatus::of(K::asking).text(), QStringLiteral("Waiting for your answer..."));
        // No action is offered while setup is running, and the result is an empty optional, so
        // callers have to check it before use.
        QCOMPARE(PushStatus::of(K::settingUp).action(), std::nullopt);
        // The message is part of equality, so comparing against PushStatus::failed in the tests
        // also checks the text.
        QVERIFY(!(PushStatus::failed("x") == PushStatus::failed("y")));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file, not
// in a header.
VEZARU_TEST_MAIN(TestPushRule)
#include "tst_pushrule.moc"
