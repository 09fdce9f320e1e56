// The rules page against the stand-in: its sections, accepting and declining
// an offered rule, a refused answer, and reaching it from the learned page.
#include "LearningViewFixture.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QRegularExpression>

// Answers offered rules on the rules page and checks how it moves between waiting, saving, refused
// and settled. Each test loads the page over a fresh fixture and waits for the seeded rule
// cr-mornings2 or for a message. Checks right after a click look at the state before the reply,
// and the QTRY checks look at the state after it.
class TestRulesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    void acceptingAnOfferedRuleTurnsItOn()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("RulesPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("ruleAccept_cr-mornings2")));
        QVERIFY(v.shows(QStringLiteral("rulesWaiting")));
        QVERIFY(v.text(QStringLiteral("rulesIntro")).startsWith(QStringLiteral("When you fix a draft the same way ")));
        v.pictures(QStringLiteral("rules"));

        // Only the pressed button changes its label while saving; the decline button keeps its own
        // words.
        QVERIFY(v.click(QStringLiteral("ruleAccept_cr-mornings2")));
        QCOMPARE(v.text(QStringLiteral("ruleAccept_cr-mornings2")), QStringLiteral("Saving..."));
        QCOMPARE(v.text(QStringLiteral("ruleDecline_cr-mornings2")), QStringLiteral("No thanks"));
        // An accepted rule swaps its accept button for one that turns it off.
        QTRY_VERIFY(v.shows(QStringLiteral("ruleOff_cr-mornings2")));
        QVERIFY(!v.shows(QStringLiteral("ruleAccept_cr-mornings2")));
    }

    void aRefusedAnswerKeepsTheRuleAndSaysSo()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("RulesPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("ruleDecline_cr-mornings2")));
        // Scripted once the rules are on screen, so the 503 meets the answer and not the page's
        // load. It covers one request, and the second decline below succeeds.
        v.f.server->scriptReply(QStringLiteral("/api/dash/correction-rule"), 503, "{}");
        QVERIFY(v.click(QStringLiteral("ruleDecline_cr-mornings2")));
        QTRY_VERIFY(v.shows(QStringLiteral("ruleError")));
        QCOMPARE(v.text(QStringLiteral("ruleError")),
                 QStringLiteral("That did not go through. Try again in a moment."));
        QVERIFY(v.shows(QStringLiteral("ruleAccept_cr-mornings2")));
        v.pictures(QStringLiteral("rules-refused"));
        // Declining for real moves it to the rules that are off.
        QVERIFY(v.click(QStringLiteral("ruleDecline_cr-mornings2")));
        // Checked without waiting: the error line goes as soon as the new try starts, before its
        // reply.
        QVERIFY(!v.shows(QStringLiteral("ruleError")));
        QTRY_VERIFY(!v.shows(QStringLiteral("ruleAccept_cr-mornings2")));
        QVERIFY(v.shows(QStringLiteral("rulesRetired")));
    }

    void switchedOffAndEmpty()
    {
        LearningViewFixture v;
        v.served(QStringLiteral("correction-rules")).insert(QStringLiteral("rules"), QJsonArray());
        QVERIFY2(v.load("RulesPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("rulesEmpty")));
        // The rules list is still empty, so the switched-off message has to win over the empty
        // one. The reload is needed because the page has already fetched.
        v.served(QStringLiteral("correction-rules")).insert(QStringLiteral("on"), false);
        v.area().loadRules();
        QTRY_VERIFY(v.shows(QStringLiteral("rulesOff")));
        QVERIFY(!v.shows(QStringLiteral("rulesEmpty")));
    }

    void theLearnedPageOpensAndClosesIt()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("LearnedPage"), qPrintable(v.harness->errors()));
        // Clicked straight after loading, so the link has to be usable without waiting for the
        // notes to arrive.
        QVERIFY(v.click(QStringLiteral("rulesLink")));
        QTRY_VERIFY(v.shows(QStringLiteral("rulesPage")));
        // The rules page fetches its own payload, so its content is waited for separately from the
        // page itself.
        QTRY_VERIFY(v.shows(QStringLiteral("ruleAccept_cr-mornings2")));
    }
};

VEZARU_TEST_GUI_MAIN(TestRulesPage)
#include "tst_rulespage.moc"
