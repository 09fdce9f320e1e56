/*
 * Runs the connect, correction rule, taught skill and trust calls against a service held in the
 * test process, and checks both the decoded answers and the refusals. The harness is rebuilt
 * around every test, so the seeded records, clock, token and scripted replies start afresh and no
 * test depends on another. A test calls through the harness's client, waits with awaitTask, and
 * after a write reads the state again to see what changed. Failures are forced by scripting a
 * reply for one path, by changing the token, or by passing a null client.
 */
#include "StandinHarness.h"
#include "StandinSigner.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "learning/ConnectCalls.h"
#include "learning/LearningCalls.h"
#include "learning/Trust.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

// Keeps the payload's order, so the comparisons below check the order of the rules as well as
// which ones are there.
QStringList ruleIds(const QList<CorrectionRulesPayload::Rule> &rules)
{
    QStringList out;
    for (const auto &rule : rules)
        out.append(rule.id);
    return out;
}

} // namespace

// The connect-apps, rules, skills and trust calls against the in-process stand-in.
class TestLearningCalls : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

    // Asks the service again on each call, so a test must call it after a write to see the effect.
    // A failed load ends the whole test program through qFatal, because QVERIFY returns without a
    // value and cannot be used in a function that returns one.
    CorrectionRulesPayload rules()
    {
        auto payload = awaitTask(LearningCalls::correctionRules(h->api.get()));
        if (!payload)
            qFatal("rules did not load");
        return *payload;
    }

    // Works like rules(): a new read each time, with qFatal on failure. The payload comes back by
    // value, so take a copy of a skill from the temporary, or keep the payload in a variable
    // before holding a reference into it.
    TaughtSkillsPayload skills()
    {
        auto payload = awaitTask(LearningCalls::taughtSkills(h->api.get()));
        if (!payload)
            qFatal("skills did not load");
        return *payload;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row. The clock starts at
    // a fixed noon UTC, which phrases such as "3 hours ago" in trustPage depend on. London is on
    // UTC in early March, so local time is 12:00 too.
    void init()
    {
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 3, 3), QTime(12, 0), Qt::UTC),
                                             QTimeZone("Europe/London"));
    }
    // Qt Test runs this after a failed or skipped test as well, so a wrong token or an unused
    // scripted reply cannot reach the next test.
    void cleanup() { h.reset(); }

    // ---- connections

    void seededConnections()
    {
        const auto read = awaitTask(ConnectCalls::connections(h->api.get()));
        QVERIFY(read);
        QCOMPARE(read->states.value(QStringLiteral("google")),
                 ConnectState::connected(QStringLiteral("ada@vezaru.example")));
        QCOMPARE(read->states.value(QStringLiteral("linkedin")), ConnectState::pending());
        QCOMPARE(read->connectable,
                 std::optional<QStringList>(QStringList({"google", "linkedin", "bluesky", "granola"})));
        // The pending linkedin entry does not count; google is the one connected app.
        QCOMPARE(ConnectApps::connectedCount(read->states), 1);
    }

    // Asking for a link is enough to make the app pending. It becomes connected once the harness
    // clock has moved on, so the test needs no browser and no real waiting.
    void connectFinishesAfterTheBrowser()
    {
        const auto link = awaitTask(ConnectCalls::connectLink(h->api.get(), QStringLiteral("bluesky")));
        // There are two layers to check: ok() says the call went through, and the value inside is
        // itself optional. connectRefusals shows a call that succeeds without offering a link.
        QVERIFY(link.ok());
        QVERIFY(link.value());
        QCOMPARE(link.value()->scheme(), QStringLiteral("https"));
        QCOMPARE(link.value()->host(), ConnectApps::serviceHost());
        QCOMPARE(link.value()->path(), QStringLiteral("/connect/bluesky"));

        auto read = awaitTask(ConnectCalls::connections(h->api.get()));
        QVERIFY(read);
        QCOMPARE(read->states.value(QStringLiteral("bluesky")), ConnectState::pending());
        // Picks the tile by position, so a change in the order of the tiles would point this check
        // at another app.
        const ConnectTile &bluesky = ConnectApps::tiles().at(2);
        QCOMPARE(ConnectApps::state(bluesky, read->states, QStringLiteral("bluesky")), ConnectState::pending());

        h->clock->advance(8);
        // The earlier read is a snapshot and does not follow the clock, so the states have to be
        // fetched again.
        read = awaitTask(ConnectCalls::connections(h->api.get()));
        QVERIFY(read);
        QVERIFY(read->states.value(QStringLiteral("bluesky")).isConnected());
        // The seeded google connection plus bluesky makes 2.
        QCOMPARE(ConnectApps::connectedCount(read->states), 2);
    }

    // Tells two bad outcomes apart: a refusal is a failure that carries a message, while an
    // unusable link is a successful call with an empty value.
    void connectRefusals()
    {
        // The service's own sentence comes back as the failure.
        auto refused = awaitTask(ConnectCalls::connectLink(h->api.get(), QStringLiteral("slack")));
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error().message(), QStringLiteral("That app cannot be connected yet."));

        // A link on another host, or not https, is never offered for opening.
        const QString path = QStringLiteral("/api/dash/connect-link");
        // The third body has no url at all and ends the same way as the two bad links. Each reply
        // is scripted just before the call that uses it.
        for (const QByteArray &body :
             {QByteArray("{\"ok\":true,\"url\":\"https://evil.example/connect\"}"),
              QByteArray("{\"ok\":true,\"url\":\"http://vezaru.example/connect\"}"), QByteArray(R"({"ok":true})")}) {
            h->server->scriptReply(path, 200, body);
            const auto odd = awaitTask(ConnectCalls::connectLink(h->api.get(), QStringLiteral("google")));
            QVERIFY(odd.ok());
            QVERIFY(!odd.value());
        }

        // A null client gives an ordinary failed result from both calls, so a caller can await
        // them without checking the client first.
        QVERIFY(!awaitTask(ConnectCalls::connectLink(nullptr, QStringLiteral("google"))).ok());
        QVERIFY(!awaitTask(ConnectCalls::connections(nullptr)));
    }

    // A server error, a 200 whose body is not JSON and a rejected token all end as the same empty
    // result, so callers cannot tell them apart from it.
    void connectionsFailQuietly()
    {
        h->server->scriptReply(QStringLiteral("/api/dash/connections"), 503, "{}");
        QVERIFY(!awaitTask(ConnectCalls::connections(h->api.get())));
        h->server->scriptReply(QStringLiteral("/api/dash/connections"), 200, "not json");
        QVERIFY(!awaitTask(ConnectCalls::connections(h->api.get())));
        // The token stays wrong for the rest of the test, so this case comes last. Both scripted
        // replies are used up by now, which leaves the token as the cause of the failure.
        h->token = QStringLiteral("wrong");
        QVERIFY(!awaitTask(ConnectCalls::connections(h->api.get())));
    }

    // ---- correction rules

    void seededRules()
    {
        const auto payload = rules();
        QVERIFY(payload.on);
        QCOMPARE(payload.offerAt, 3);
        QCOMPARE(ruleIds(payload.active()), QStringList{"cr-signoff01"});
        QCOMPARE(ruleIds(payload.candidates()), QStringList{"cr-mornings2"});
        QCOMPARE(ruleIds(payload.learning()), QStringList{"cr-shortli03"});
        QCOMPARE(ruleIds(payload.retired()), QStringList{"cr-copysam04"});
        // The seeded retired rule is a suspended one. A rule turned off through setCorrectionRule
        // is retired without being suspended, as ruleDecisions shows.
        QVERIFY(payload.retired().first().isSuspended());
        // The candidate's count equals the offerAt of 3 checked above.
        QCOMPARE(payload.candidates().first().signalCount, 3);
    }

    // Covers three moves: a candidate turned on, an active rule turned off, and a suspended rule
    // turned on again. One read afterwards checks them together, so the expected lists are the sum
    // of all three.
    void ruleDecisions()
    {
        QVERIFY(awaitTask(LearningCalls::setCorrectionRule(h->api.get(), QStringLiteral("cr-mornings2"), true)));
        QVERIFY(awaitTask(LearningCalls::setCorrectionRule(h->api.get(), QStringLiteral("cr-signoff01"), false)));
        QVERIFY(awaitTask(LearningCalls::setCorrectionRule(h->api.get(), QStringLiteral("cr-copysam04"), true)));
        const auto payload = rules();
        QCOMPARE(ruleIds(payload.active()), QStringList({"cr-mornings2", "cr-copysam04"}));
        QCOMPARE(ruleIds(payload.retired()), QStringList{"cr-signoff01"});
        QVERIFY(!payload.retired().first().isSuspended());
        // The first active rule is cr-mornings2, which was a candidate until now, so turning it on
        // must have left a time of activation.
        QVERIFY(!payload.active().first().activatedAt.isEmpty());
    }

    // Counts the POSTs that reach the service, because a false result alone does not show whether
    // the service refused or the request was never sent.
    void ruleRefusals()
    {
        const QString path = QStringLiteral("/api/dash/correction-rule");
        // Still learning: the service refuses to turn it on.
        QVERIFY(!awaitTask(LearningCalls::setCorrectionRule(h->api.get(), QStringLiteral("cr-shortli03"), true)));
        QVERIFY(!awaitTask(LearningCalls::setCorrectionRule(h->api.get(), QStringLiteral("cr-nothere"), false)));
        QCOMPARE(h->requests("POST", path), 2);
        // Nothing is sent for an empty id, nor without a client.
        QVERIFY(!awaitTask(LearningCalls::setCorrectionRule(h->api.get(), QString(), true)));
        QVERIFY(!awaitTask(LearningCalls::setCorrectionRule(nullptr, QStringLiteral("cr-mornings2"), true)));
        // Still the 2 from the refused calls above, so neither the empty id nor the null client
        // caused a request.
        QCOMPARE(h->requests("POST", path), 2);
        // The refused request must also leave the rule in the group it was in.
        QCOMPARE(ruleIds(rules().learning()), QStringList{"cr-shortli03"});
    }

    // ---- taught skills

    void seededSkill()
    {
        const auto payload = skills();
        QVERIFY(payload.on);
        QCOMPARE(payload.gatedRuns, 3);
        QCOMPARE(payload.skills.size(), 1);
        const auto &skill = payload.skills.first();
        QCOMPARE(skill.versions.size(), 2);
        QCOMPARE(skill.statusLine(), QStringLiteral("On, version 2"));
        // The gate needs 3 good runs and 1 has been approved, so 2 are still to come.
        // reviewThenSwitchVersions carries on from these numbers.
        QCOMPARE(skill.gateLine(), QStringLiteral("Every run waits for you until 3 runs look right (1 of 3 so far)."));
        QCOMPARE(skill.versionActionTitle(skill.versions.at(0)), QStringLiteral("Go back to version 1"));
        // Version 2 is the one in use, so there is nothing to switch to and the title is empty.
        QCOMPARE(skill.versionActionTitle(skill.versions.at(1)), QString());
        QCOMPARE(skill.needsReview.size(), 1);
        QVERIFY(skill.runs.at(0).gated);
        // left(10) keeps the first ten characters of the start time, the length of a date written
        // as yyyy-MM-dd.
        QCOMPARE(skill.runs.at(2).line(),
                 QStringLiteral("Run, %1: did not finish").arg(skill.runs.at(2).started.left(10)));
    }

    // The steps build on each other. One good review takes okReviews from 1 to 2 and leaves 1
    // gated run; going back to version 1 then starts the gate again at 3. The skill is a copy, so
    // it is read again after each write that succeeds.
    void reviewThenSwitchVersions()
    {
        auto skill = skills().skills.first();
        const QString run = skill.needsReview.first().run;
        QVERIFY(awaitTask(LearningCalls::setTaughtSkill(h->api.get(), TaughtSkillsPayload::reviewBody(run, true))));
        skill = skills().skills.first();
        QVERIFY(skill.needsReview.isEmpty());
        QCOMPARE(skill.okReviews, 2);
        QCOMPARE(skill.gatedLeft, 1);
        QCOMPARE(skill.runs.first().review, QStringLiteral("ok"));
        // The same run is not waiting any more.
        QVERIFY(!awaitTask(LearningCalls::setTaughtSkill(h->api.get(), TaughtSkillsPayload::reviewBody(run, false))));

        const auto older = skill.versions.first();
        // isBehind tells the body whether the chosen version is older than the one in use. Version
        // 1 is behind version 2, so the body says "revert". The hash must belong to that version,
        // or the service refuses, as skillRefusals shows.
        const auto body = TaughtSkillsPayload::activateBody(skill.slug, older.v, older.hash, skill.isBehind(older));
        QCOMPARE(body.value(QStringLiteral("via")), JSONValue("revert"));
        QVERIFY(awaitTask(LearningCalls::setTaughtSkill(h->api.get(), body)));
        skill = skills().skills.first();
        QCOMPARE(skill.activeV, std::optional<qint64>(1));
        QVERIFY(skill.versions.first().active);
        QVERIFY(!skill.versions.last().active);
        QCOMPARE(skill.gatedLeft, 3); // a new gate for the version now on
        // Version 2 is now ahead of the active one, so its title says "Switch to" where an older
        // version gets "Go back to".
        QCOMPARE(skill.versionActionTitle(skill.versions.last()), QStringLiteral("Switch to version 2"));
    }

    // The toggle body names the skill and no version. The version in use survives being off, which
    // is why the title can still offer version 2.
    void turnOffAndBackOn()
    {
        const QString slug = skills().skills.first().slug;
        QVERIFY(awaitTask(LearningCalls::setTaughtSkill(h->api.get(), TaughtSkillsPayload::toggleBody(slug, false))));
        auto skill = skills().skills.first();
        QCOMPARE(skill.statusLine(), QStringLiteral("Off"));
        QCOMPARE(skill.turnBackOnTitle(), QStringLiteral("Turn back on (version 2)"));
        QVERIFY(awaitTask(LearningCalls::setTaughtSkill(h->api.get(), TaughtSkillsPayload::toggleBody(slug, true))));
        QCOMPARE(skills().skills.first().state, QStringLiteral("active"));
    }

    // Each request has one thing wrong: a hash that does not match, a version 9 that the skill
    // does not have, an unknown slug, and no client.
    void skillRefusals()
    {
        const auto skill = skills().skills.first();
        const auto v1 = skill.versions.first();
        QVERIFY(!awaitTask(LearningCalls::setTaughtSkill(
            h->api.get(), TaughtSkillsPayload::activateBody(skill.slug, v1.v, QStringLiteral("not-the-hash"), true))));
        QVERIFY(!awaitTask(LearningCalls::setTaughtSkill(
            h->api.get(), TaughtSkillsPayload::activateBody(skill.slug, 9, v1.hash, false))));
        QVERIFY(!awaitTask(LearningCalls::setTaughtSkill(
            h->api.get(), TaughtSkillsPayload::toggleBody(QStringLiteral("no-such-skill"), false))));
        QVERIFY(!awaitTask(LearningCalls::setTaughtSkill(nullptr, TaughtSkillsPayload::toggleBody(skill.slug, false))));
        // Compares the whole skill with the copy taken at the start, so a refused request that
        // changed any compared field would show up here.
        QCOMPARE(skills().skills.first(), skill);
    }

    // ---- trust

    void trustPage()
    {
        const auto trust = awaitTask(LearningCalls::trust(h->api.get()));
        QVERIFY(trust);
        QVERIFY(trust->armed);
        QCOMPARE(trust->claims.size(), 3);
        // Takes the time from the harness clock, not the real one, so the age stays at 3 hours.
        // The line does not begin with "All" because 11 of 12 passed.
        QCOMPARE(Trust::checkedLine(*trust, h->clock->now()),
                 QStringLiteral("12 pinned tests ran on the live system 3 hours ago. 11 passed."));
        QCOMPARE(Trust::watchdogLine(trust->sentry),
                 QStringLiteral("Checks every 30 minutes. No open alert, and your assistant matches the fingerprint "
                                "recorded at the last update."));
        QCOMPARE(Trust::containerLine(trust->claims.first().live),
                 QStringLiteral("Running. It can write to 2 places, all inside your own folder."));
        QVERIFY(!trust->claims.at(1).hasLive);
        QVERIFY(!trust->fingerprint.isEmpty());
    }

    void trustFailsQuietly()
    {
        const QString path = QStringLiteral("/api/dash/trust");
        h->server->scriptReply(path, 500, R"({"error":"down"})");
        QVERIFY(!awaitTask(LearningCalls::trust(h->api.get())));
        h->server->scriptReply(path, 200, R"({"ok":true})"); // no data
        QVERIFY(!awaitTask(LearningCalls::trust(h->api.get())));
        // Here data is present but is a list where an object is expected, which fails like missing
        // data.
        h->server->scriptReply(path, 200, R"({"ok":true,"data":[1]})");
        QVERIFY(!awaitTask(LearningCalls::trust(h->api.get())));
        QVERIFY(!awaitTask(LearningCalls::trust(nullptr)));
        // A scripted reply answers one request. All three are used up, so this call gets the
        // normal page again and shows that the failures left nothing behind.
        QVERIFY(awaitTask(LearningCalls::trust(h->api.get())));
    }

    // The expected counts come from the seeded entries: 5 fall in the 30 day record, and the 90
    // day one adds 2 more to make 7.
    void activityRecordKeepsItsBytes_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("entries");
        QTest::newRow("30 days") << 30 << 5;
        QTest::newRow("90 days") << 90 << 7;
    }
    // The record is signed, so its bytes must reach the caller unchanged. The test compares the
    // raw bodies first, then looks inside the record, then checks the signature.
    void activityRecordKeepsItsBytes()
    {
        QFETCH(int, days);
        QFETCH(int, entries);
        const auto record = awaitTask(LearningCalls::trustExport(h->api.get(), days));
        const auto key = awaitTask(LearningCalls::trustKey(h->api.get()));
        const auto trust = awaitTask(LearningCalls::trust(h->api.get()));
        // All three results are dereferenced below, so the test has to stop here if one is
        // missing.
        QVERIFY(record && key && trust);

        // Byte for byte what the service sent.
        QCOMPARE(*record, h->send("GET", QStringLiteral("/api/dash/") + Trust::exportPath(days)).body);
        QCOMPARE(*key, h->send("GET", QStringLiteral("/api/dash/trust-key")).body);
        QVERIFY(key->startsWith("-----BEGIN PUBLIC KEY-----"));

        // The payload is JSON held as a string inside the outer JSON, so it is parsed twice. The
        // signature covers the UTF-8 bytes of that string; writing the parsed object out again
        // could change spacing or key order and break the check.
        const QJsonObject file = QJsonDocument::fromJson(*record).object();
        const QByteArray payload = file.value(QLatin1String("payload")).toString().toUtf8();
        QCOMPARE(QJsonDocument::fromJson(payload).object().value(QLatin1String("entries")).toArray().size(), entries);
        QCOMPARE(file.value(QLatin1String("keyFingerprint")).toString(), trust->fingerprint);
        // Skips just the signature part; the comparisons above have already run for this row.
        if (!trust->exportSigned)
            QSKIP("the stand-in was built without a signing key");
        const QByteArray signature
            = QByteArray::fromBase64(file.value(QLatin1String("signature")).toString().toLatin1());
        QVERIFY(StandinSigner::verify(*key, payload, signature));
        // One changed byte no longer verifies.
        QByteArray changed = payload;
        // Replaces the middle byte with one that is sure to differ: an 'a' becomes 'b' and
        // anything else becomes 'a'.
        changed[changed.size() / 2] = changed[changed.size() / 2] == 'a' ? 'b' : 'a';
        QVERIFY(!StandinSigner::verify(*key, changed, signature));
    }

    void activityRecordRefusals()
    {
        // The path is scripted without the days query that exportPath adds, and the reply still
        // applies to the request.
        const QString path = QStringLiteral("/api/dash/trust-export");
        h->server->scriptReply(path, 503, "{}");
        QVERIFY(!awaitTask(LearningCalls::trustExport(h->api.get(), 30)));
        QVERIFY(!awaitTask(LearningCalls::trustExport(nullptr, 30)));
        h->token = QStringLiteral("wrong");
        QVERIFY(!awaitTask(LearningCalls::trustKey(h->api.get())));
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
// Without it the class's meta-object code is not built in and the program does not link.
VEZARU_TEST_MAIN(TestLearningCalls)
#include "tst_learningcalls.moc"
