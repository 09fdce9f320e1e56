/*
 * Checks how the correction rules and taught skills payloads read JSON, which texts and request
 * bodies they produce, and how the page copy words a count. JSON comes from fixture files through
 * decodeFixture or from inline text through decoded, while several tests build a Skill by hand and
 * skip decoding. A slot with a matching _data slot runs once for each row of that table, and
 * fetches the columns by name, so names and types must agree in both. The class has no member
 * data, so no test depends on another having run first.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "base/Envelope.h"
#include "learning/CorrectionRulesPayload.h"
#include "learning/LearningCopy.h"
#include "learning/TaughtSkillsPayload.h"

#include <QFile>
#include <QTest>

namespace {

// Decodes inline JSON for tests that expect success. A failure ends the whole process through
// qFatal, because QVERIFY expands to a plain return and cannot be used in a function that returns
// a value. Input that is meant to fail therefore has to call T::decode directly, as
// rulesNotAnObjectFails does.
template <typename T> T decoded(const QByteArray &text)
{
    auto value = T::decode(jsonOf(text));
    if (!value)
        qFatal("did not decode: %s", qPrintable(value.error()));
    return *value;
}

// Reduces rules to their ids in list order, so a comparison checks which rules were picked and
// also their sequence.
QStringList ruleIds(const QList<CorrectionRulesPayload::Rule> &rules)
{
    QStringList out;
    for (const auto &rule : rules)
        out.append(rule.id);
    return out;
}

using Skill = TaughtSkillsPayload::Skill;
using Version = TaughtSkillsPayload::Version;
using Run = TaughtSkillsPayload::Run;
using Staged = TaughtSkillsPayload::Staged;

// Builds a version from the three fields the title tests depend on. The remaining fields keep
// their defaults, so it does not suit a test that reads, say, the version's okReviews.
Version version(qint64 v, bool active = false, bool tampered = false)
{
    Version out;
    out.v = v;
    out.active = active;
    out.tampered = tampered;
    return out;
}

} // namespace

// Makes the optional usable as a QTest column and in QFETCH. The macro has to stand at global
// scope, which is why it comes after the anonymous namespace closes.
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestLearning : public QObject
{
    Q_OBJECT

private slots:
    // ---- correction rules

    void rulesRecorded()
    {
        const auto payload = decodeFixture<CorrectionRulesPayload>(QStringLiteral("correction-rules.json"),
                                                                   QStringLiteral("learning"));
        QVERIFY(payload.on);
        QCOMPARE(payload.offerAt, 3);
        QCOMPARE(payload.rules.size(), 5);
        // The four lists hold 1, 1, 1 and 2 ids, which adds up to the five decoded rules: here
        // each rule lands in exactly one list.
        QCOMPARE(ruleIds(payload.active()), QStringList{"r-7f2a"});
        QCOMPARE(ruleIds(payload.candidates()), QStringList{"r-81c0"});
        QCOMPARE(ruleIds(payload.learning()), QStringList{"r-90aa"});
        // The parentheses around the braces are needed: the preprocessor would otherwise take the
        // comma between the two ids as a separator of macro arguments.
        QCOMPARE(ruleIds(payload.retired()), QStringList({"r-33b1", "r-12de"}));
        const auto &first = payload.rules.first();
        QCOMPARE(first.signalCount, 4);
        QCOMPARE(first.statement, QStringLiteral("Sign off e-mails to clients with \"Best, Ada\"."));
        QCOMPARE(first.activatedAt, QStringLiteral("2025-02-11T09:14:03.120Z"));
        QVERIFY(payload.rules.at(3).isSuspended());
        QVERIFY(!payload.rules.at(4).isSuspended());
    }

    void rulesOdd()
    {
        const auto payload = decodeFixture<CorrectionRulesPayload>(QStringLiteral("correction-rules-odd.json"),
                                                                   QStringLiteral("learning"));
        QVERIFY(!payload.on); // 1 is not a boolean
        QCOMPARE(payload.offerAt, 4); // 4.0
        // The number 7 and null are dropped; every object is kept.
        QCOMPARE(payload.rules.size(), 5);
        const auto &numbers = payload.rules.at(0);
        QCOMPARE(numbers.id, QStringLiteral("42"));
        QCOMPARE(numbers.statement, QStringLiteral("true"));
        // QString comparison treats null and empty as equal, so this accepts either form of "no
        // text".
        QCOMPARE(numbers.why, QString());
        QCOMPARE(numbers.signalCount, 3); // every element counts, whatever it holds
        QCOMPARE(ruleIds(payload.candidates()), QStringList{"42"});
        QCOMPARE(ruleIds(payload.learning()), QStringList{"r-no-ready"});
        QCOMPARE(payload.rules.at(1).signalCount, 0); // a number
        QCOMPARE(payload.rules.at(2).signalCount, 0); // null
        QVERIFY(!payload.rules.at(2).ready); // "true" is not a boolean
        QCOMPARE(payload.rules.at(3).statement, QString()); // a list is no text
        // "Active" with a capital is in no list; "suspended" only marks retired rules.
        QCOMPARE(ruleIds(payload.active()), QStringList{"r-susp-active"});
        QVERIFY(!payload.rules.at(3).isSuspended());
        // An object that yields nothing but defaults still takes up a position, so the indexes
        // used above stay aligned with the objects in the input. With no id and no state, it also
        // shows up in none of the active, candidate and learning lists compared above.
        QCOMPARE(payload.rules.at(4), CorrectionRulesPayload::Rule{});
    }

    void rulesDefaults_data()
    {
        // Values streamed into a row must match the column types exactly, since QTest does not
        // convert numbers. That is why the rows write qint64(3) and not a bare 3, which would be
        // an int and trip an assertion.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("on");
        QTest::addColumn<qint64>("offerAt");
        QTest::addColumn<int>("rules");
        QTest::newRow("empty") << QByteArray("{}") << false << qint64(3) << 0;
        QTest::newRow("nulls") << QByteArray(R"({"on":null,"offerAt":null,"rules":null})") << false << qint64(3) << 0;
        QTest::newRow("offer as text") << QByteArray(R"({"offerAt":"4"})") << false << qint64(3) << 0;
        // The fraction is cut off, not rounded: 2.9 gives 2. Rounding would give 3, which could
        // not be told apart from the default.
        QTest::newRow("offer with fraction") << QByteArray(R"({"offerAt":2.9})") << false << qint64(2) << 0;
        // A boolean is not taken as the number 1, so the default 3 stays.
        QTest::newRow("offer as boolean") << QByteArray(R"({"offerAt":true})") << false << qint64(3) << 0;
        QTest::newRow("on as text") << QByteArray(R"({"on":"true"})") << false << qint64(3) << 0;
        // One field of the wrong shape does not spoil the others: "on" is still read as true, and
        // the lone object is not treated as a list of one.
        QTest::newRow("rules as object") << QByteArray(R"({"on":true,"rules":{"id":"x"}})") << true << qint64(3) << 0;
    }
    void rulesDefaults()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, on);
        QFETCH(qint64, offerAt);
        QFETCH(int, rules);
        const auto payload = decoded<CorrectionRulesPayload>(data);
        QCOMPARE(payload.on, on);
        QCOMPARE(payload.offerAt, offerAt);
        QCOMPARE(payload.rules.size(), rules);
    }

    // Wrong field types fall back to defaults, but a root that is not an object is an error. The
    // envelope passes that error on even when its own "ok" is true, so a caller does not mistake
    // bad data for an empty rule list.
    void rulesNotAnObjectFails()
    {
        QVERIFY(!CorrectionRulesPayload::decode(jsonOf("[]")));
        QVERIFY(!Envelope<CorrectionRulesPayload>::fromJson(R"({"ok":true,"data":"rules"})"));
    }

    void ruleBody()
    {
        const JSONValue::Object revoke{{QStringLiteral("action"), QStringLiteral("revoke")},
                                       {QStringLiteral("id"), QStringLiteral("r-1")}};
        // The flag picks the action: false gives "revoke", true gives "activate". This first check
        // compares objects, while the next compares bytes and so also pins the compact form and
        // the key order.
        QCOMPARE(CorrectionRulesPayload::actionBody(QStringLiteral("r-1"), false), revoke);
        QCOMPARE(JSONValue(CorrectionRulesPayload::actionBody(QStringLiteral("r-1"), true)).toJson(),
                 QByteArray(R"({"action":"activate","id":"r-1"})"));
    }

    // ---- taught skills

    void skillsRecorded()
    {
        const auto payload
            = decodeFixture<TaughtSkillsPayload>(QStringLiteral("taught-skills.json"), QStringLiteral("learning"));
        QVERIFY(payload.on);
        QCOMPARE(payload.gatedRuns, 3);
        QCOMPARE(payload.skills.size(), 2);

        // These are references into payload, which has to outlive them; a call chained on a
        // temporary payload would leave them dangling.
        const Skill &weekly = payload.skills.at(0);
        QCOMPARE(weekly.activeV, std::optional<qint64>(2));
        QCOMPARE(weekly.latestV, std::optional<qint64>(3));
        QCOMPARE(weekly.versions.size(), 3);
        QVERIFY(weekly.versions.at(1).active);
        QVERIFY(weekly.versions.at(2).tampered);
        QCOMPARE(weekly.statusLine(), QStringLiteral("On, version 2"));
        // The total in the text is the sum of reviews done and runs still gated. With 1 done and 3
        // in total, 2 are left.
        QCOMPARE(weekly.gateLine(), QStringLiteral("Every run waits for you until 3 runs look right (1 of 3 so far)."));
        // Version 2 is on, so the three versions cover three cases: 1 is older and can be gone
        // back to, 2 is already on, and 3 is tampered with. The last two get an empty title,
        // meaning there is no action to offer.
        QCOMPARE(weekly.versionActionTitle(weekly.versions.at(0)), QStringLiteral("Go back to version 1"));
        QCOMPARE(weekly.versionActionTitle(weekly.versions.at(1)), QString());
        QCOMPARE(weekly.versionActionTitle(weekly.versions.at(2)), QString());
        QCOMPARE(weekly.runs.size(), 3);
        QCOMPARE(weekly.runs.at(0).line(), QStringLiteral("Dry run, 2025-03-03: running now"));
        QCOMPARE(weekly.runs.at(1).line(), QStringLiteral("Run, 2025-03-02: Drafted the summary for Monday."));
        QCOMPARE(weekly.runs.at(1).staged.first().label(),
                 QStringLiteral("Weekly summary to the team: waiting for your tap"));
        QCOMPARE(weekly.runs.at(2).staged.first().label(), QStringLiteral("email: sent"));
        QCOMPARE(weekly.needsReview.size(), 1);
        // The run awaiting review also appears in the run list. The two are compared by value, so
        // all that matters is that both copies decode to equal content.
        QCOMPARE(weekly.needsReview.first(), weekly.runs.at(1));

        const Skill &chaser = payload.skills.at(1);
        QCOMPARE(chaser.statusLine(), QStringLiteral("Draft. Does nothing until you turn it on."));
        // A draft has no gate line even though gatedLeft is 3, because the gate text belongs to
        // skills that are on.
        QCOMPARE(chaser.gateLine(), QString());
        QCOMPARE(chaser.gatedLeft, 3);
        QCOMPARE(chaser.versionActionTitle(chaser.versions.first()), QStringLiteral("Turn on version 1"));
        QCOMPARE(chaser.turnBackOnTitle(), QString());
    }

    void skillsOdd()
    {
        const auto payload
            = decodeFixture<TaughtSkillsPayload>(QStringLiteral("taught-skills-odd.json"), QStringLiteral("learning"));
        QVERIFY(!payload.on);
        QCOMPARE(payload.gatedRuns, 3); // "5" is text, not a number
        QCOMPARE(payload.skills.size(), 2); // the string is dropped

        const Skill &odd = payload.skills.at(0);
        QCOMPARE(odd.slug, QStringLiteral("12"));
        QCOMPARE(odd.title, QString());
        QCOMPARE(odd.activeV, std::optional<qint64>(2));
        // An absent version stays an empty optional and does not become 0, so "no version" remains
        // distinct from a version numbered 0.
        QCOMPARE(odd.latestV, std::optional<qint64>());
        QCOMPARE(odd.gatedLeft, 3);
        QCOMPARE(odd.okReviews, 1);
        QCOMPARE(odd.versions.size(), 2); // "v3" dropped
        QCOMPARE(odd.versions.at(0).v, 2);
        QVERIFY(!odd.versions.at(0).active); // "true" is text
        QVERIFY(!odd.versions.at(0).tampered); // 1 is a number
        // A negative count is kept as it came; decoding does not clamp it to 0.
        QCOMPARE(odd.versions.at(0).okReviews, -2);
        // Unlike activeV, a version's own number is not optional, so unusable input falls back to
        // 0 while the version stays in the list.
        QCOMPARE(odd.versions.at(1).v, 0); // "4" is text
        QCOMPARE(odd.runs.size(), 1);
        QCOMPARE(odd.runs.first().steps, QStringList({"Read mail", "Sent"}));
        QCOMPARE(odd.runs.first().staged.size(), 1);
        QCOMPARE(odd.runs.first().staged.first().label(), QStringLiteral("A draft: replaced"));
        QVERIFY(!odd.runs.first().gated);
        QVERIFY(!odd.runs.first().expired);
        QVERIFY(odd.needsReview.isEmpty()); // an object, not a list

        const Skill &bare = payload.skills.at(1);
        QCOMPARE(bare, Skill{});
        // Comparing with Skill{} alone would still pass if the defaults changed, so the lines from
        // here on pin the defaults themselves. An empty state reads as "Off".
        QCOMPARE(bare.statusLine(), QStringLiteral("Off"));
        QCOMPARE(bare.activeV, std::optional<qint64>());
        QCOMPARE(bare.gatedLeft, 3);
        QCOMPARE(bare.okReviews, 0);
    }

    void skillsEmpty()
    {
        const auto payload = decoded<TaughtSkillsPayload>("{}");
        QVERIFY(!payload.on);
        QCOMPARE(payload.gatedRuns, 3);
        QVERIFY(payload.skills.isEmpty());
        // Uses 4.0 because it differs from the default 3: the result 4 proves that the value was
        // read and that a whole number written with a decimal point is accepted.
        QCOMPARE(decoded<TaughtSkillsPayload>(R"({"gatedRuns":4.0})").gatedRuns, 4);
        QVERIFY(!TaughtSkillsPayload::decode(jsonOf("null")));
    }

    void statusAndGate_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<std::optional<qint64>>("activeV");
        QTest::addColumn<qint64>("okReviews");
        QTest::addColumn<qint64>("gatedLeft");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("gate");
        // Named optionals give the rows the exact column type; streaming a bare 2 would supply an
        // int.
        const std::optional<qint64> two = 2;
        const std::optional<qint64> none;
        // The gate total is okReviews plus gatedLeft: 1 + 2 gives "3 runs" and "1 of 3". In the
        // "gate of one" row, 0 + 1 gives the singular "1 run looks right".
        QTest::newRow("active") << "active" << two << qint64(1) << qint64(2) << "On, version 2"
                                << "Every run waits for you until 3 runs look right (1 of 3 so far).";
        // With no version named, the status line prints 0 instead of leaving the number out.
        QTest::newRow("active, no version") << "active" << none << qint64(0) << qint64(3) << "On, version 0"
                                            << "Every run waits for you until 3 runs look right (0 of 3 so far).";
        // A gatedLeft of 0 switches to the second wording, which reports the number of reviews and
        // no longer a target.
        QTest::newRow("gate passed") << "active" << two << qint64(5) << qint64(0) << "On, version 2"
                                     << "Reviewed 5 times. Its drafts still wait for your tap.";
        QTest::newRow("reviewed once") << "active" << two << qint64(1) << qint64(0) << "On, version 2"
                                       << "Reviewed 1 time. Its drafts still wait for your tap.";
        QTest::newRow("gate of one") << "active" << two << qint64(0) << qint64(1) << "On, version 2"
                                     << "Every run waits for you until 1 run looks right (0 of 1 so far).";
        QTest::newRow("draft") << "draft" << none << qint64(0) << qint64(3)
                               << "Draft. Does nothing until you turn it on." << QString();
        QTest::newRow("off") << "off" << two << qint64(4) << qint64(0) << "Off" << QString();
        // State names are case-sensitive. "Active" matches neither "active" nor "draft", so the
        // skill reads as off and has no gate line.
        QTest::newRow("capital") << "Active" << two << qint64(0) << qint64(3) << "Off" << QString();
    }
    void statusAndGate()
    {
        QFETCH(QString, state);
        QFETCH(std::optional<qint64>, activeV);
        QFETCH(qint64, okReviews);
        QFETCH(qint64, gatedLeft);
        QFETCH(QString, status);
        QFETCH(QString, gate);
        Skill skill;
        skill.state = state;
        skill.activeV = activeV;
        skill.okReviews = okReviews;
        skill.gatedLeft = gatedLeft;
        QCOMPARE(skill.statusLine(), status);
        QCOMPARE(skill.gateLine(), gate);
    }

    void versionAction_data()
    {
        QTest::addColumn<std::optional<qint64>>("activeV");
        QTest::addColumn<qint64>("v");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("tampered");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("behind");
        QTest::addColumn<QString>("via");
        const std::optional<qint64> three = 3;
        const std::optional<qint64> none;
        // With version 3 on, version 1 is behind because 1 < 3. That gives "Go back" as the title
        // and "revert" as the via value; version 4 in the next row gives "Switch to" and
        // "skills-page".
        QTest::newRow("older") << three << qint64(1) << false << false << "Go back to version 1" << true << "revert";
        QTest::newRow("newer") << three << qint64(4) << false << false << "Switch to version 4" << false
                               << "skills-page";
        QTest::newRow("the active one") << three << qint64(3) << true << false << QString() << false << "skills-page";
        // The skill names 3 as on even though the version's own flag is not set:
        // there is nothing to go back to.
        QTest::newRow("named active, flag unset")
            << three << qint64(3) << false << false << QString() << false << "skills-page";
        QTest::newRow("tampered") << three << qint64(4) << false << true << QString() << false << "skills-page";
        // Tampering removes the title but does not affect isBehind, which still compares the
        // numbers: 2 < 3 is behind. Code that offers the action must therefore go by the title and
        // not by isBehind.
        QTest::newRow("tampered older") << three << qint64(2) << false << true << QString() << true << "revert";
        // With nothing on there is nothing to be behind, so even version 1 is a plain "Turn on".
        QTest::newRow("none on") << none << qint64(1) << false << false << "Turn on version 1" << false
                                 << "skills-page";
    }
    void versionAction()
    {
        QFETCH(std::optional<qint64>, activeV);
        QFETCH(qint64, v);
        QFETCH(bool, active);
        QFETCH(bool, tampered);
        QFETCH(QString, title);
        QFETCH(bool, behind);
        QFETCH(QString, via);
        Skill skill;
        skill.slug = QStringLiteral("weekly");
        skill.state = QStringLiteral("active");
        skill.activeV = activeV;
        const Version ver = version(v, active, tampered);
        QCOMPARE(skill.versionActionTitle(ver), title);
        QCOMPARE(skill.isBehind(ver), behind);
        // The result of isBehind is passed on as the last argument, which is what selects the via
        // value. Only that entry is checked here; requestsAndBodies compares the whole body.
        const auto body
            = TaughtSkillsPayload::activateBody(skill.slug, ver.v, QStringLiteral("h"), skill.isBehind(ver));
        QCOMPARE(body.value(QStringLiteral("via")), JSONValue(via));
    }

    void turnBackOn_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<std::optional<qint64>>("activeV");
        QTest::addColumn<bool>("namedTampered");
        QTest::addColumn<QString>("title");
        const std::optional<qint64> two = 2;
        QTest::newRow("off with version") << "off" << two << false << "Turn back on (version 2)";
        QTest::newRow("off, version tampered") << "off" << two << true << QString();
        // The optional is spelled out with its type so that it matches the column.
        QTest::newRow("off without version") << "off" << std::optional<qint64>() << false << QString();
        QTest::newRow("draft") << "draft" << two << false << QString();
        QTest::newRow("active") << "active" << two << false << QString();
    }
    void turnBackOn()
    {
        QFETCH(QString, state);
        QFETCH(std::optional<qint64>, activeV);
        QFETCH(bool, namedTampered);
        QFETCH(QString, title);
        Skill skill;
        skill.state = state;
        skill.activeV = activeV;
        // Version 1 is intact in each row, and only version 2, the one activeV can name, takes the
        // tampered flag. An empty title in the tampered row thus comes from the named version.
        skill.versions = {version(1, false, false), version(2, false, namedTampered)};
        QCOMPARE(skill.turnBackOnTitle(), title);
        // A version the list does not hold cannot be judged: the button stays.
        skill.versions = {version(1, false, true)};
        // Version 2 is now missing and version 1 is the tampered one, so a flag on some other
        // version must not hide the button. In the "off, version tampered" row the title was empty
        // above and is present here. It stays empty for a state other than "off" or when no
        // version is named.
        QCOMPARE(skill.turnBackOnTitle().isEmpty(), state != QLatin1String("off") || !activeV);
    }

    void runLine_data()
    {
        QTest::addColumn<QByteArray>("run");
        QTest::addColumn<QString>("line");
        // A run with no "finished" value counts as still running. The line shows just the date
        // part of the start time, 2025-03-03 out of 2025-03-03T09:00:00Z.
        QTest::newRow("dry, running") << QByteArray(R"({"mode":"dry","started":"2025-03-03T09:00:00Z"})")
                                      << "Dry run, 2025-03-03: running now";
        // "expired" takes precedence over the running text when "finished" is missing.
        QTest::newRow("expired") << QByteArray(R"({"started":"2025-03-03T09:00:00Z","expired":true})")
                                 << "Run, 2025-03-03: did not finish";
        QTest::newRow("stopped, no summary")
            << QByteArray(R"({"started":"2025-03-03T09:00:00Z","finished":"2025-03-03T09:01:00Z","outcome":"stopped"})")
            << "Run, 2025-03-03, stopped: no summary";
        // The "finished" value here is "x", which is no time at all: its presence is enough to
        // mark the run as ended.
        QTest::newRow("failed") << QByteArray(
            R"({"started":"2025-03-03T09:00:00Z","finished":"x","outcome":"failed","summary":"Mail was down."})")
                                << "Run, 2025-03-03, failed: Mail was down.";
        // "DRY" in capitals is not a dry run, and an outcome other than "stopped" or "failed" adds
        // nothing after the date.
        QTest::newRow("finished, other outcome")
            << QByteArray(R"({"mode":"DRY","started":"2025-03-03","finished":"x","outcome":"ok","summary":"Done."})")
            << "Run, 2025-03-03: Done.";
        // A start value that is not a timestamp is shown whole.
        QTest::newRow("short start") << QByteArray(R"({"started":"today"})") << "Run, today: running now";
    }
    void runLine()
    {
        QFETCH(QByteArray, run);
        QFETCH(QString, line);
        // The run goes through decoded, so a row covers both the reading of the JSON and the
        // wording of the line.
        QCOMPARE(decoded<Run>(run).line(), line);
    }

    void stagedLabel_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::newRow("staged") << "Reply to Ana"
                                << "email"
                                << "staged"
                                << "Reply to Ana: waiting for your tap";
        QTest::newRow("awaiting") << "Reply to Ana"
                                  << "email"
                                  << "awaiting"
                                  << "Reply to Ana: waiting for your tap";
        // The name in a label is the summary if there is one, then the type, then "A draft". This
        // row has no summary and falls back to "email"; the next has neither.
        QTest::newRow("cancelled") << ""
                                   << "email"
                                   << "cancelled"
                                   << "email: cancelled";
        QTest::newRow("sent") << ""
                              << ""
                              << "sent"
                              << "A draft: sent";
        QTest::newRow("superseded") << ""
                                    << ""
                                    << "superseded"
                                    << "A draft: replaced";
        QTest::newRow("expired") << "x"
                                 << ""
                                 << "expired"
                                 << "x: expired";
        QTest::newRow("failed") << "x"
                                << ""
                                << "failed"
                                << "x: failed to send";
        QTest::newRow("gone") << "x"
                              << ""
                              << "gone"
                              << "x: no longer listed";
        // A status without a wording of its own is shown as it came, so a new status stays visible
        // to the user. An empty one becomes "unknown", as the next row shows.
        QTest::newRow("unlisted") << "x"
                                  << ""
                                  << "queued"
                                  << "x: queued";
        QTest::newRow("empty status") << "x"
                                      << ""
                                      << ""
                                      << "x: unknown";
    }
    void stagedLabel()
    {
        QFETCH(QString, summary);
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, label);
        // The braces fill the fields by position, with type before summary, while the table lists
        // summary first. Since both are strings, swapping them would compile and yield wrong
        // labels. The outer parentheses keep the commas from splitting the macro's arguments.
        QCOMPARE((Staged{QStringLiteral("d-1"), type, summary, status}).label(), label);
    }

    void requestsAndBodies()
    {
        Skill skill;
        skill.slug = QStringLiteral("weekly-summary");
        skill.title = QStringLiteral("Weekly summary");
        // The request names the skill by its title in quotes and its slug in brackets.
        QCOMPARE(skill.runRequest(), QStringLiteral("Run my skill \"Weekly summary\" (weekly-summary)."));
        QCOMPARE(
            skill.dryRunRequest(),
            QStringLiteral(
                "Do a dry run of my skill \"Weekly summary\" (weekly-summary): show me exactly what it would do."));

        // These checks compare serialized bytes, so they fix the compact form, the alphabetical
        // key order and "v" being a number and not text.
        QCOMPARE(JSONValue(TaughtSkillsPayload::activateBody(skill.slug, 2, QStringLiteral("a47f11"), true)).toJson(),
                 QByteArray(R"({"action":"activate","hash":"a47f11","slug":"weekly-summary","v":2,"via":"revert"})"));
        QCOMPARE(JSONValue(TaughtSkillsPayload::toggleBody(skill.slug, true)).toJson(),
                 QByteArray(R"({"action":"enable","slug":"weekly-summary"})"));
        QCOMPARE(JSONValue(TaughtSkillsPayload::toggleBody(skill.slug, false)).toJson(),
                 QByteArray(R"({"action":"disable","slug":"weekly-summary"})"));
        // A negative review is sent as the word "not" and a positive one as "ok", not as booleans.
        QCOMPARE(JSONValue(TaughtSkillsPayload::reviewBody(QStringLiteral("run-4"), false)).toJson(),
                 QByteArray(R"({"action":"review","run":"run-4","verdict":"not"})"));
        QCOMPARE(TaughtSkillsPayload::reviewBody(QStringLiteral("run-4"), true).value(QStringLiteral("verdict")),
                 JSONValue("ok"));
    }

    // ---- page texts that carry the service's counts

    void counts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("introTimes");
        QTest::addColumn<QString>("skillsEnd");
        // The waiting note and the gate clause spell small counts as words, while the intro uses
        // digits: "three times" against "3 times".
        QTest::newRow("three") << qint64(3) << "The same correction, three times. Nothing changes until you say so."
                               << "the same way 3 times, "
                               << ", and every run waits for you until three look right.";
        QTest::newRow("five") << qint64(5) << "The same correction, five times. Nothing changes until you say so."
                              << "the same way 5 times, "
                              << ", and every run waits for you until five look right.";
        // One needs its own forms throughout: "once" for the number of times, and the singular
        // verb in "one looks right".
        QTest::newRow("one") << qint64(1) << "The same correction, once. Nothing changes until you say so."
                             << "the same way once, "
                             << ", and every run waits for you until one looks right.";
        // Twelve is printed in digits in all three texts, so the words stop somewhere between five
        // and twelve.
        QTest::newRow("twelve") << qint64(12) << "The same correction, 12 times. Nothing changes until you say so."
                                << "the same way 12 times, "
                                << ", and every run waits for you until 12 look right.";
        // A count of 0 drops the gate clause altogether, and the skills text then ends after the
        // sentence before it.
        QTest::newRow("no gate") << qint64(0) << "The same correction, 0 times. Nothing changes until you say so."
                                 << "the same way 0 times, "
                                 << "Nothing runs until you turn a version on.";
    }
    void counts()
    {
        QFETCH(qint64, count);
        QFETCH(QString, waiting);
        QFETCH(QString, introTimes);
        QFETCH(QString, skillsEnd);
        const QString name = QStringLiteral("Juniper");
        QCOMPARE(LearningCopy::rulesWaitingNote(count), waiting);
        const QString intro = LearningCopy::rulesIntro(count, name);
        // introTimes ends in a comma and a space because the name follows it directly. QVERIFY2
        // prints the text that was produced, which a bare startsWith check would not show on
        // failure.
        QVERIFY2(
            intro.startsWith(QStringLiteral("When you fix a draft ") + introTimes + name + QStringLiteral(" asks")),
            qPrintable(intro));
        // This note takes the count in digits in every row, so five gives "Fewer than 5
        // corrections so far."
        QCOMPARE(LearningCopy::rulesLearningNote(count),
                 QStringLiteral("Fewer than %1 corrections so far.").arg(count));
        const QString skills = LearningCopy::skillsIntro(QStringLiteral("your Zurur iv Adoze"), count);
        QVERIFY2(
            skills.startsWith(QStringLiteral("Say \"learn how I do ...\" and walk your Zurur iv Adoze through it.")),
            qPrintable(skills));
        QVERIFY2(skills.endsWith(skillsEnd), qPrintable(skills));
    }

    void rulesIntroText()
    {
        // The counts test looks at just the start and end of these two texts; comparing them in
        // full here also covers the sentences in between.
        QCOMPARE(
            LearningCopy::rulesIntro(3, QStringLiteral("Your Zurur iv Adoze")),
            QStringLiteral("When you fix a draft the same way 3 times, Your Zurur iv Adoze asks whether to make it "
                           "a rule. Only your yes turns one on, and you can turn any of them off here."));
        QCOMPARE(
            LearningCopy::skillsIntro(QStringLiteral("Juniper"), 3),
            QStringLiteral("Say \"learn how I do ...\" and walk Juniper through it. Each lesson becomes a draft you "
                           "can read here. Nothing runs until you turn a version on, and every run waits for you "
                           "until three look right."));
    }
};

// A class with Q_OBJECT that is declared in a .cpp file needs its moc file included after the
// class, in that same file. Without the include below, the meta-object code would be missing at
// link time.
VEZARU_TEST_MAIN(TestLearning)
#include "tst_learning.moc"
