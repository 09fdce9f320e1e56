/*
 * Checks how trust JSON is decoded into a TrustPayload and how Trust turns the result into the
 * sentences on the page. Decoding is tested with recorded fixtures and small inline documents; the
 * wording is tested mostly with tables of hand-built values. Missing or unreadable data must lead
 * to cautious wording, such as a check that counts as stale or a container that is not running.
 * Time phrases are measured against one fixed instant, so the results do not depend on when the
 * tests run.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "base/Envelope.h"
#include "learning/Trust.h"
#include "learning/TrustPayload.h"

#include <QFile>
#include <QTest>

namespace {

// For text that is expected to decode, since a failure ends the program. A test of a refusal has
// to call TrustPayload::decode itself.
TrustPayload decoded(const QByteArray &text)
{
    auto value = TrustPayload::decode(jsonOf(text));
    if (!value)
        qFatal("did not decode: %s", qPrintable(value.error()));
    return *value;
}

const QDateTime kNow = QDateTime(QDate(2025, 3, 3), QTime(12, 0), Qt::UTC);

// The instant so many seconds before kNow, in the internet form.
QString before(double seconds, bool fraction = false)
{
    // Works in milliseconds so that fractions of a second survive. A negative argument gives a
    // time in the future: before(-60) is 12:01.
    const QDateTime at = kNow.addMSecs(qint64(-seconds * 1000));
    // The instant is in UTC, so both forms end in "Z". A text without a zone would be read by
    // ago() as no time at all.
    return at.toString(fraction ? Qt::ISODateWithMs : Qt::ISODate);
}

using Pin = TrustPayload::Pin;
using Container = TrustPayload::Container;
using Sentry = TrustPayload::Sentry;
using Bench = TrustPayload::Bench;

// The file and test names are the same for all pins because the lines tested here depend on the
// status alone.
Pin pin(const char *status)
{
    return Pin{QStringLiteral("t.py"), QStringLiteral("test"), QString::fromLatin1(status)};
}

} // namespace

// These types are carried through QVariant as columns of the data tables. Q_DECLARE_METATYPE
// specialises a Qt template, so it has to stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestTrust : public QObject
{
    Q_OBJECT

private slots:
    // Uses one recorded payload twice: first to check the decoded fields, then to check the
    // sentences built from them.
    void recordedPayload()
    {
        const TrustPayload trust
            = decodeFixture<TrustPayload>(QStringLiteral("trust.json"), QStringLiteral("learning"));
        QVERIFY(trust.armed);
        // The time is kept as the text that was sent, fraction included; it is read as an instant
        // when a line is worded.
        QCOMPARE(trust.checkedAt, std::optional<QString>(QStringLiteral("2025-03-03T06:00:00.250Z")));
        QVERIFY(!trust.stale);
        QCOMPARE(trust.passed, 11);
        QCOMPARE(trust.total, 12);
        QCOMPARE(trust.claims.size(), 3);
        QVERIFY(trust.claims.at(0).hasLive);
        QCOMPARE(trust.claims.at(0).live->writable, std::optional<qint64>(2));
        QCOMPARE(trust.claims.at(1).live->problems, QStringList({"/shared is writable", "/tmp is shared"}));
        QVERIFY(!trust.claims.at(2).hasLive);
        QCOMPARE(trust.sentry->matchesBaseline, std::optional<bool>(true));
        QCOMPARE(trust.parity->clean, std::optional<bool>(true));
        QCOMPARE(trust.bench->failing.size(), 2);
        QCOMPARE(trust.outcome.line, QStringLiteral("Last month every promise held on 29 of 30 days."));
        QCOMPARE(trust.notYet.size(), 2);
        QVERIFY(trust.exportSigned);
        QCOMPARE(trust.fingerprint, QStringLiteral("SHA256:3b9f1c0e"));

        // The page as it reads.
        QCOMPARE(Trust::checkedLine(trust, kNow),
                 QStringLiteral("12 pinned tests ran on the live system 6 hours ago. 11 passed."));
        QCOMPARE(Trust::testsLine(trust.claims.at(0)), QStringLiteral("2 of 2 tests passed on the last run"));
        QCOMPARE(Trust::testsLine(trust.claims.at(1)), QStringLiteral("0 of 2 tests passed on the last run"));
        QCOMPARE(Trust::testsLine(trust.claims.at(2)), QStringLiteral("1 test, not run yet"));
        QCOMPARE(Trust::containerLine(trust.claims.at(0).live),
                 QStringLiteral("Running. It can write to 2 places, all inside your own folder."));
        QCOMPARE(Trust::containerLine(trust.claims.at(1).live),
                 QStringLiteral("Running, but the check found: /shared is writable; /tmp is shared."));
        QCOMPARE(Trust::benchLine(trust.bench),
                 QStringLiteral("22 of 24 scenarios passed on the last run of the pack (Mar 3)."));
    }

    // Values of the wrong kind cost the field or list element they sit in, and the rest of the
    // payload is still read. The notes beside the checks say what the fixture holds there.
    void oddPayload()
    {
        const TrustPayload trust
            = decodeFixture<TrustPayload>(QStringLiteral("trust-odd.json"), QStringLiteral("learning"));
        QVERIFY(!trust.armed);
        QCOMPARE(trust.checkedAt, std::optional<QString>()); // empty text
        QVERIFY(trust.stale); // null
        QCOMPARE(trust.passed, 0); // "11" is text
        QCOMPARE(trust.total, 12); // 12.7 cut
        QCOMPARE(trust.claims.size(), 3); // "claim" and 42 dropped

        const auto &numbers = trust.claims.at(0);
        QCOMPARE(numbers.id, QStringLiteral("7"));
        QCOMPARE(numbers.title, QStringLiteral("false"));
        QCOMPARE(numbers.status, QStringLiteral("unknown"));
        QCOMPARE(numbers.pins.size(), 2);
        QCOMPARE(numbers.pins.at(0).status, QStringLiteral("not-run"));
        QCOMPARE(numbers.pins.at(1).status, QStringLiteral("3"));
        // hasLive and live answer different questions. hasLive says that the claim came with a
        // live entry, live that the entry could be read as a record. Here there was one, but it
        // was unusable.
        QVERIFY(numbers.hasLive);
        QVERIFY(!numbers.live);

        QVERIFY(trust.claims.at(1).hasLive); // a list where a record belongs
        QVERIFY(!trust.claims.at(1).live);

        const auto &live = trust.claims.at(2).live;
        QVERIFY(live);
        // An unreadable flag stays unset and does not become false, so the wording can treat
        // "unknown" as a case of its own.
        QCOMPARE(live->running, std::optional<bool>());
        QCOMPARE(live->ownFolderOnly, std::optional<bool>());
        QCOMPARE(live->writable, std::optional<qint64>(2));
        QCOMPARE(live->problems, QStringList({"one", "two"}));

        QVERIFY(!trust.sentry); // a list
        QCOMPARE(trust.parity->clean, std::optional<bool>()); // "true" is text
        QVERIFY(!trust.bench->absent);
        // The counts are not checked against each other: passed stays at 3 although total is 0.
        // benchLine looks at the total and says that the pack has not run.
        QCOMPARE(trust.bench->total, 0);
        QCOMPARE(trust.bench->passed, 3);
        QCOMPARE(trust.bench->failing.size(), 1);
        QCOMPARE(trust.bench->failing.first().why, QString());
        QCOMPARE(trust.outcome.line, QString()); // a string where a record belongs
        QCOMPARE(trust.notYet, QStringList({"One", "Three"}));
        QVERIFY(!trust.exportSigned);
        QCOMPARE(trust.fingerprint, QStringLiteral("1234"));
    }

    void emptyAndPartial()
    {
        const TrustPayload empty = decoded("{}");
        // The comparison with a default payload shows that an empty object adds nothing. The
        // checks after it pin down the defaults themselves, which this line alone would not do.
        QCOMPARE(empty, TrustPayload{});
        QVERIFY(!empty.armed);
        QVERIFY(!empty.checkedAt);
        // The default is the cautious one: a payload that says nothing about its age counts as
        // stale.
        QVERIFY(empty.stale);
        QCOMPARE(empty.passed, 0);
        QCOMPARE(empty.total, 0);
        QVERIFY(empty.claims.isEmpty());
        QVERIFY(!empty.sentry && !empty.parity && !empty.bench);
        QCOMPARE(empty.outcome.line, QString());
        QVERIFY(empty.notYet.isEmpty());
        QVERIFY(!empty.exportSigned);
        QCOMPARE(empty.fingerprint, QString());

        QVERIFY(!decoded(R"({"stale":false})").stale);
        // The word "false" as text is not the JSON value false, so it does not clear the stale
        // flag.
        QVERIFY(decoded(R"({"stale":"false"})").stale);
        const TrustPayload parityOnly = decoded(R"({"watchers":{"parity":{"clean":true}}})");
        QCOMPARE(parityOnly.parity->clean, std::optional<bool>(true));
        QVERIFY(!parityOnly.sentry && !parityOnly.bench);
        // The parity record is there but inside a list, and decoding does not search lists for it.
        QVERIFY(!decoded(R"({"watchers":[{"parity":{"clean":true}}]})").parity);
        QVERIFY(!decoded(R"({"export":["signed"]})").exportSigned);
        // A number where text belongs is kept as its digits.
        QCOMPARE(decoded(R"({"outcome":{"line":12}})").outcome.line, QStringLiteral("12"));
        // With no live key hasLive is false, unlike the unusable entries in oddPayload.
        QVERIFY(!decoded(R"({"claims":[{"id":"c"}]})").claims.first().hasLive);
        // Calls decode directly because a refusal is expected, and decoded() would end the
        // program.
        QVERIFY(!TrustPayload::decode(jsonOf("[]")));
    }

    // Ages are rounded to the nearest unit and the rows sit on both sides of each change. 89
    // seconds is 1.48 minutes and reads as one; 90 seconds is 1.5 and reads as 2. An age of 10
    // seconds would round to 0 but still reads "a minute ago".
    void ago_data()
    {
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("10 s") << before(10) << "a minute ago";
        QTest::newRow("89 s") << before(89) << "a minute ago";
        QTest::newRow("90 s") << before(90) << "2 minutes ago";
        QTest::newRow("with fraction") << before(5 * 60, true) << "5 minutes ago";
        QTest::newRow("59 min") << before(59 * 60) << "59 minutes ago";
        // 59.5 minutes rounds to 60, which moves the phrase on to hours.
        QTest::newRow("59.5 min") << before(59.5 * 60) << "an hour ago";
        QTest::newRow("89 min") << before(89 * 60) << "an hour ago";
        QTest::newRow("90 min") << before(90 * 60) << "2 hours ago";
        QTest::newRow("47 h") << before(47 * 3600) << "47 hours ago";
        // 47.5 hours rounds to 48, where days begin, so the smallest count of days is 2.
        QTest::newRow("47.5 h") << before(47.5 * 3600) << "2 days ago"; // never "1 days ago"
        // 77 hours is 3.2 days, which rounds to 3.
        QTest::newRow("3 d 5 h") << before((3 * 24 + 5) * 3600) << "3 days ago";
        // 13:00 at +02:00 is 11:00 UTC, one hour before kNow.
        QTest::newRow("offset") << QStringLiteral("2025-03-03T13:00:00+02:00") << "an hour ago";
        // 09:00:00.5 at -01:00 is 10:00:00.5 UTC. The age is half a second short of 2 hours and
        // rounds up to it.
        QTest::newRow("offset without colon") << QStringLiteral("2025-03-03T09:00:00.5-0100") << "2 hours ago";
        QTest::newRow("future") << before(-60) << "just now";
        QTest::newRow("not a date") << QStringLiteral("yesterday") << "just now";
        // A well-formed date and time without a zone does not name an instant, so it gets the same
        // phrase as text that cannot be read.
        QTest::newRow("no zone") << QStringLiteral("2025-03-03T11:00:00") << "just now";
        QTest::newRow("plain day") << QStringLiteral("2025-03-02") << "just now";
        QTest::newRow("empty") << QString() << "just now";
    }
    void ago()
    {
        QFETCH(QString, instant);
        QFETCH(QString, phrase);
        QCOMPARE(Trust::ago(instant, kNow), phrase);
    }

    // The cases are decided in order: no time at all, then stale, then the counts. Stale lines
    // leave out how many tests passed.
    void checkedLine_data()
    {
        QTest::addColumn<std::optional<QString>>("checkedAt");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<qint64>("passed");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("line");
        // Typed as an optional because Qt Test requires the value in a row to have exactly the
        // type of its column. The qint64(0) casts below are there for the same reason.
        const std::optional<QString> threeHours = before(3 * 3600);
        QTest::newRow("never ran") << std::optional<QString>() << false << qint64(0) << qint64(0)
                                   << "The pinned tests have not run on the live system yet.";
        QTest::newRow("stale, 3 hours") << threeHours << true << qint64(12) << qint64(12)
                                        << "The last check is 3 hours old, so nothing here counts as checked until it "
                                           "runs again.";
        // The same phrase that ago() gives, with "old" in place of "ago".
        QTest::newRow("stale, moments") << std::optional(before(10)) << true << qint64(1) << qint64(1)
                                        << "The last check is a minute old, so nothing here counts as checked until it "
                                           "runs again.";
        // ago() would answer "just now" for a time it cannot read, which would make a stale check
        // look recent. Unreadable and future times therefore have sentences of their own.
        QTest::newRow("stale, unreadable")
            << std::optional<QString>(QStringLiteral("last tuesday")) << true << qint64(1) << qint64(1)
            << "The time of the last check could not be read, so nothing here counts as "
               "checked until it runs again.";
        QTest::newRow("stale, future") << std::optional(before(-600)) << true << qint64(1) << qint64(1)
                                       << "The last check is dated in the future, so nothing here counts as checked "
                                          "until it runs again.";
        // The line starts with "All" when passed equals total; with 11 of 12 the word is left out.
        QTest::newRow("all passed") << threeHours << false << qint64(12) << qint64(12)
                                    << "All 12 pinned tests ran on the live system 3 hours ago. 12 passed.";
        QTest::newRow("some failed") << threeHours << false << qint64(11) << qint64(12)
                                     << "12 pinned tests ran on the live system 3 hours ago. 11 passed.";
    }
    void checkedLine()
    {
        QFETCH(std::optional<QString>, checkedAt);
        QFETCH(bool, stale);
        QFETCH(qint64, passed);
        QFETCH(qint64, total);
        QFETCH(QString, line);
        // Stale has to be set in every row, false included, because a default payload is already
        // stale.
        TrustPayload trust;
        trust.checkedAt = checkedAt;
        trust.stale = stale;
        trust.passed = passed;
        trust.total = total;
        QCOMPARE(Trust::checkedLine(trust, kNow), line);
    }

    // "Not run yet" needs at least one pin and all of them at "not-run". One pin with another
    // status, even "not-seen", switches the line to counting passes.
    void testsLine_data()
    {
        QTest::addColumn<QList<Pin>>("pins");
        QTest::addColumn<QString>("line");
        QTest::newRow("three not run") << QList<Pin>{pin("not-run"), pin("not-run"), pin("not-run")}
                                       << "3 tests, not run yet";
        QTest::newRow("one not run") << QList<Pin>{pin("not-run")} << "1 test, not run yet";
        QTest::newRow("mixed") << QList<Pin>{pin("pass"), pin("fail"), pin("not-run")}
                               << "1 of 3 tests passed on the last run";
        QTest::newRow("not seen") << QList<Pin>{pin("not-seen"), pin("not-run")}
                                  << "0 of 2 tests passed on the last run";
        // With no pins there is nothing that has not run, so the line counts 0 of 0.
        QTest::newRow("no pins") << QList<Pin>{} << "0 of 0 tests passed on the last run";
    }
    void testsLine()
    {
        QFETCH(QList<Pin>, pins);
        QFETCH(QString, line);
        TrustPayload::Claim claim;
        claim.pins = pins;
        QCOMPARE(Trust::testsLine(claim), line);
    }

    void words()
    {
        QCOMPARE(Trust::claimWord(QStringLiteral("pass")), QStringLiteral("Holding"));
        QCOMPARE(Trust::claimWord(QStringLiteral("fail")), QStringLiteral("Failing"));
        // The match is case sensitive, so "Pass" falls through to the cautious word and does not
        // read as holding.
        QCOMPARE(Trust::claimWord(QStringLiteral("Pass")), QStringLiteral("Not checked recently"));
        QCOMPARE(Trust::claimWord(QStringLiteral("unknown")), QStringLiteral("Not checked recently"));
        QCOMPARE(Trust::pinWord(QStringLiteral("pass")), QStringLiteral("passed"));
        QCOMPARE(Trust::pinWord(QStringLiteral("fail")), QStringLiteral("failed"));
        QCOMPARE(Trust::pinWord(QStringLiteral("not-seen")), QStringLiteral("did not report this test"));
        QCOMPARE(Trust::pinWord(QStringLiteral("not-run")), QStringLiteral("not run yet"));
        // A pin status that is not known reads as "not run yet", while an unknown claim status
        // reads as "Not checked recently".
        QCOMPARE(Trust::pinWord(QStringLiteral("skipped")), QStringLiteral("not run yet"));
    }

    // The order of the cases is: no record, not running, running within the own folder, running
    // with problems. Anything but a clear true for running or for the own folder leads to the less
    // favourable line.
    void containerLine_data()
    {
        QTest::addColumn<std::optional<Container>>("live");
        QTest::addColumn<QString>("line");
        // Returns the optional type itself so that it matches the column; a bare Container would
        // not.
        const auto box = [](std::optional<bool> running, std::optional<bool> own, std::optional<qint64> writable,
                            QStringList problems = {}) {
            return std::optional<Container>(Container{running, own, writable, problems});
        };
        QTest::newRow("no check") << std::optional<Container>() << "Not checked yet.";
        QTest::newRow("stopped") << box(false, true, 1) << "Not running right now.";
        QTest::newRow("running unknown") << box(std::nullopt, true, 1) << "Not running right now.";
        QTest::newRow("one place") << box(true, true, 1)
                                   << "Running. It can write to 1 place, all inside your own folder.";
        // A missing count is worded as 0 places, with the plural.
        QTest::newRow("no count") << box(true, true, std::nullopt)
                                  << "Running. It can write to 0 places, all inside your own folder.";
        QTest::newRow("problems") << box(true, false, 3, {"a", "b"}) << "Running, but the check found: a; b.";
        // An unset own-folder flag is treated like false. With no problems listed, a general
        // phrase fills the place where their names would go.
        QTest::newRow("no problems named")
            << box(true, std::nullopt, 3) << "Running, but the check found: something outside your own folder.";
    }
    void containerLine()
    {
        QFETCH(std::optional<Container>, live);
        QFETCH(QString, line);
        QCOMPARE(Trust::containerLine(live), line);
    }

    // The first matching case wins: no record, not installed, open alert, and last the comparison
    // with the recorded fingerprint.
    void watchdogLine_data()
    {
        QTest::addColumn<std::optional<Sentry>>("sentry");
        QTest::addColumn<QString>("line");
        const auto s = [](std::optional<bool> installed, std::optional<bool> alert, std::optional<bool> matches) {
            return std::optional<Sentry>(Sentry{installed, alert, matches});
        };
        const std::optional<bool> none;
        QTest::newRow("no record") << std::optional<Sentry>() << "No watchdog record yet.";
        // The alert and the match are both true here, yet neither is mentioned, since a watchdog
        // that is off reports nothing current.
        QTest::newRow("off") << s(false, true, true) << "The watchdog is not switched on.";
        QTest::newRow("installed unknown") << s(none, none, none) << "The watchdog is not switched on.";
        // The fingerprint does not match either, but the open alert takes over the line.
        QTest::newRow("alert") << s(
            true, true,
            false) << "Checks every 30 minutes. It has an open alert, which the operator has been told about.";
        QTest::newRow("matches")
            << s(true, false, true)
            << "Checks every 30 minutes. No open alert, and your assistant matches the fingerprint "
               "recorded at the last update.";
        // An unset alert flag is worded as no open alert.
        QTest::newRow("does not match") << s(true, none, false)
                                        << "Checks every 30 minutes. No open alert, but your assistant does not match "
                                           "the fingerprint recorded at the last update.";
        // When it is not known whether the fingerprint matches, the line leaves the subject out
        // and claims neither result.
        QTest::newRow("match unknown") << s(true, false, none) << "Checks every 30 minutes. No open alert.";
    }
    void watchdogLine()
    {
        QFETCH(std::optional<Sentry>, sentry);
        QFETCH(QString, line);
        QCOMPARE(Trust::watchdogLine(sentry), line);
    }

    void parityLine()
    {
        using Parity = TrustPayload::Parity;
        QCOMPARE(Trust::parityLine(Parity{true}),
                 QStringLiteral("The code running your assistant matches the code that was tested."));
        QCOMPARE(Trust::parityLine(Parity{false}),
                 QStringLiteral("Two copies of the code differ right now. The operator is told every hour until it is "
                                "fixed."));
        // A record without a readable result is worded like no record at all, so it is never shown
        // as a match.
        QCOMPARE(Trust::parityLine(Parity{std::nullopt}), QStringLiteral("No record yet."));
        QCOMPARE(Trust::parityLine(std::nullopt), QStringLiteral("No record yet."));
    }

    // Without a record, with the absent flag set or with a total of 0, the line is the same "has
    // not run yet". Otherwise it gives the counts, and the day when the time can be read.
    void benchLine_data()
    {
        QTest::addColumn<std::optional<Bench>>("bench");
        QTest::addColumn<QString>("line");
        const auto b = [](bool absent, qint64 total, qint64 passed, const char *lastRunAt) {
            Bench bench;
            bench.absent = absent;
            bench.total = total;
            bench.passed = passed;
            bench.lastRunAt = QString::fromLatin1(lastRunAt);
            return std::optional<Bench>(bench);
        };
        const QString notYet = QStringLiteral("The benchmark pack has not run yet.");
        QTest::newRow("no record") << std::optional<Bench>() << notYet;
        // The absent flag wins over the counts, even though 10 of 10 is given.
        QTest::newRow("absent") << b(true, 10, 10, "2025-03-03T02:00:00Z") << notYet;
        QTest::newRow("total 0") << b(false, 0, 0, "2025-03-03T02:00:00Z") << notYet;
        QTest::newRow("dated") << b(false, 24, 22, "2025-03-03T02:10:00Z")
                               << "22 of 24 scenarios passed on the last run of the pack (Mar 3).";
        // 23:30 at -05:00 is 04:30 UTC on the next day, so the line shows Mar 4 and not the local
        // Mar 3.
        QTest::newRow("dated in UTC") << b(false, 5, 5, "2025-03-03T23:30:00.5-05:00")
                                      << "5 of 5 scenarios passed on the last run of the pack (Mar 4).";
        // A time that cannot be read drops the day in brackets and keeps the counts.
        QTest::newRow("undated") << b(false, 5, 4, "soon") << "4 of 5 scenarios passed on the last run of the pack.";
    }
    void benchLine()
    {
        QFETCH(std::optional<Bench>, bench);
        QFETCH(QString, line);
        QCOMPARE(Trust::benchLine(bench), line);
    }

    // A folder directly under the home is given by its name and the home itself as "your home
    // folder". Deeper folders and places outside the home are given by their full path.
    void savedLine_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line");
        QTest::newRow("Downloads") << "/home/ada/Downloads/activity-record-last-30-days.json"
                                   << "Saved to Downloads as activity-record-last-30-days.json.";
        QTest::newRow("another home folder") << "/home/ada/Documents/activity-record-public-key.pem"
                                             << "Saved to Documents as activity-record-public-key.pem.";
        QTest::newRow("the home itself") << "/home/ada/record.json" << "Saved to your home folder as record.json.";
        QTest::newRow("deeper") << "/home/ada/Documents/keys/key.pem" << "Saved to /home/ada/Documents/keys as key.pem.";
        QTest::newRow("outside the home") << "/media/usb/record.json" << "Saved to /media/usb as record.json.";
    }
    void savedLine()
    {
        QFETCH(QString, path);
        QFETCH(QString, line);
        QCOMPARE(Trust::savedLine(path, QStringLiteral("/home/ada/")), line);
    }

    void exportPaths()
    {
        QCOMPARE(Trust::exportPath(90), QStringLiteral("trust-export?days=90"));
        QCOMPARE(Trust::exportPath(30), QStringLiteral("trust-export?days=30"));
        // 7 is neither of the two lengths tested above, and it falls back to the 30 day record.
        QCOMPARE(Trust::exportPath(7), QStringLiteral("trust-export?days=30"));
        QCOMPARE(Trust::recordFileName(90), QStringLiteral("activity-record-last-90-days.json"));
        QCOMPARE(Trust::recordFileName(30), QStringLiteral("activity-record-last-30-days.json"));
    }
};

VEZARU_TEST_MAIN(TestTrust)
#include "tst_trust.moc"
