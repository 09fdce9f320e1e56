#include "GroupPageFixture.h"
#include "KeyboardReach.h"
#include "TestMain.h"
#include "groups/GroupChatListModel.h"
#include "groups/GroupsCopy.h"
#include "groups/GroupsModel.h"

#include <QtQuickTest/quicktest.h>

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
    // The chat's line (outbox lines included) whose words are exactly `words`.
    std::optional<GroupsModel::Line> lineOf(const QString &words)
    {
        for (const GroupsModel::Line &line : groups().lines())
            if (line.text == words)
                return line;
        return std::nullopt;
    }
    // A line the service refuses, in the Harvest Circle's chat at 1000x520:
    // its row and its Try again, once shown.
    bool refuseALine(QQuickItem **row, QQuickItem **retry)
    {
        setUpModel();
        if (!open(kHarvest, 1000, 520))
            return false;
        const QString path = QStringLiteral("/api/team/groups/") + kHarvest + QStringLiteral("/messages");
        const QString words = QStringLiteral("Is the barn free on Saturday?");
        f->server->scriptReply(path, 500, "{}", 4);
        send(words);
        if (!QTest::qWaitFor([&] { return lineOf(words) && lineOf(words)->state.kind == GroupsModel::Line::State::failed; }))
            return false;
        f->server->clearScripts();
        if (!QTest::qWaitFor([&] { return (*row = under(QStringLiteral("moderated_") + lineOf(words)->id)) != nullptr; }))
            return false;
        *retry = findUnder(*row, "bubbleRetry");
        return QTest::qWaitFor([&] { return shows(*retry); });
    }

    void send(const QString &words)
    {
        QQuickItem *field = under("messageEdit");
        QVERIFY(field);
        field->forceActiveFocus();
        field->setProperty("text", words);
        QTest::keyClick(harness->window(), Qt::Key_Return);
    }
    // Taps a control of the newest lines, with the chat scrolled to its end.
    bool tapAtEnd(QQuickItem *target)
    {
        // The last row may still grow (a failed line gains its buttons) after
        // the list went to its end: go again until the target is inside it.
        for (int round = 0; round < 20; ++round) {
            QMetaObject::invokeMethod(list(), "positionViewAtEnd");
            if (!QQuickTest::qWaitForPolish(harness->window()))
                return false;
            const QRectF inList = target->mapRectToItem(list(), QRectF(0, 0, target->width(), target->height()));
            if (inList.top() >= 0 && inList.bottom() <= list()->height())
                break;
            QTest::qWait(50);
        }
        return tap(target);
    }
    // Whether `target` lies wholly inside the chat list's visible height.
    bool inView(QQuickItem *target)
    {
        const QRectF inList = target->mapRectToItem(list(), QRectF(0, 0, target->width(), target->height()));
        return inList.top() >= 0 && inList.bottom() <= list()->height() + 0.5;
    }
    // The chat row of the list's last line.
    QQuickItem *lastRow()
    {
        QAbstractItemModel *chat = groups().chat();
        const QModelIndex at = chat->index(chat->rowCount() - 1, 0);
        return under(QStringLiteral("moderated_") + at.data(chat->roleNames().key("lineId")).toString());
    }
    std::optional<GroupsModel::Line> lineById(const QString &id)
    {
        for (const GroupsModel::Line &line : groups().lines())
            if (line.id == id)
                return line;
        return std::nullopt;
    }
    // What a screen reader hears for a bubble: its row's spoken label.
    static QString spoken(QQuickItem *bubble)
    {
        const auto *row = bubble->property("row").value<QObject *>();
        return row ? row->property("spoken").toString() : QString();
    }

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
        QTRY_COMPARE(text(findUnder(row, "moderationNote")), QStringLiteral("Thank you. We will take a look."));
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

    // A send the service refuses: the bubble at full strength with why, "Try
    // again" (faded with "Sending" until the answer) and "Delete".
    void aRefusedSendOffersTryAgainAndDelete_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("service trouble") << 500 << QByteArray("{}") << QStringLiteral("Not sent. Tap Try again.");
        QTest::newRow("too fast") << 429 << QByteArray("{}")
                                  << QStringLiteral("Going a little fast. Tap Try again in a moment.");
        QTest::newRow("refused with a sentence")
            << 422 << QByteArray(R"({"reason":"muted","error":"This chat is paused for now."})")
            << QStringLiteral("This chat is paused for now.");
    }
    void aRefusedSendOffersTryAgainAndDelete()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        setUpModel();
        QVERIFY(open(kHarvest, 1000));
        const QString path = QStringLiteral("/api/team/groups/") + kHarvest + QStringLiteral("/messages");
        const QString words = QStringLiteral("Can we move to Friday?");
        const int before = lineCount();
        // The chat's own reads share the path: the refusal stands a few times
        // and goes once the send has met it.
        f->server->scriptReply(path, status, body, 4);
        send(words);
        QTRY_VERIFY(lineOf(words) && lineOf(words)->state.kind == GroupsModel::Line::State::failed);
        f->server->clearScripts();
        QCOMPARE(lineCount(), before + 1);
        const QString id = lineOf(words)->id;
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = under(QStringLiteral("moderated_") + id)));
        QQuickItem *bubble = findUnder(row, "groupBubble");
        QQuickItem *why = findUnder(bubble, "bubbleFailure");
        QVERIFY(shows(why));
        QCOMPARE(text(why), failure);
        QCOMPARE(why->property("color").value<QColor>(), calm().property("alert").value<QColor>());
        QVERIFY(!shows(findUnder(bubble, "bubbleTime")));
        QCOMPARE(findUnder(bubble, "bubble")->opacity(), 1.0);
        QCOMPARE(spoken(bubble), QStringLiteral("You, not sent, %1: %2").arg(failure, words));
        QVERIFY(!team().postedTexts().contains(words));
        if (status == 500)
            pictures("chat-failed");

        // Try again fails once more, then goes: "Sending" meanwhile. The
        // in-process service may answer within the click, so the chat's row
        // is read the moment the model says the line is sending again.
        struct Seen
        {
            bool sending = false;
            int state = -1;
            QString spoken;
        } seen;
        QAbstractItemModel *chat = groups().chat();
        const auto look = [&] {
            const auto now = lineOf(words);
            if (seen.sending || !now || now->state.kind != GroupsModel::Line::State::sending)
                return;
            const QHash<int, QByteArray> roles = chat->roleNames();
            for (int i = 0; i < chat->rowCount(); ++i) {
                const QModelIndex at = chat->index(i, 0);
                if (at.data(roles.key("lineId")).toString() != now->id)
                    continue;
                seen = {true, at.data(roles.key("sendState")).toInt(), at.data(roles.key("spoken")).toString()};
            }
        };
        const auto changed = connect(chat, &QAbstractItemModel::dataChanged, this, look);
        const auto inserted = connect(chat, &QAbstractItemModel::rowsInserted, this, look);
        f->server->scriptReply(path, status, body, 4);
        QVERIFY(tapAtEnd(findUnder(bubble, "bubbleRetry")));
        QTRY_VERIFY(seen.sending);
        disconnect(changed);
        disconnect(inserted);
        QCOMPARE(seen.state, int(GroupChatListModel::State::Sending));
        QCOMPARE(seen.spoken, QStringLiteral("You, Sending: ") + words);
        QTRY_VERIFY(under(QStringLiteral("moderated_") + lineOf(words)->id));
        row = under(QStringLiteral("moderated_") + lineOf(words)->id);
        bubble = findUnder(row, "groupBubble");
        QTRY_COMPARE(lineOf(words)->state.kind, GroupsModel::Line::State::failed);
        f->server->clearScripts();
        QTRY_VERIFY(shows(findUnder(bubble, "bubbleRetry")));
        QVERIFY(tapAtEnd(findUnder(bubble, "bubbleRetry")));
        QTRY_VERIFY(team().postedTexts().contains(words));
        QTRY_VERIFY(lineOf(words) && lineOf(words)->state.kind == GroupsModel::Line::State::sent);
        QCOMPARE(lineCount(), before + 1);

        // Another refused line is taken away by Delete; nothing went out.
        const QString other = QStringLiteral("Never mind.");
        f->server->scriptReply(path, 500, "{}", 4);
        send(other);
        QTRY_VERIFY(lineOf(other) && lineOf(other)->state.kind == GroupsModel::Line::State::failed);
        f->server->clearScripts();
        QQuickItem *otherRow = nullptr;
        QTRY_VERIFY((otherRow = under(QStringLiteral("moderated_") + lineOf(other)->id)));
        QVERIFY(tapAtEnd(findUnder(otherRow, "bubbleDelete")));
        QTRY_VERIFY(!lineOf(other));
        QTRY_COMPARE(lineCount(), before + 1);
        QVERIFY(!team().postedTexts().contains(other));
    }

    // A refused line grows to show Try again and Delete after the list went to
    // its end: the end stays in view, so both can be tapped at once.
    void aRefusedLineKeepsItsButtonsInView()
    {
        QQuickItem *row = nullptr;
        QQuickItem *retry = nullptr;
        QVERIFY(refuseALine(&row, &retry));
        QVERIFY(list()->property("contentHeight").toReal() > list()->height());
        QTRY_VERIFY(inView(retry) && inView(findUnder(row, "bubbleDelete")));
        pictures("chat-failed-at-end");
    }

    // A screen reader hears the focus on the control that has it, not on the
    // chat around it: a list is a focus scope, and says it is focused while
    // anything in it is.
    void theFocusIsReadOnTheControlNotTheChat()
    {
        QQuickItem *row = nullptr;
        QQuickItem *retry = nullptr;
        QVERIFY(refuseALine(&row, &retry));
        retry->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(retry->hasActiveFocus());
        const QStringList said = KeyboardReach::saidFocused(harness->window());
        QVERIFY2(!said.isEmpty(), "nothing says it has the focus");
        QVERIFY2(!said.contains(QStringLiteral("Chat")), qPrintable(said.join(u',')));
        // The chat is still read as one list around its lines.
        QQuickItem *area = under(QStringLiteral("chatListArea"));
        QVERIFY(area);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(area);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::List);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Chat"));
    }

    // The chat is one stop on the keyboard's way: Backtab from the message
    // field comes to its newest line, read out as that line; Up goes to the
    // lines before; Return opens a line's menu, and Escape gives the line the
    // keyboard back.
    void theKeyboardGoesAlongTheLinesAndOpensTheirMenus()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 1000));
        QQuickWindow *window = harness->window();
        QQuickItem *field = under("messageEdit");
        QVERIFY(field);
        QTRY_VERIFY(lineCount() > 3);
        const auto bubbleOf = [&](const QString &id) { return findUnder(under(QStringLiteral("moderated_") + id), "groupBubble"); };
        const QString newest = groups().messages().constLast().id;
        QTRY_VERIFY(bubbleOf(newest));
        field->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(window->activeFocusItem(), bubbleOf(newest));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(bubbleOf(newest))});

        const QString id = lineIdWith("Changed one line");
        for (int up = 0; up < 10 && window->activeFocusItem() != bubbleOf(id); ++up) {
            QTest::keyClick(window, Qt::Key_Up);
            QVERIFY(QQuickTest::qWaitForPolish(window));
        }
        QCOMPARE(window->activeFocusItem(), bubbleOf(id));
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem *report = nullptr;
        QTRY_VERIFY((report = over(QStringLiteral("bubbleMenu_report"))) && report->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!report->isVisible());
        QTRY_COMPARE(window->activeFocusItem(), bubbleOf(id));
        // Tab goes on to the message field: the lines are not a stop each.
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(KeyboardReach::within(window->activeFocusItem(), under("groupComposer")));
        // Back again, the newest line is the stop; Backtab from it leaves the
        // chat for what comes before it.
        field->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(window->activeFocusItem(), bubbleOf(newest));
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!KeyboardReach::within(window->activeFocusItem(), list()));
        QVERIFY(!KeyboardReach::within(window->activeFocusItem(), under("groupComposer")));
    }

    // A refused line deleted from the keyboard: once the line went, the
    // keyboard is on the next control past it (the message field), not on
    // the chat nor on nothing.
    void deletingARefusedLineLeavesTheKeyboardOnAControl()
    {
        QQuickItem *row = nullptr;
        QQuickItem *retry = nullptr;
        QVERIFY(refuseALine(&row, &retry));
        QQuickWindow *window = harness->window();
        QQuickItem *discard = findUnder(row, "bubbleDelete");
        QVERIFY(KeyboardReach::tabTo(window, discard));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!lineOf(QStringLiteral("Is the barn free on Saturday?")));
        QTRY_COMPARE(window->activeFocusItem(), under("messageEdit"));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(under("messageEdit"))});
    }

    // The last row grows (a note comes under it): a person at the end keeps
    // seeing it; one who scrolled up to read stays where they are.
    void aGrowingLastRowMovesTheListOnlyAtTheEnd_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("at the end") << true;
        QTest::newRow("scrolled up") << false;
    }
    void aGrowingLastRowMovesTheListOnlyAtTheEnd()
    {
        QFETCH(bool, atEnd);
        setUpModel();
        QVERIFY(open(kHarvest, 1000, 520));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = lastRow()));
        QVERIFY(list()->property("contentHeight").toReal() > list()->height());
        QTRY_VERIFY(inView(row));
        if (!atEnd) {
            // As a person's scroll ends: the top, far from the end.
            list()->setProperty("contentY", list()->property("originY").toReal());
            QMetaObject::invokeMethod(list(), "movementEnded");
            QVERIFY(!list()->property("atBottom").toBool());
        }
        const qreal before = list()->property("contentY").toReal();
        const qreal grownFrom = row->height();
        row->setProperty("note", QStringLiteral("A long note under the last line, ").repeated(12));
        QTRY_VERIFY(row->height() > grownFrom + 40);
        if (atEnd) {
            QTRY_VERIFY(inView(row));
        } else {
            // The list lays out at its polish and would move on the call after it.
            QVERIFY(QQuickTest::qWaitForPolish(harness->window()));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QCOMPARE(list()->property("contentY").toReal(), before);
        }
    }

    // A manager removes a member's line: its words give way to the
    // replacement; a refused removal leaves the line and says why under it.
    void removingALine_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("removed") << false;
        QTest::newRow("refused") << true;
    }
    void removingALine()
    {
        QFETCH(bool, refused);
        setUpModel();
        QVERIFY(open(kHarvest, 1000));
        const QString id = lineIdWith("Changed one line");
        const auto line = lineById(id);
        QVERIFY(line);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = rowWith("Changed one line")));
        const QString was = line->text;
        if (refused)
            f->server->scriptReply(QStringLiteral("/api/team/groups/%1/messages/%2/remove").arg(kHarvest, line->cursor),
                                   403, R"({"reason":"forbidden","error":"Only managers can remove messages."})");
        openMenuOf(row);
        QQuickItem *remove = nullptr;
        QTRY_VERIFY((remove = over(QStringLiteral("bubbleMenu_remove"))) && remove->isVisible());
        QVERIFY(tap(remove));
        QQuickItem *words = findUnder(row, "bubbleText");
        if (refused) {
            QTRY_COMPARE(text(findUnder(row, "moderationNote")), QStringLiteral("Only managers can remove messages."));
            QCOMPARE(words->property("plainText").toString(), was);
            QVERIFY(!lineById(id)->removed);
            pictures("chat-remove-refused");
            return;
        }
        QTRY_VERIFY(lineById(id) && lineById(id)->removed);
        QTRY_COMPARE(words->property("plainText").toString(), QStringLiteral("This message was removed."));
        QVERIFY(!shows(findUnder(row, "moderationNote")));
        // The service holds the replacement, not the words.
        bool replaced = false;
        const auto room = team().room(kHarvest);
        for (const TeamMessage &message : room->log)
            replaced |= message.cursor == line->cursor && message.removed
                && message.text == QStringLiteral("This message was removed.");
        QVERIFY(replaced);
        pictures("chat-removed");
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
