#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/drafts/DraftCard.h"
#include "app/drafts/DraftCardState.h"
#include "app/drafts/DraftFacts.h"
#include "app/drafts/DraftFactsModel.h"
#include "app/drafts/DraftRowsModel.h"
#include "app/drafts/DraftsArea.h"
#include "base/ClientClock.h"
#include "base/ISODates.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

// What the approval screens read of a draft through AppModel.drafts: the card
// in words, its decision area, the sheets' walks and result lines, the
// editor's save and the reasons asked after a cancel.
class TestDraftCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    AppModel &model() { return *f->model; }
    DraftsArea &drafts() { return *f->model->drafts(); }
    void refreshApprovals() { QVERIFY(awaitTask(model().approvals()->refresh(true))); }
    // The card of one draft, as a view holds it.
    std::unique_ptr<DraftCardState> card(const QString &id)
    {
        // Keep the returned object for as long as the test counts rows or listens for changes: the
        // draft's row in the cards model goes away with its last card.
        auto state = std::make_unique<DraftCardState>(&drafts());
        state->setDraftId(id);
        return state;
    }
    static QStringList labelsOf(const QList<LabelledLine> &lines)
    {
        QStringList values;
        for (const LabelledLine &line : lines)
            values << line.label;
        return values;
    }

    // Adds a draft to the service's list and reads the list again.
    void serve(const QJsonObject &draft)
    {
        f->serveDraft(draft);
        refreshApprovals();
    }
    // Takes the draft off the service's list without reading the list again, so the model goes on
    // showing it until the next refresh. The result line test uses that gap to play another
    // device.
    void dropServed(const QString &id) { f->dropServedDraft(id); }
    // The creation time is passed as plain text so that a test can also send one that cannot be
    // parsed, such as "soon".
    static QJsonObject slackDraft(const QString &id, const QString &text, const QString &created)
    {
        return QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("type"), QStringLiteral("slack_send_message")},
            {QStringLiteral("status"), QStringLiteral("pending")},
            {QStringLiteral("created"), created},
            {QStringLiteral("summary"), QStringLiteral("Post in #team")},
            {QStringLiteral("args"),
             QJsonObject{{QStringLiteral("channel"), QStringLiteral("#team")}, {QStringLiteral("text"), text}}}};
    }
    // Lets the undo window run out and the commit reach the service.
    void commit(const QString &id)
    {
        // Seven seconds is just past the six that a new decision starts with.
        f->clock->advance(7);
        // Both halves are needed: inFlight is also empty before the commit has begun, so on its
        // own it could end the wait too early.
        QVERIFY(settleUntil(
            [&] { return model().undo()->outcomes().contains(id) && !model().undo()->inFlight().contains(id); }));
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture for each function and data row, so drafts decided or served by one test
        // are not seen by the next.
        f = std::make_unique<AppModelFixture>();
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void eachSeededDraftIsPutIntoWords_data()
    {
        // The approve label names the effect where there is one to name: a reply and a message are
        // sent, an invitation is added, and the invoice says only "Approve". Just the mail reply
        // has its own wording for showing more.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kindLabel");
        QTest::addColumn<QString>("approveLabel");
        QTest::addColumn<QString>("moreLabel");
        QTest::newRow("mail reply") << "dr-7f3a1c"
                                    << "Reply"
                                    << "Approve and send"
                                    << "Show the whole email";
        QTest::newRow("invitation") << "dr-2b9e44"
                                    << "Calendar"
                                    << "Approve and add"
                                    << "Show everything";
        QTest::newRow("chat post") << "dr-5c01d8"
                                   << "Message"
                                   << "Approve and send"
                                   << "Show everything";
        QTest::newRow("invoice") << "dr-91d2e0"
                                 << "Invoice"
                                 << "Approve"
                                 << "Show everything";
    }
    void eachSeededDraftIsPutIntoWords()
    {
        QFETCH(QString, id);
        QFETCH(QString, kindLabel);
        QFETCH(QString, approveLabel);
        QFETCH(QString, moreLabel);
        const auto c = card(id);
        QVERIFY(c->facts().listed);
        QCOMPARE(c->facts().kindLabel, kindLabel);
        QCOMPARE(c->facts().approveLabel, approveLabel);
        QCOMPARE(c->facts().moreLabel, moreLabel);
        QVERIFY(!c->facts().title.isEmpty());
        // The card label is the kind, a colon and the title, so the invoice's begins "Invoice: ".
        // The title's own words are left open here; it only has to be there.
        QCOMPARE(c->facts().cardLabel, QString(kindLabel + QStringLiteral(": ") + c->facts().title));
        QCOMPARE(c->facts().face, DraftCardState::Face::DraftFace);
        QCOMPARE(c->facts().decision, DraftCardState::Decision::DecisionRow);
        QCOMPARE(c->facts().statusNote, DraftCardState::Note::NoNote);
        QVERIFY(c->facts().drafted.startsWith(QStringLiteral("drafted ")));
        QVERIFY(c->facts().why.endsWith(QStringLiteral(" Approving covers this one only.")));
    }

    // Facts are made only for drafts a card shows, so a long list costs
    // nothing until it is on screen; the chief card still reads any listed
    // draft's facts.
    void onlyTheDraftsACardShowsHaveARowOfFacts()
    {
        const QString shown = QStringLiteral("dr-7f3a1c");
        const DraftFactsModel *cards = drafts().cards();
        // With more than one draft listed, the zero below shows that listing alone makes no rows.
        QVERIFY(model().approvals()->value()->items.size() > 1);
        QCOMPARE(cards->rowCount(), 0);
        // Asking for facts by id answers without adding a row, as the unchanged count after it
        // shows.
        QVERIFY(drafts().facts(QStringLiteral("dr-2b9e44")).has_value());
        QCOMPARE(cards->rowCount(), 0);
        {
            const auto first = card(shown);
            // Two cards on one draft share a single row, so the count is 1 and not 2.
            const auto second = card(shown);
            QCOMPARE(cards->rowCount(), 1);
            QVERIFY(cards->find(shown));
            QCOMPARE(drafts().facts(shown)->title, first->facts().title);
            // The first card moves on while the second still shows the old draft, so that row
            // stays and a second one joins it.
            first->setDraftId(QStringLiteral("dr-2b9e44"));
            QCOMPARE(cards->rowCount(), 2);
            // Reading the list again keeps the rows that cards are holding and adds none for the
            // other listed drafts.
            refreshApprovals();
            QCOMPARE(cards->rowCount(), 2);
        }
        // Both cards ended with the block above, and their rows went with them.
        QCOMPARE(cards->rowCount(), 0);
    }

    // A decision moves its own draft's row and nothing else: the other cards
    // hear nothing, so their views keep every binding.
    void aDecisionOnOneDraftChangesThatDraftsRowAlone()
    {
        const QString decided = QStringLiteral("dr-7f3a1c");
        const QString other = QStringLiteral("dr-2b9e44");
        const DraftFactsModel *cards = drafts().cards();
        const auto decidedCard = card(decided);
        const auto otherCard = card(other);
        // A copy taken before the decision, so the last check can compare every fact and not just
        // count signals.
        const DraftFacts otherBefore = otherCard->facts();
        QVERIFY(otherBefore.listed);
        QSignalSpy rows(cards, &QAbstractItemModel::dataChanged);
        QSignalSpy decidedFacts(decidedCard.get(), &DraftCardState::factsChanged);
        QSignalSpy otherFacts(otherCard.get(), &DraftCardState::factsChanged);
        // Each dataChanged signal carries its first and last index; both must be the decided
        // draft's row, so a range that takes in a neighbour fails. No signal at all fails too. The
        // spy is not cleared between the two calls, so the second one looks at the changes from
        // the approval and the take-back together.
        const auto onlyTheDecidedRowMoved = [&] {
            for (const QList<QVariant> &change : std::as_const(rows)) {
                const int from = change.at(0).toModelIndex().row();
                const int to = change.at(1).toModelIndex().row();
                if (from != cards->indexOf(decided) || to != from)
                    return false;
            }
            return !rows.isEmpty();
        };

        // The decided card changes within the call itself: nothing is awaited before the checks.
        drafts().tapApprove(decided);
        QCOMPARE(decidedCard->facts().decision, DraftCardState::Decision::PendingUndo);
        QVERIFY(decidedCard->undo().pending);
        QVERIFY(onlyTheDecidedRowMoved());
        QVERIFY(!decidedFacts.isEmpty());
        QCOMPARE(otherFacts.count(), 0);

        drafts().takeBack(decided);
        QCOMPARE(decidedCard->facts().decision, DraftCardState::Decision::DecisionRow);
        QVERIFY(onlyTheDecidedRowMoved());
        QCOMPARE(otherFacts.count(), 0);
        QCOMPARE(otherCard->facts(), otherBefore);
    }

    void theInvoiceKeepsTheServicesFiguresAndItsHold()
    {
        const auto c = card(QStringLiteral("dr-91d2e0"));
        // Four cells to a line: item, quantity, price, amount.
        const QStringList cells = c->facts().lineCells;
        QCOMPARE(cells.size(), 2 * 4);
        // Index 6 is the second line's price: skip the four cells of the first line, then item and
        // quantity.
        QCOMPARE(cells.at(4 + 2), QStringLiteral("£400.00"));
        QCOMPARE(c->facts().total, QStringLiteral("£2,400.00"));
        QCOMPARE(c->facts().invoiceLabel, QStringLiteral("Invoice lines, total £2,400.00"));
        QCOMPARE(c->facts().heldPhrase, QStringLiteral("Held for your tap"));
        // This hold comes from the person's own rule, listed in shapedBy, and not from a reviewer:
        // the total of £2,400 is over the rule's £2,000.
        QVERIFY(!c->facts().heldByReviewer);
        QCOMPARE(c->facts().shapedBy, QStringList{QStringLiteral("Invoices over £2,000 wait for me")});
    }

    void theReplyShowsItsRowsWithoutRepeatingTheTitle()
    {
        const auto c = card(QStringLiteral("dr-7f3a1c"));
        const QStringList labels = labelsOf(c->facts().rows);
        // The joined labels are printed on failure, so a missing "To" row shows what was there
        // instead.
        QVERIFY2(labels.contains(QStringLiteral("To")), qPrintable(labels.join(u',')));
        QVERIFY(c->facts().body.startsWith(QStringLiteral("Hi Priya,")));
        QVERIFY(!c->facts().bodyLong);
    }

    void layoutsChooseExplanationOrEffectAndBarOrHairline()
    {
        const QString id = QStringLiteral("dr-7f3a1c");
        // Without home the card has no hairline and its effect is empty. With home it gets the
        // hairline and the effect sentence, and the explanation becomes the empty one.
        model().setHomeAvailable(false);
        const auto c = card(id);
        QVERIFY(!c->facts().hairline);
        QCOMPARE(c->facts().effect, QString());
        // The same card follows the layout.
        QSignalSpy changed(c.get(), &DraftCardState::factsChanged);
        model().setHomeAvailable(true);
        QVERIFY(!changed.isEmpty());
        QVERIFY(c->facts().hairline);
        QCOMPARE(c->facts().explanation, QString());
        QCOMPARE(c->facts().effect, QStringLiteral("Sends from your email."));
    }

    void longTexts_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("isLong");
        // Lines are counted as line breaks plus one: 7 breaks make 8 lines, which still fits, and
        // 8 breaks make 9, which is long. The character limit is inclusive in the same way: 700
        // fits and 701 does not.
        QTest::newRow("8 lines") << QString(7, u'\n') << false;
        QTest::newRow("9 lines") << QString(8, u'\n') << true;
        QTest::newRow("700 characters") << QString(700, u'a') << false;
        QTest::newRow("701 characters") << QString(701, u'a') << true;
    }
    void longTexts()
    {
        QFETCH(QString, body);
        QFETCH(bool, isLong);
        QCOMPARE(DraftCard::isLong(body), isLong);
    }

    void aDraftThatSaysTodayFromAnEarlierDayAsksForARewrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ageSeconds"); // -1: an unreadable creation time
        QTest::addColumn<DraftCardState::Decision>("decision");
        using Decision = DraftCardState::Decision;
        // "This evening" counts as saying today, so the same text is stale after 86400 seconds and
        // fine after 60.
        QTest::newRow("yesterday, this evening") << "See you this evening" << 86400 << Decision::StaleRow;
        QTest::newRow("today, this evening") << "See you this evening" << 60 << Decision::DecisionRow;
        // The word matches in capitals as well, and a creation time that cannot be read is treated
        // as an earlier day.
        QTest::newRow("unreadable date") << "TODAY works" << -1 << Decision::StaleRow;
        // Only the whole word counts: "todays" and "yesterday" leave the ordinary decision row
        // even on a day-old draft.
        QTest::newRow("todays is not today") << "todays and yesterday" << 86400 << Decision::DecisionRow;
    }
    void aDraftThatSaysTodayFromAnEarlierDayAsksForARewrite()
    {
        QFETCH(QString, text);
        QFETCH(int, ageSeconds);
        QFETCH(DraftCardState::Decision, decision);
        // Noon in the person's zone, so "a minute ago" is the same day.
        const ClientClock person = model().clock();
        const QDateTime noon(person.local(f->clock->now()).date(), QTime(12, 0), person.timeZone());
        f->clock->setNow(noon.toUTC());
        // With the -1 marker this gives a second after noon, but the value is not used: the draft
        // is served with "soon" and the expected day becomes "an earlier day".
        const QDateTime made = noon.addSecs(-ageSeconds);
        serve(slackDraft(QStringLiteral("dr-stale"), text,
                         ageSeconds < 0 ? QStringLiteral("soon") : made.toUTC().toString(Qt::ISODate)));
        const auto c = card(QStringLiteral("dr-stale"));
        QCOMPARE(c->facts().decision, decision);
        const QString day
            = ageSeconds < 0 ? QStringLiteral("an earlier day") : ISODates::longDay(model().clock().dayString(made));
        // Compared for each row of the table, including those whose decision is DecisionRow. The
        // warning text is therefore filled in either way, and it is the decision that tells a view
        // whether the draft is stale.
        QCOMPARE(c->facts().staleWarning,
                 QString(QStringLiteral("This draft says \u201Ctoday\u201D, but it was written on ") + day
                         + QStringLiteral(". Rewrite it before it goes.")));
    }

    // The waiting line gives the time alone for a draft of today, and the
    // day before the time for one of an earlier day.
    void theWaitingLineGivesTheDayWhenItIsNotToday_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("daysAgo"); // -1: an unreadable creation time
        QTest::addColumn<QString>("line");
        QTest::newRow("a minute ago") << QTime(11, 59) << 0 << "Waiting for you since 11:59 AM";
        // Five past midnight reads 12:05 AM, not 0:05, and still belongs to today although it is
        // almost twelve hours back.
        QTest::newRow("just after midnight") << QTime(0, 5) << 0 << "Waiting for you since 12:05 AM";
        // Only 23 hours and 2 minutes before noon on March 11, yet it gets the day: the line goes
        // by calendar date in the person's zone, not by a full 24 hours.
        QTest::newRow("yesterday") << QTime(12, 58) << 1 << "Waiting for you since Tue, Mar 10, 12:58 PM";
        QTest::newRow("yesterday, late") << QTime(23, 59) << 1 << "Waiting for you since Tue, Mar 10, 11:59 PM";
        QTest::newRow("last week") << QTime(9, 5) << 9 << "Waiting for you since Mon, Mar 2, 9:05 AM";
        // With no readable time the line drops "since" and everything after it.
        QTest::newRow("unreadable") << QTime(12, 0) << -1 << "Waiting for you";
    }
    void theWaitingLineGivesTheDayWhenItIsNotToday()
    {
        QFETCH(QTime, time);
        QFETCH(int, daysAgo);
        QFETCH(QString, line);
        // Noon on Wednesday, March 11, in the person's zone.
        const QTimeZone zone = model().clock().timeZone();
        const QDate today(2026, 3, 11);
        f->clock->setNow(QDateTime(today, QTime(12, 0), zone).toUTC());
        // The marker -1 is raised to 0 first; negated as it stands, it would put the draft on
        // tomorrow. The time is built in the person's zone and only then sent as UTC, so the
        // expected words hold whatever the zone is.
        const QDateTime made(today.addDays(-std::max(daysAgo, 0)), time, zone);
        serve(slackDraft(QStringLiteral("dr-waiting"), QStringLiteral("Morning all"),
                         daysAgo < 0 ? QStringLiteral("soon") : made.toUTC().toString(Qt::ISODate)));
        QCOMPARE(card(QStringLiteral("dr-waiting"))->facts().waitingLine, line);
    }

    void theResultLineComesFromTheDecisionsOwnOutcome()
    {
        // Approved and taken: the line says it was sent, from the version last seen.
        const QString reply = QStringLiteral("dr-7f3a1c");
        drafts().tapApprove(reply);
        // While the approval can still be undone there is no result to tell.
        QCOMPARE(drafts().resultLine(reply), QString());
        commit(reply);
        refreshApprovals();
        QVERIFY(!drafts().isListed(reply));
        QCOMPARE(drafts().resultLine(reply), QStringLiteral("Sent to priya.raman@northwind.example."));

        // Handled on another device before the commit: not "Sent.".
        const QString invite = QStringLiteral("dr-2b9e44");
        drafts().tapApprove(invite);
        // The draft goes between the tap and the commit, so the commit still runs but finds the
        // draft already gone.
        dropServed(invite);
        commit(invite);
        refreshApprovals();
        QCOMPARE(drafts().resultLine(invite), QStringLiteral("Already handled elsewhere."));

        // Undone, then gone from the list for another reason: nothing of ours explains it.
        const QString post = QStringLiteral("dr-5c01d8");
        drafts().tapApprove(post);
        // Taking the approval back leaves no decision of ours, so the draft's later absence gets
        // an empty line and not "Already handled elsewhere."
        drafts().takeBack(post);
        dropServed(post);
        refreshApprovals();
        QCOMPARE(drafts().resultLine(post), QString());

        // A cancel says nothing was sent.
        const QString invoice = QStringLiteral("dr-91d2e0");
        QVERIFY(!drafts().tapCancel(invoice, false));
        // A cancel waits out the same undo window as an approval, so it has no outcome before
        // this.
        commit(invoice);
        refreshApprovals();
        QCOMPARE(drafts().resultLine(invoice), QStringLiteral("Cancelled. Nothing was sent."));
    }

    void theHairlinesUndoSpeaksOnlyWhenItTookEffect()
    {
        const QString id = QStringLiteral("dr-7f3a1c");
        drafts().tapApprove(id);
        // One second in, the window is still open and the undo takes effect.
        f->clock->advance(1);
        drafts().undoWithToast(id);
        QVERIFY(model().toast());
        QCOMPARE(model().toast()->text, QStringLiteral("Not sent. The draft is here."));
        // Clears the first toast, so that one found at the end could only come from the late undo.
        model().dismissToast();

        drafts().tapApprove(id);
        f->clock->advance(7);
        // Goes on once the decision has left the window, whether its commit is still on the way or
        // already done. From then on an undo is too late and must stay silent.
        QVERIFY(settleUntil(
            [&] { return !model().undo()->pending().contains(id) || model().undo()->inFlight().contains(id); }));
        drafts().undoWithToast(id);
        QVERIFY(!model().toast());
    }

    void theUndoTickCountsDownOnTheModelsClock()
    {
        const QString id = QStringLiteral("dr-2b9e44");
        const auto tick = card(id);
        QVERIFY(!tick->undo().pending);
        drafts().tapApprove(id);
        // The decision itself shows at once; the clock only when the view's timer asks.
        QVERIFY(tick->undo().pending);
        QCOMPARE(tick->undo().secondsLeft, 6);
        QVERIFY(!tick->undo().armed);
        QVERIFY(tick->undo().title.startsWith(QStringLiteral("Adding to your calendar: ")));
        QCOMPARE(tick->undo().hairlineLine, QStringLiteral("Adding to your calendar"));
        // Leaves 0.6 of the 6 seconds, which is shown as 1: the count rounds up, so it does not
        // read 0 while undoing is still possible. By now armed has gone from false to true.
        f->clock->advance(5.4);
        tick->refreshUndo();
        QCOMPARE(tick->undo().secondsLeft, 1);
        QVERIFY(tick->undo().armed);
        // At a count of one the spoken line uses the singular "second".
        QVERIFY(tick->undo().spoken.startsWith(QStringLiteral("Adding to your calendar in 1 second: ")));
        QCOMPARE(tick->undo().hairlineCount, QStringLiteral("Adding in 1"));
    }

    void laterIsHeldBackWhileTheScreenSettles()
    {
        const QString id = QStringLiteral("dr-5c01d8");
        // Starts the short settling time after a decision. A tap on later during it snoozes
        // nothing and leaves a nudge, here with the id "later/dr-5c01d8".
        drafts().settleAfterDecision(false);
        drafts().tapLater(id, false);
        QVERIFY(!model().undo()->isSnoozed(id));
        QVERIFY(model().nudge());
        QCOMPARE(model().nudge()->id, QString(QStringLiteral("later/") + id));
        // Two seconds are enough for the screen to settle, so the same tap now goes through.
        f->clock->advance(2);
        drafts().tapLater(id, false);
        QVERIFY(model().undo()->isSnoozed(id));
        QCOMPARE(model().toast()->text, QStringLiteral("Back in about three hours."));
    }

    void theWaitingWalkSkipsDecidedDrafts()
    {
        // The queue is read once and passed back in for each question, so a walk keeps its length
        // and order while drafts are decided.
        const QStringList queue = drafts().waitingQueue();
        QCOMPARE(queue.size(), 4);
        QCOMPARE(drafts().waitingCurrent(queue), queue.first());
        QCOMPARE(drafts().waitingCounter(queue, queue.first()), QStringLiteral("1 of 4"));
        drafts().tapApprove(queue.first());
        // The approved draft is passed over but keeps its place in the count, so the next one is
        // "2 of 4" and not "1 of 3".
        QCOMPARE(drafts().waitingCurrent(queue), queue.at(1));
        QCOMPARE(drafts().waitingCounter(queue, queue.at(1)), QStringLiteral("2 of 4"));
        // The approved draft is still listed while its undo window is open, so it is the one found
        // here.
        QCOMPARE(drafts().newestPendingListed(), queue.first());
        drafts().takeBack(queue.first());
        QCOMPARE(drafts().waitingCurrent(queue), queue.first());
        // An empty queue gives an empty id.
        QCOMPARE(drafts().waitingCurrent({}), QString());
    }

    void aSaveThatCouldNotStartTheApprovalSaysSo()
    {
        const QString id = QStringLiteral("dr-7f3a1c");
        const auto setup = card(id);
        setup->takeForEditing();
        QCOMPARE(setup->editor().bodyKey, QStringLiteral("body"));
        QVERIFY(setup->editor().hasSubject);
        QCOMPARE(setup->editor().approveLabel, QStringLiteral("Approve and send"));
        // The signal is listened for before the save starts, so its end is not missed.
        QSignalSpy ended(&drafts(), &DraftsArea::saveEnded);
        // The window locks between the save and the approval.
        model().undo()->setCanAct([] { return false; });
        drafts().saveDraft(id, setup->editor().subject, QStringLiteral("Hi Priya, 3 pm is fine."), true);
        QVERIFY(ended.wait(5000));
        // The flag is false although the text was saved, because the approval asked for with it
        // did not start. The message tells the two apart, and the body checked last is the new
        // one: a refused approval does not roll back the save.
        QCOMPARE(ended.first().at(1).toBool(), false);
        QCOMPARE(ended.first().at(2).toString(), QStringLiteral("Saved. Not approved yet."));
        QVERIFY(!model().undo()->pending().contains(id));
        QVERIFY(setup->facts().body.startsWith(QStringLiteral("Hi Priya, 3 pm is fine.")));
    }

    void aReasonLeavesTheStripOnlyOnceTheServiceHasIt()
    {
        const QString id = QStringLiteral("dr-5c01d8");
        QVERIFY(!drafts().tapCancel(id, false));
        commit(id);
        QVERIFY(settleUntil([&] { return drafts().reasonAsks().contains(id); }));
        // The cancelled draft must still be found by id here, since its headline is what the
        // question about the reason shows.
        QCOMPARE(drafts().reasonHeadline(id), ApprovalRules::headline(*model().approval(id)));

        // The scripted 500 answers one request only; the second send below reaches the service's
        // normal reply.
        f->server->scriptReply(QStringLiteral("/api/dash/cancel-reason"), 500, "{}");
        drafts().sendReason(id, QStringLiteral("wrong_content"));
        // Sending is marked within the call, so waiting for the mark to clear cannot pass before
        // the request has begun.
        QVERIFY(drafts().reasonSending(id));
        QVERIFY(settleUntil([&] { return !drafts().reasonSending(id); }));
        // After the failure the question stays, with a note beside it, so the person can send the
        // same reason again.
        QVERIFY(drafts().reasonAsks().contains(id));
        QCOMPARE(drafts().reasonNote(id), QStringLiteral("That did not reach Vezaru. Try again."));

        drafts().sendReason(id, QStringLiteral("wrong_content"));
        QVERIFY(settleUntil([&] { return !drafts().reasonAsks().contains(id); }));
        // A successful send clears the note that the failed one left.
        QCOMPARE(drafts().reasonNote(id), QString());
        const QJsonArray reasons
            = f->server->state().payload(QStringLiteral("decision-log")).value(QLatin1String("reasons")).toArray();
        // One entry after two sends: the refused attempt left nothing in the service's log.
        QCOMPARE(reasons.size(), 1);
        QCOMPARE(reasons.first().toObject().value(QLatin1String("reason")).toString(), QStringLiteral("wrong_content"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class has no meta-object code and does not link.
VEZARU_TEST_MAIN(TestDraftCard)
#include "tst_draftcard.moc"
