/*
 * Checks how a phone hands a signed-in session to a watch, from choosing the next step to the
 * watch's answer. The pairing tests feed snapshots of the phone's state into a decision function
 * and compare the step that comes out. The record tests cover what is kept about a handed session,
 * encoded as JSON in a secret store. The message tests cover the variant map that carries a
 * session, a sign-out or a delivery receipt, and how the receiver reacts to it. Helpers build the
 * inputs around one fixed instant, so time limits can be tested to the second or millisecond.
 */
#include "TaskWait.h"
#include "TestMain.h"
#include "devices/WatchContext.h"
#include "devices/WatchPairing.h"
#include "devices/WatchRecord.h"
#include "fakes/MemorySecretStore.h"
#include "session/SignInLink.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using Step = WatchPairing::Step;
using Facts = WatchPairing::Facts;
// Qt Test keeps table cells as QVariant, so a custom type used in addColumn and QFETCH has to be
// declared as a metatype first.
Q_DECLARE_METATYPE(Facts)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Session)

namespace {
// Fixed instant that record() stores as its minting time; the tests express other times as offsets
// from it, which keeps them independent of the real clock.
const QDateTime minted = QDateTime::fromString("2025-03-07T10:00:00Z", Qt::ISODate);

QString allowedBase()
{
    // Takes whichever host comes first, so the tests name no host themselves. The list must not be
    // empty, because begin() is dereferenced unchecked.
    return QStringLiteral("https://") + *SignInLink::allowedHosts().begin();
}

Session seat(const QString &client, const QString &deviceId, const QString &token = QStringLiteral("d1.c.dev.x"))
{
    // The fields are filled by position and are strings, so reordering them in Session would still
    // compile but put values in the wrong place.
    return Session{token, client, "Mira", "Ada", "Europe/London", deviceId, allowedBase()};
}

WatchRecord record(const QString &client = "c1")
{
    return WatchRecord{seat(client, "watch1", "d1.c1.watch1.s"), "ctx-1", minted};
}

// Starts from a paired watch with the app installed; rows then change single fields. The
// underscore in record_ keeps the parameter from hiding record(), which the body calls.
Facts facts(bool phone, bool record_, bool unlocked = true)
{
    Facts f;
    if (phone)
        f.phone = seat("c1", "phone1");
    f.unlocked = unlocked;
    f.paired = true;
    f.installed = true;
    if (record_)
        f.record = record();
    return f;
}

// The creation time is in milliseconds since the epoch, as newWatches() passes it, not in seconds.
DeviceInfo device(const char *id, const char *platform, double created)
{
    DeviceInfo d;
    d.id = id;
    d.platform = platform;
    d.created = created;
    return d;
}
} // namespace

class TestWatchLink : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this first and then calls pairingStep() once per row. The column names must
    // match the QFETCH names there.
    void pairingStep_data()
    {
        QTest::addColumn<Facts>("f");
        QTest::addColumn<Step>("step");
        QTest::newRow("phone signed out, no record") << facts(false, false) << Step::nothing();
        Facts f = facts(false, true);
        // With the phone signed out, a leftover record is enough to ask for a sign-out; the
        // missing pairing does not suppress it.
        f.paired = false;
        QTest::newRow("phone signed out with a record, even unpaired") << f << Step::signOutWatch(false);
        f = facts(true, true);
        f.installed = false;
        QTest::newRow("not installed, record kept") << f << Step::nothing();
        f = facts(true, false);
        f.paused = true;
        QTest::newRow("paused, no record") << f << Step::nothing();
        QTest::newRow("no record") << facts(true, false) << Step::pair();
        QTest::newRow("no record, locked") << facts(true, false, false) << Step::nothing();

        f = facts(true, false);
        f.record = record("c2");
        // Pausing stops a first pairing, as the row "paused, no record" shows, but not the
        // replacement of a session that belongs to another client.
        f.paused = true;
        QTest::newRow("record of another client") << f << Step::pair();
        // A locked phone cannot pair anew, so the other client's session is only ended: the step
        // changes from pair to signOutWatch(false).
        f.unlocked = false;
        QTest::newRow("record of another client, locked") << f << Step::signOutWatch(false);

        f = facts(true, true);
        // A list fetched at the very second of minting may predate the watch's entry, so its
        // absence proves nothing and the record is sent again.
        f.devices = WatchPairing::KnownDevices{{"phone1"}, minted};
        QTest::newRow("list at minting time lacks the watch") << f << Step::resend(record());
        // One second later the list is newer than the record, so the missing watch1 now counts as
        // signed out, and the step carries true.
        f.devices->fetchedAt = minted.addSecs(1);
        QTest::newRow("later list lacks the watch") << f << Step::signOutWatch(true);
        f.devices->ids.insert("watch1");
        QTest::newRow("later list has the watch") << f << Step::resend(record());
        f = facts(true, true);
        // Pausing does not hold back a resend when the record belongs to the phone's own client.
        f.paused = true;
        QTest::newRow("no list, paused") << f << Step::resend(record());
    }
    void pairingStep()
    {
        QFETCH(Facts, f);
        QFETCH(Step, step);
        QCOMPARE(WatchPairing::step(f), step);
        // Checked apart from the step comparison, so an empty revoke is required for each row
        // whatever its expected step holds.
        QCOMPARE(WatchPairing::step(f).revoke, std::nullopt);
    }

    void mergedSession()
    {
        // Each field differs from the phone's, so the result shows its source: token and device id
        // stay the watch's, while client, names, time zone and base URL come from the phone.
        const Session watch{"d1.w", "other", "X", "Y", "UTC", "watch9", "https://elsewhere"};
        const Session phone = seat("c1", "phone1");
        const Session merged = WatchPairing::watchSession(watch, phone);
        QCOMPARE(merged, (Session{"d1.w", "c1", "Mira", "Ada", "Europe/London", "watch9", allowedBase()}));
    }

    void attempts()
    {
        const QDateTime now = minted;
        QVERIFY(WatchPairing::mayTry({now.addSecs(-100), now.addSecs(-3000)}, now));
        // Three attempts within the last hour block another. An attempt 3599 seconds old still
        // counts, while one of exactly 3600 seconds has dropped out.
        QVERIFY(!WatchPairing::mayTry({now.addSecs(-100), now.addSecs(-3000), now.addSecs(-3599)}, now));
        QVERIFY(WatchPairing::mayTry({now.addSecs(-100), now.addSecs(-3000), now.addSecs(-3600)}, now));
        // Times ahead of now, as after a clock change, count only up to 60 seconds ahead; at 61
        // seconds the entry is ignored and two attempts remain.
        QVERIFY(WatchPairing::mayTry({now, now, now.addSecs(61)}, now));
        QVERIFY(!WatchPairing::mayTry({now, now, now.addSecs(60)}, now));
    }

    void newWatches()
    {
        const double at = double(minted.toMSecsSinceEpoch());
        // A watch may be up to 5000 ms older than the given start, so w1 passes and w2, one
        // millisecond earlier, does not. The phone p1 fails on platform and w4 is already known.
        // List order and the repeated w1 are kept.
        const QList<DeviceInfo> list{device("w1", "watchos", at - 5000),   device("w2", "watchos", at - 5001),
                                     device("w3", "watchos", at + 120000), device("p1", "ios", at),
                                     device("w4", "watchos", at),          device("w1", "watchos", at)};
        QCOMPARE(WatchPairing::newWatchIds(list, {"w4"}, minted), (QStringList{"w1", "w3", "w1"}));
        // Without a start time there is nothing to measure newness against, so no watch is
        // reported.
        QVERIFY(WatchPairing::newWatchIds(list, {}, std::nullopt).isEmpty());
    }

    void recordRoundTrip()
    {
        const WatchRecord r = record();
        QCOMPARE(WatchRecord::decoded(r.encoded()), r);
        WatchRecord other = r;
        other.session.tz = "UTC";
        QVERIFY(!(other == r));

        QJsonObject object = QJsonDocument::fromJson(r.encoded()).object();
        // QJsonObject returns its keys sorted, so this fixes the exact set of stored fields. An
        // unknown field is tolerated below, but a missing one makes decoding fail.
        QCOMPARE(object.keys(), (QStringList{"contextId", "mintedAt", "session"}));
        object.insert("extra", 1);
        QCOMPARE(WatchRecord::decoded(QJsonDocument(object).toJson()), r);
        object.remove("mintedAt");
        QVERIFY(!WatchRecord::decoded(QJsonDocument(object).toJson()));
        // Starts again from the full encoding; otherwise the removed mintedAt would cause the
        // failure and the missing deviceId would go untested.
        object = QJsonDocument::fromJson(r.encoded()).object();
        QJsonObject session = object.value("session").toObject();
        session.remove("deviceId");
        object.insert("session", session);
        QVERIFY(!WatchRecord::decoded(QJsonDocument(object).toJson()));
        QVERIFY(!WatchRecord::decoded("not json"));
    }

    void recordStore()
    {
        // The test keeps its own pointer to the secrets so that it can inspect keys and plant bad
        // content behind the store's back.
        auto secrets = std::make_shared<MemorySecretStore>();
        WatchRecordStore store(secrets, WatchRecord::key(WatchRecord::suffix(QUrl("file:///group/abc"))));
        QCOMPARE(store.key(), QStringLiteral("watch-session.v2.abc"));
        QCOMPARE(awaitTask(store.load()), std::nullopt);
        QVERIFY(awaitTask(store.save(record())));
        QCOMPARE(awaitTask(store.load()), record());
        QCOMPARE(secrets->keys(), QStringList{"watch-session.v2.abc"});
        // Valid JSON without the required fields loads as no record, just like an absent entry.
        awaitTask(secrets->write(store.key(), "{}"));
        QCOMPARE(awaitTask(store.load()), std::nullopt);
        awaitTask(store.remove());
        QVERIFY(secrets->keys().isEmpty());
    }

    void contextMessages()
    {
        const WatchContext handed = WatchContext::session(seat("c1", "watch1"), "ctx-1");
        for (const WatchContext &context :
             {handed, WatchContext::signedOut("ctx-2", true), WatchContext::delivered("ctx-3")})
            QCOMPARE(WatchContext::fromMessage(context.message()), context);

        QVariantMap m = handed.message();
        QCOMPARE(m.value("v").toInt(), 1);
        // QVariant would convert the text "1" and the value true to the integer 1, so the
        // version's type has to be checked as well as its value. A 64-bit 1 is still accepted.
        m.insert("v", 2);
        QVERIFY(!WatchContext::fromMessage(m));
        m.insert("v", QStringLiteral("1"));
        QVERIFY(!WatchContext::fromMessage(m));
        m.insert("v", true);
        QVERIFY(!WatchContext::fromMessage(m));
        m.insert("v", qint64(1));
        QVERIFY(WatchContext::fromMessage(m));
        m.insert("id", QString());
        QVERIFY(!WatchContext::fromMessage(m));

        QVariantMap out{{"v", 1}, {"id", "x"}, {"kind", "signedOut"}};
        QCOMPARE(WatchContext::fromMessage(out), WatchContext::signedOut("x", false));
        // A paused value that is not a boolean reads as false, the same as when it is absent, and
        // does not spoil the message.
        out.insert("paused", 1);
        QCOMPARE(WatchContext::fromMessage(out), WatchContext::signedOut("x", false));
        out.insert("kind", "other");
        QVERIFY(!WatchContext::fromMessage(out));
    }

    void handedSessionsAreChecked_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<bool>("accepted");
        const Session good = seat("c1", "watch1");
        QTest::newRow("good") << good << true;
        Session s = good;
        // toUpper() also changes the scheme, so it is put back; only the host's case differs from
        // the good row.
        s.baseURL = allowedBase().toUpper().replace("HTTPS", "https");
        QTest::newRow("host in capitals") << s << true;
        s = good;
        s.baseURL.replace("https:", "http:");
        QTest::newRow("plain http") << s << false;
        s = good;
        s.baseURL = "https://evil.example";
        QTest::newRow("other host") << s << false;
        s = good;
        s.deviceId.clear();
        QTest::newRow("no device id") << s << false;
        s = good;
        s.client.clear();
        QTest::newRow("no client") << s << false;
        s = good;
        s.token = "p1.person";
        QTest::newRow("person token") << s << false;
    }
    void handedSessionsAreChecked()
    {
        QFETCH(Session, session);
        QFETCH(bool, accepted);
        // The context is built even from a bad session; the refusal shows when the message is read
        // back.
        QCOMPARE(WatchContext::fromMessage(WatchContext::session(session, "ctx").message()).has_value(), accepted);
    }

    void brokenSessionBytes()
    {
        QVariantMap m = WatchContext::session(seat("c1", "w"), "ctx").message();
        m.insert("session", QByteArray());
        QVERIFY(!WatchContext::fromMessage(m));
        m.insert("session", QString::fromUtf8(seat("c1", "w").encoded())); // text, not bytes
        QVERIFY(!WatchContext::fromMessage(m));
    }

    void deliveredReplies()
    {
        const QVariantMap handed = WatchContext::session(seat("c1", "w"), "ctx").message();
        QCOMPARE(WatchContext::deliveredReply(handed, "ctx"), WatchContext::delivered("ctx").message());
        // A reply is made only for a message that hands over a session under the expected id; a
        // sign-out with the matching id gets none.
        QCOMPARE(WatchContext::deliveredReply(handed, "other"), std::nullopt);
        QCOMPARE(WatchContext::deliveredReply(WatchContext::signedOut("ctx", false).message(), "ctx"), std::nullopt);
        const WatchContext context = WatchContext::session(seat("c1", "w", "d1.tok"), "ctx");
        QCOMPARE(context.contextId(QString("d1.tok")), QStringLiteral("ctx"));
        QCOMPARE(context.contextId(QString("d1.other")), std::nullopt);
        QCOMPARE(context.contextId(std::nullopt), std::nullopt);
        QCOMPARE(WatchContext::delivered("ctx").contextId(QString("d1.tok")), std::nullopt);
    }

    void watchSteps()
    {
        using K = WatchContext::Step::Kind;
        const Session old = seat("c1", "w", "d1.old");
        const Session fresh = seat("c1", "w", "d1.new");
        const WatchContext context = WatchContext::session(fresh, "ctx-2");
        QCOMPARE(context.step(old, QString("ctx-2"), {}).kind, K::ignore); // handled already
        QCOMPARE(context.step(fresh, QString("ctx-1"), {}).kind, K::ignore); // same token
        // The offered token differs from the current one and no context was handled before, so its
        // listed fingerprint alone causes the ignore.
        QCOMPARE(context.step(old, std::nullopt, {WatchContext::fingerprint("d1.new")}).kind, K::ignore);
        // Adopting returns the replaced session along with the new one; with no session before,
        // that last member is empty.
        QCOMPARE(context.step(old, QString("ctx-1"), {}), (WatchContext::Step{K::adopt, fresh, old}));
        QCOMPARE(context.step(std::nullopt, std::nullopt, {}), (WatchContext::Step{K::adopt, fresh, std::nullopt}));
        QCOMPARE(WatchContext::signedOut("x", true).step(old, std::nullopt, {}).kind, K::signOut);
        QCOMPARE(WatchContext::signedOut("x", false).step(std::nullopt, std::nullopt, {}).kind, K::ignore);
        QCOMPARE(WatchContext::delivered("x").step(old, std::nullopt, {}).kind, K::ignore);
    }

    void fingerprints()
    {
        // Fixed results of 16 hex digits make a change of algorithm, length or letter case fail
        // here.
        QCOMPARE(WatchContext::fingerprint(QString()), QStringLiteral("e3b0c44298fc1c14"));
        QCOMPARE(WatchContext::fingerprint("abc"), QStringLiteral("ba7816bf8f01cfea"));
    }
};

// Q_OBJECT is used inside a .cpp file, so moc's output has to be included after the class
// definition.
VEZARU_TEST_MAIN(TestWatchLink)
#include "tst_watchlink.moc"
