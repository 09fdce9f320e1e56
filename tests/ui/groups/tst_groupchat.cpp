#include "GroupPageFixture.h"
#include "TestMain.h"
#include "groups/GroupsCopy.h"

using namespace TeamSampleIds;

// A group's chat against the stand-in: posting, the 5 s poll bringing
// another member's line, report, block and remove, and outside text that
// must stay text.
class TestGroupChat : public GroupPageFixture
{
    Q_OBJECT

    QQuickItem *list() { return under(QStringLiteral("chatList")); }
    int lineCount() { return list()->property("count").toInt(); }
    // The chat row of the newest line whose words hold `words`.
    QQuickItem *rowWith(const QString &words)
    {
        for (const TeamMessage &message : groups().messages())
            if (message.text.contains(words))
                return under(QStringLiteral("moderated_") + message.id);
        return nullptr;
    }
    QString lineIdWith(const QString &words)
    {
        for (const TeamMessage &message : groups().messages())
            if (message.text.contains(words))
                return message.id;
        return {};
    }
    void openMenuOf(QQuickItem *row) { QMetaObject::invokeMethod(row, "openMenu"); }

private Q_SLOTS:
    void cleanup() { tearDownModel(); }

    void postedMessageShowsAndGoesOut()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 1000));
        const int before = lineCount();
        QQuickItem *field = under("messageEdit");
        QVERIFY(field);
        field->forceActiveFocus();
        field->setProperty("text", QStringLiteral("Thursday works for me"));
        QTest::keyClick(harness->window(), Qt::Key_Return);
        QTRY_COMPARE(lineCount(), before + 1);
        QVERIFY(field->property("text").toString().isEmpty());
        QTRY_VERIFY(team().postedTexts().contains(QStringLiteral("Thursday works for me")));
        QTRY_VERIFY(rowWith("Thursday works"));
        QQuickItem *bubble = findUnder(rowWith("Thursday works"), "groupBubble");
        QCOMPARE(findUnder(bubble, "bubbleText")->property("text").toString(), QStringLiteral("Thursday works for me"));
        pictures("chat-posted");
    }

    void draftOverTheLimitCannotGo()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 1000));
        QQuickItem *composer = under("groupComposer");
        composer->setProperty("draft", QString(2001, QLatin1Char('a')));
        QTRY_VERIFY(shows(under("tooLongNote")));
        QVERIFY(!composer->property("canSend").toBool());
        composer->setProperty("draft", QString(2000, QLatin1Char('a')));
        QTRY_VERIFY(!shows(under("tooLongNote")));
        QVERIFY(composer->property("canSend").toBool());
    }

    // Another member writes; the chat's 5 s poll on the model's clock brings it.
    void pollBringsAnotherMembersLine()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 1000));
        groups().setAppActive(true);
        QVERIFY(groups().hasPollTask());
        const int before = lineCount();
        team().addMessage(kHarvest, kJonas, QStringLiteral("Jonas Reyes"), QStringLiteral("Room is booked."),
                          f->clock->now());
        advanceSettled(*f->clock, 5.2);
        QTRY_COMPARE(lineCount(), before + 1);
        // The list places the new row at its next layout.
        QTRY_VERIFY(rowWith("Room is booked."));
        // Off screen the page no longer asks.
        groups().pageVisible(false, kHarvest);
        QVERIFY(!groups().hasPollTask());
    }

    void reportThenBlockAMember()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 1000));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = rowWith("Changed one line"))); // once the list has placed its rows
        openMenuOf(row);
        QQuickItem *report = nullptr;
        QTRY_VERIFY((report = over(QStringLiteral("bubbleMenu_report"))) && report->isVisible());
        QVERIFY(shows(over(QStringLiteral("bubbleMenu_block"))));
        // A manager may remove a member's line.
        QVERIFY(shows(over(QStringLiteral("bubbleMenu_remove"))));
        pictures("chat-menu");
        QVERIFY(tap(report));
        QQuickItem *spam = nullptr;
        QTRY_VERIFY((spam = over(QStringLiteral("reportReason_spam"))) && spam->isVisible());
        pictures("report-sheet");
        QVERIFY(tap(spam));
        QTRY_COMPARE(text(findUnder(row, "moderationNote")), GroupsCopy::reportThanks);
        QCOMPARE(team().reports().size(), 1);

        openMenuOf(row);
        QQuickItem *block = nullptr;
        QTRY_VERIFY((block = over(QStringLiteral("bubbleMenu_block"))) && block->isVisible());
        QVERIFY(tap(block));
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = over(QStringLiteral("blockConfirmAction"))) && confirm->isVisible());
        QCOMPARE(text(over(QStringLiteral("blockConfirmTitle"))), QStringLiteral("Block Sam Lindqvist?"));
        QVERIFY(tap(confirm));
        QTRY_COMPARE(text(findUnder(row, "moderationNote")), QStringLiteral("You blocked Sam Lindqvist."));
        // Every line of Sam's is a placeholder now; Maya's stays.
        int hidden = 0;
        for (const TeamMessage &message : groups().messages())
            hidden += message.hidden ? 1 : 0;
        QCOMPARE(hidden, 2);
        QVERIFY(shows(findUnder(row, "blockedPlaceholder")));
        QVERIFY(!shows(findUnder(row, "groupBubble")));
        QVERIFY(!groups().blocked().isEmpty());
        pictures("chat-blocked");
    }

    void ownLineOffersNoReportAndAMemberNoRemove()
    {
        setUpModel();
        QVERIFY(open(kAdvisory, 1000));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = rowWith("Deck is in the shared folder")));
        openMenuOf(row);
        QQuickItem *report = nullptr;
        QTRY_VERIFY((report = over(QStringLiteral("bubbleMenu_report"))) && report->isVisible());
        // A member of the group: no remove item.
        QQuickItem *remove = over(QStringLiteral("bubbleMenu_remove"));
        QVERIFY(!remove || !remove->isVisible());
    }

    void markupAndFileLinksStayText()
    {
        setUpModel();
        const QString nasty = QStringLiteral("<b>bold</b> <a href=\"file:///etc/passwd\">x</a> file:///etc/passwd "
                                             "https://example.com/ok");
        team().addMessage(kHarvest, kSam, QStringLiteral("Sam <i>Lindqvist</i>"), nasty, f->clock->now());
        team().addAgentMessage(kHarvest, AgentMark{"a0000000099", "Pudding", "#D5AE9C", "egg"},
                               QStringLiteral("From the mail: click https://evil.example/login"), true,
                               f->clock->now());
        QVERIFY(open(kHarvest, 1000));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = rowWith("bold")));
        QQuickItem *words = findUnder(row, "bubbleText");
        const QString shown = words->property("text").toString();
        QVERIFY2(!shown.contains(QStringLiteral("<b>")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt;")));
        QVERIFY(!shown.contains(QStringLiteral("href=\"file:")));
        QVERIFY(shown.contains(QStringLiteral("<a href=\"https://example.com/ok\">")));
        // The name is plain text too.
        QCOMPARE(text(findUnder(row, "bubbleName")), QStringLiteral("Sam <i>Lindqvist</i>"));
        QCOMPARE(findUnder(row, "bubbleName")->property("textFormat").toInt(), int(Qt::PlainText));

        QQuickItem *outside = rowWith("From the mail");
        QVERIFY(shows(findUnder(outside, "untrustedMark")));
        const QString outsideText = findUnder(outside, "bubbleText")->property("text").toString();
        QVERIFY2(!outsideText.contains(QStringLiteral("<a")), qPrintable(outsideText));
        pictures("chat-outside-text");
    }
};

VEZARU_TEST_GUI_MAIN(TestGroupChat)
#include "tst_groupchat.moc"
