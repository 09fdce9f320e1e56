// The taught-skills page against the stand-in: the seeded skill's card,
// turning the skill off and back on, going back to an older version,
// reviewing a run, refused changes, a failed load, handing work to the
// conversation, and every learning page at the largest text scale.
#include "LearningViewFixture.h"
#include "Shell/PageTable.h"
#include "TestMain.h"
#include "app/nav/AppState.h"
#include "app/conversation/ConversationArea.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {
// Drives the taught-skills page against scripted server answers and checks what a person would
// see. Apart from the sheet lookup, each test builds its own fixture, loads a page and finds items
// by object name. The usual path is a click, a check of the in-between label before any waiting,
// then a polled check (QTRY_) for the state the reply brings. Anything that changes the first
// answer, whether scriptReply or served, has to be set before load, because loading the page
// already asks for the data.
const QString skillSlug = QStringLiteral("weekly-summary");
// The same id names this run's review_ items before a verdict and its runLine_ item afterwards, so
// a test can follow the run from one list to the other.
const QString waitingRun = QStringLiteral("sr-20b7c1");
} // namespace

class TestSkillsPage : public QObject
{
    Q_OBJECT

    static QString named(const QString &prefix, const QString &key) { return prefix + key; }

private Q_SLOTS:
    // Qt drops these patterns when a test function ends, so they are set before each one and not
    // once for the class. A QML warning such as a broken binding then fails the test even if every
    // check in it passes.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    // The account page's row opens the taught-skills sheet: this page, not a placeholder.
    void theAccountSheetIsThisPage()
    {
        QCOMPARE(PageTable::sheetName(HomeSheet::Kind::Taught), QStringLiteral("TaughtSkillsPage"));
        // The name alone could match with no QML behind it, so the source has to be there too.
        QVERIFY(!PageTable::sheetSource(HomeSheet::Kind::Taught).isEmpty());
    }

    // Pins down the starting state the later tests move away from: on at version 2, one of three
    // runs judged right, and one run still waiting.
    void theSeededSkillShowsItsCard()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("TaughtSkillsPage"), qPrintable(v.harness->errors()));
        QVERIFY(v.text(QStringLiteral("skillsIntro"))
                    .startsWith(QStringLiteral("Say \"learn how I do...\" and walk Juniper through it.")));
        // The answer arrives after the page is up, so the card is polled for. The checks below
        // read at once, since the card and its details come from the same answer.
        QTRY_VERIFY(v.shows(named(QStringLiteral("skill_"), skillSlug)));
        QVERIFY(!v.shows(QStringLiteral("learningSpinner")));
        QCOMPARE(v.text(named(QStringLiteral("skillStatus_"), skillSlug)), QStringLiteral("On, version 2"));
        QCOMPARE(v.text(named(QStringLiteral("skillGate_"), skillSlug)),
                 QStringLiteral("Every run waits for you until 3 runs look right (1 of 3 so far)."));
        QVERIFY(v.shows(named(QStringLiteral("skillDry_"), skillSlug)));
        QVERIFY(v.shows(named(QStringLiteral("skillOff_"), skillSlug)));
        QVERIFY(!v.shows(named(QStringLiteral("reviewNothing_"), waitingRun)));
        // Versions newest first: the one on has no button and its jade outline.
        QQuickItem *newer = v.item(QStringLiteral("version_weekly-summary#2"));
        QQuickItem *older = v.item(QStringLiteral("version_weekly-summary#1"));
        QVERIFY(newer && older);
        // An item's own y is relative to its parent. Both rows are mapped to the scene so that the
        // two numbers can be compared.
        QVERIFY(newer->mapToScene({0, 0}).y() < older->mapToScene({0, 0}).y());
        QVERIFY(!v.shows(QStringLiteral("versionOn_weekly-summary#2")));
        QVERIFY(
            v.text(QStringLiteral("versionFacts_weekly-summary#2")).contains(QStringLiteral(" \u00B7 on now \u00B7 ")));
        // The wording depends on direction: with version 2 on, version 1 reads "Go back to"; with
        // version 1 on, version 2 reads "Switch to", as goingBackToAnOlderVersion checks.
        QCOMPARE(v.text(QStringLiteral("versionOn_weekly-summary#1")), QStringLiteral("Go back to version 1"));
        // The run waiting for review is not among the recent runs.
        QVERIFY(v.shows(named(QStringLiteral("review_"), waitingRun)));
        // Asks for the item itself and not for its visibility: the row must not exist, which is
        // stricter than being hidden.
        QVERIFY(!v.item(named(QStringLiteral("run_"), waitingRun)));
        QVERIFY(v.text(QStringLiteral("runLine_sr-1f03aa")).endsWith(QStringLiteral(" \u00B7 looked right")));
        // A run that did not finish ends with a colon and the outcome, where a judged run ends
        // with a dot and its verdict.
        QVERIFY(v.text(QStringLiteral("runLine_sr-0c9d54")).endsWith(QStringLiteral(": did not finish")));

        // Read and Hide the older version's text; the newer one keeps its own state.
        QVERIFY(!v.shows(QStringLiteral("versionText_weekly-summary#1")));
        QVERIFY(v.click(QStringLiteral("versionRead_weekly-summary#1")));
        QVERIFY(v.shows(QStringLiteral("versionText_weekly-summary#1")));
        // The button keeps its object name while its label changes, so the same click target
        // closes the text again further down.
        QCOMPARE(v.text(QStringLiteral("versionRead_weekly-summary#1")), QStringLiteral("Hide version 1"));
        QVERIFY(!v.shows(QStringLiteral("versionText_weekly-summary#2")));
        v.pictures(QStringLiteral("skills"));
        QVERIFY(v.click(QStringLiteral("versionRead_weekly-summary#1")));
        QVERIFY(!v.shows(QStringLiteral("versionText_weekly-summary#1")));
    }

    // Follows one skill through off and on again, and checks that the version it had survives the
    // round trip.
    void turningTheSkillOffAndBackOn()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("TaughtSkillsPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(named(QStringLiteral("skillOff_"), skillSlug)));
        QVERIFY(v.click(named(QStringLiteral("skillOff_"), skillSlug)));
        // Compared without waiting: the page has to show the change as part of the click. A polled
        // check could miss this label, because the reply replaces it.
        QCOMPARE(v.text(named(QStringLiteral("skillOff_"), skillSlug)), QStringLiteral("Turning off..."));
        // One change at a time: every other action waits, reading the text does not.
        QVERIFY(!v.click(named(QStringLiteral("skillOff_"), skillSlug)));
        QVERIFY(!v.click(QStringLiteral("versionOn_weekly-summary#1")));
        QVERIFY(!v.click(named(QStringLiteral("reviewOk_"), waitingRun)));
        QVERIFY(v.click(QStringLiteral("versionRead_weekly-summary#1")));
        QTRY_COMPARE(v.text(named(QStringLiteral("skillStatus_"), skillSlug)), QStringLiteral("Off"));
        // Changes go to the singular path, while the list is loaded from the plural one. A count
        // of 1 after four attempted changes or reads shows that the refused clicks sent nothing.
        QCOMPARE(countRequests(*v.f.server, QStringLiteral("/api/dash/taught-skill"), "POST"), 1);
        // A skill that is off has no runs to hold back, so the sentence about waiting runs goes
        // away.
        QVERIFY(!v.shows(named(QStringLiteral("skillGate_"), skillSlug)));
        // The label names the version that will come back, here 2, the one that was on before.
        QCOMPARE(v.text(named(QStringLiteral("skillOn_"), skillSlug)), QStringLiteral("Turn back on (version 2)"));
        // The button fades in after the state has changed. Waiting for it to be nearly opaque
        // keeps a half-faded button out of the picture.
        QTRY_VERIFY(v.item(named(QStringLiteral("skillOn_"), skillSlug))->opacity() > 0.9);
        v.pictures(QStringLiteral("skills-off"));

        QVERIFY(v.click(named(QStringLiteral("skillOn_"), skillSlug)));
        QCOMPARE(v.text(named(QStringLiteral("skillOn_"), skillSlug)), QStringLiteral("Turning on..."));
        QTRY_COMPARE(v.text(named(QStringLiteral("skillStatus_"), skillSlug)), QStringLiteral("On, version 2"));
        QVERIFY(!v.shows(named(QStringLiteral("skillOn_"), skillSlug)));
        QVERIFY(v.shows(named(QStringLiteral("skillOff_"), skillSlug)));
    }

    void goingBackToAnOlderVersion()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("TaughtSkillsPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("versionOn_weekly-summary#1")));
        QVERIFY(v.click(QStringLiteral("versionOn_weekly-summary#1")));
        QCOMPARE(v.text(QStringLiteral("versionOn_weekly-summary#1")), QStringLiteral("Turning on..."));
        // The controls are disabled as a group while the change is under way, and line up again
        // with the new state once the reply is in.
        QVERIFY(!v.item(named(QStringLiteral("skillControls_"), skillSlug))->isEnabled());
        QTRY_COMPARE(v.text(named(QStringLiteral("skillStatus_"), skillSlug)), QStringLiteral("On, version 1"));
        QCOMPARE(v.text(QStringLiteral("versionOn_weekly-summary#2")), QStringLiteral("Switch to version 2"));
        // Version 1 is now the one that is on, so its button disappears just as version 2's was
        // absent at the start.
        QVERIFY(!v.shows(QStringLiteral("versionOn_weekly-summary#1")));
        QVERIFY(v.item(named(QStringLiteral("skillControls_"), skillSlug))->isEnabled());
    }

    void reviewingARun()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("TaughtSkillsPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(named(QStringLiteral("reviewOk_"), waitingRun)));
        QVERIFY(v.click(named(QStringLiteral("reviewOk_"), waitingRun)));
        QCOMPARE(v.text(named(QStringLiteral("reviewOk_"), waitingRun)), QStringLiteral("Saving..."));
        // Just the pressed button reports progress. The other verdict keeps its label, yet the
        // next check shows it takes no click.
        QCOMPARE(v.text(named(QStringLiteral("reviewNot_"), waitingRun)), QStringLiteral("Not right"));
        QVERIFY(!v.click(named(QStringLiteral("reviewNot_"), waitingRun)));
        // Waits for the review item to be gone altogether, which marks the reply as handled; the
        // run line and the gate can then be read at once.
        QTRY_VERIFY(!v.item(named(QStringLiteral("review_"), waitingRun)));
        // The reviewed run joins the recent runs with its verdict, and the gate moves.
        QVERIFY(v.text(named(QStringLiteral("runLine_"), waitingRun)).endsWith(QStringLiteral(" \u00B7 looked right")));
        QCOMPARE(v.text(named(QStringLiteral("skillGate_"), skillSlug)),
                 QStringLiteral("Every run waits for you until 3 runs look right (2 of 3 so far)."));
        // The click on the other verdict while saving must not have sent a second change.
        QCOMPARE(countRequests(*v.f.server, QStringLiteral("/api/dash/taught-skill"), "POST"), 1);
    }

    void aRefusedChangeKeepsTheCardAndSaysSo()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("TaughtSkillsPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(named(QStringLiteral("reviewNot_"), waitingRun)));
        // A scripted reply serves one request. The retry at the end of this test therefore gets
        // the normal answer without any reset.
        v.f.server->scriptReply(QStringLiteral("/api/dash/taught-skill"), 503, "{}");
        QVERIFY(v.click(named(QStringLiteral("reviewNot_"), waitingRun)));
        QTRY_VERIFY(v.shows(QStringLiteral("skillError")));
        QCOMPARE(v.text(QStringLiteral("skillError")),
                 QStringLiteral("That did not go through. Try again in a moment."));
        // The label has to return from "Saving..." to its own words, or the card would look busy
        // for good after a refusal.
        QCOMPARE(v.text(named(QStringLiteral("reviewNot_"), waitingRun)), QStringLiteral("Not right"));
        QVERIFY(v.shows(named(QStringLiteral("review_"), waitingRun)));
        // Nothing is sent any more: the buttons take a tap again.
        QQuickItem *notRight = v.item(named(QStringLiteral("reviewNot_"), waitingRun));
        QVERIFY(notRight->isEnabled());
        QVERIFY(v.item(named(QStringLiteral("skillControls_"), skillSlug))->isEnabled());
        QTRY_VERIFY(notRight->opacity() > 0.9); // hovered after the click
        v.pictures(QStringLiteral("skills-refused"));
        // The next change clears the sentence.
        QVERIFY(v.click(named(QStringLiteral("reviewNot_"), waitingRun)));
        // Checked right after the click, before the new reply: the old error must go when the next
        // attempt starts, not when it succeeds.
        QVERIFY(!v.shows(QStringLiteral("skillError")));
        QTRY_VERIFY(!v.item(named(QStringLiteral("review_"), waitingRun)));
        QVERIFY(v.text(named(QStringLiteral("runLine_"), waitingRun)).endsWith(QStringLiteral(" \u00B7 not right")));
    }

    void aFailedLoadShowsTheFailureUntilItLoadsAgain()
    {
        LearningViewFixture v;
        // Scripted before load, because the page's first request is the one that has to fail.
        v.f.server->scriptReply(QStringLiteral("/api/dash/taught-skills"), 503, "{}");
        // Load still succeeds here. It reports on the QML, and the failed request shows up on the
        // page instead.
        QVERIFY2(v.load("TaughtSkillsPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("skillsFailed")));
        QVERIFY(!v.shows(QStringLiteral("skillCards")));
        QVERIFY(!v.shows(QStringLiteral("learningSpinner")));
        v.pictures(QStringLiteral("skills-failed"));
        // Shown again, the page loads again.
        v.area().loadSkills();
        QTRY_VERIFY(v.shows(named(QStringLiteral("skill_"), skillSlug)));
        QVERIFY(!v.shows(QStringLiteral("skillsFailed")));
        // A reload that brings nothing replaces the cards with the failure.
        v.f.server->scriptReply(QStringLiteral("/api/dash/taught-skills"), 503, "{}");
        // Differs from the first failure in that cards are already on screen. They must give way
        // to the failure and not stay as if they were current.
        v.area().loadSkills();
        QTRY_VERIFY(v.shows(QStringLiteral("skillsFailed")));
        QVERIFY(!v.shows(QStringLiteral("skillCards")));
    }

    void switchedOffEmptyAndTeaching()
    {
        LearningViewFixture v;
        v.served(QStringLiteral("taught-skills")).insert(QStringLiteral("on"), false);
        QVERIFY2(v.load("TaughtSkillsPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("skillsOff")));
        QVERIFY(!v.shows(QStringLiteral("skillCards")));
        // Switched on again before the list is emptied, since the off state would otherwise be
        // shown in place of the empty one.
        v.served(QStringLiteral("taught-skills")).insert(QStringLiteral("on"), true);
        v.served(QStringLiteral("taught-skills")).insert(QStringLiteral("skills"), QJsonArray());
        v.area().loadSkills();
        QTRY_VERIFY(v.shows(QStringLiteral("skillsEmpty")));
        QCOMPARE(v.text(QStringLiteral("skillsEmptyText")),
                 QStringLiteral("No skills yet. Tell Juniper \"learn how I do my weekly summary\" (or any task) and "
                                "walk it through the steps."));
        v.pictures(QStringLiteral("skills-empty"));
        QVERIFY(v.click(QStringLiteral("teachTask")));
        // Handing work to the conversation takes three effects together: the page reports it is
        // done once, the Talk tab is selected, and the prefill holds the opening words.
        QCOMPARE(v.dones(), 1);
        QCOMPARE(v.model().selectedTab(), AppTab::Talk);
        // The prefill ends in a space so that the person can go on typing the task. value_or turns
        // a missing prefill into a plain mismatch here.
        QCOMPARE(v.model().conversation()->prefill().value_or(QString()), QStringLiteral("Learn how I do "));
    }

    void aDryRunClosesThePageAndAsksInTheChat()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("TaughtSkillsPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(named(QStringLiteral("skillDry_"), skillSlug)));
        QVERIFY(v.click(named(QStringLiteral("skillDry_"), skillSlug)));
        QCOMPARE(v.dones(), 1);
        // The request carries both the title and the slug, which ties the sentence to one skill
        // even if titles are alike.
        QCOMPARE(v.model().conversation()->prefill().value_or(QString()),
                 QStringLiteral("Do a dry run of my skill \"Weekly summary\" (weekly-summary): show me exactly what it "
                                "would do."));
        // A dry run is a message left in the conversation, so no change to the skill may be sent.
        QCOMPARE(countRequests(*v.f.server, QStringLiteral("/api/dash/taught-skill"), "POST"), 0);
    }

    // At the largest text scale nothing on a learning page is cut.
    void largestTextScale_data()
    {
        // Each row pairs a page with an item that appears once its data is in. Without that second
        // column the measuring could run on a page still loading and find nothing cut.
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("shown");
        QTest::newRow("learned") << QByteArray("LearnedPage") << "learnedContent";
        QTest::newRow("rules") << QByteArray("RulesPage") << "ruleAccept_cr-mornings2";
        QTest::newRow("trust") << QByteArray("TrustPage") << "trustContent";
        QTest::newRow("skills") << QByteArray("TaughtSkillsPage") << "skill_weekly-summary";
    }
    void largestTextScale()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, shown);
        LearningViewFixture v;
        QVERIFY2(v.load(page, 720, 4200), qPrintable(v.harness->errors()));
        QVERIFY(v.calm());
        // Set after loading, so the page has to lay itself out again while it is live.
        v.calm()->setTextScale(1.75);
        QTRY_VERIFY(v.shows(shown));
        QVERIFY(v.harness->drawFrame()); // laid out again at the new size
        const QStringList cut = LearningViewFixture::clippedTexts(v.item(QStringLiteral("page")));
        // On failure the message lists each cut text on its own line.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // The row's tag completes the picture name, as in "largest-text-rules", so the four rows
        // do not overwrite one another.
        v.pictures(QStringLiteral("largest-text-") + QString::fromLatin1(QTest::currentDataTag()));
        v.calm()->setTextScale(1.0);
    }
};

VEZARU_TEST_GUI_MAIN(TestSkillsPage)
#include "tst_skillspage.moc"
