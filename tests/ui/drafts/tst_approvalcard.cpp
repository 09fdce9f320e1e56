#include "DraftViewFixture.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"
#include "base/TextScale.h"

#include <QAccessible>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <functional>

// The approval card against the stand-in's seeded drafts: what each kind of
// draft shows, and the card through approve, undo, the window running out,
// a failed send, a draft handled elsewhere, Later and cancel.
class TestApprovalCard : public QObject
{
    Q_OBJECT

    static QByteArray oneCard(const QString &id, bool bodyOpen = false)
    {
        // Both values are put in by one arg() call, so a percent sign in the id is not replaced a
        // second time. With "dr-7f3a1c" and true the card gets pid: "dr-7f3a1c" and bodyOpen:
        // true. The text has to start with an item, because the fixture's load() puts the backdrop
        // right after the first brace.
        return QStringLiteral("Item { width: 600; height: 1000\n"
                              "  ApprovalCard { x: 20; y: 20; width: 560; pid: \"%1\"; bodyOpen: %2 } }")
            .arg(id, bodyOpen ? QStringLiteral("true") : QStringLiteral("false"))
            .toUtf8();
    }
    static QJsonObject mailDraft(const QString &id, const QString &body, const QString &created)
    {
        // A pending mail reply in the shape the service lists. `created` should be taken from the
        // fixture's clock and not from the system's, since the card's age and the check for an
        // earlier day depend on it.
        return QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("type"), QStringLiteral("gmail_send")},
            {QStringLiteral("status"), QStringLiteral("pending")},
            {QStringLiteral("kind"), QStringLiteral("reply")},
            {QStringLiteral("created"), created},
            {QStringLiteral("summary"), QStringLiteral("Reply to Sam")},
            {QStringLiteral("args"),
             QJsonObject{{QStringLiteral("to"), QJsonArray{QStringLiteral("sam@example.com")}},
                         {QStringLiteral("subject"), QStringLiteral("Lunch")},
                         {QStringLiteral("body"), body}}},
        };
    }

private Q_SLOTS:
    void eachKindOfDraftShowsItsContent_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("part"); // an item only this kind shows
        QTest::newRow("mail reply") << "dr-7f3a1c"
                                    << "reply"
                                    << "headerValue_To";
        QTest::newRow("invitation") << "dr-2b9e44"
                                    << "invitation"
                                    << "headerValue_When";
        QTest::newRow("chat post") << "dr-5c01d8"
                                   << "chat-post"
                                   << "checkLine";
        QTest::newRow("invoice") << "dr-91d2e0"
                                 << "invoice"
                                 << "invoiceTable";
    }
    void eachKindOfDraftShowsItsContent()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, part);
        DraftViewFixture v;
        QVERIFY2(v.load(oneCard(id, true)), qPrintable(v.harness->errors()));
        // A second card state for the same draft supplies the expected texts, so the test checks
        // that the QML shows what the state says and does not repeat the words.
        DraftCardState card(&v.drafts());
        card.setDraftId(id);
        QCOMPARE(v.text(QStringLiteral("cardTitle")), card.facts().title);
        QCOMPARE(v.text(QStringLiteral("kindLabel")), card.facts().kindLabel);
        QVERIFY(v.shows(QStringLiteral("approveButton")));
        QCOMPARE(v.harness->property(QStringLiteral("approveButton"), "text").toString(), card.facts().approveLabel);
        // The part's name is the failure message, since the row's name alone does not say which
        // item was missing.
        QVERIFY2(v.shows(part), qPrintable(part));
        QVERIFY(v.shows(QStringLiteral("whyLine")));
        QVERIFY(!v.shows(QStringLiteral("connectionNote")));
        v.pictures(QStringLiteral("card-") + name);
    }

    // The minute moves the card's age, and the header rows stay the same
    // items: a selection in them, or a screen reader on them, is not lost.
    void theHeaderRowsStayPutWhenOnlyTheAgeMoves()
    {
        DraftViewFixture v;
        QVERIFY2(v.load(oneCard(QStringLiteral("dr-7f3a1c"), true)), qPrintable(v.harness->errors()));
        const QString before = v.text(QStringLiteral("draftedText"));
        // A QPointer becomes null when its object is deleted, which is how a rebuilt row would be
        // noticed.
        const QPointer<QQuickItem> to = v.item(QStringLiteral("headerRow_To"));
        QVERIFY(to);
        // Two minutes, enough to change a text that counts in minutes; the cards are then
        // refreshed by hand instead of waiting for a timer.
        v.f.clock->advance(120);
        v.drafts().refreshCards();
        QTRY_VERIFY(v.text(QStringLiteral("draftedText")) != before);
        // Items released with deleteLater() live on until this event is handled. Without forcing
        // it, a replaced row could still look alive in the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(to);
        // Finding the same pointer under the name rules out a second row made beside the old one.
        QCOMPARE(v.item(QStringLiteral("headerRow_To")), to.data());
    }

    // A screen reader reads each of a draft's details once, its label with
    // its value: neither the row and its two texts, nor nothing.
    void eachDetailIsReadOnce_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("details");
        QTest::newRow("chat post") << "dr-5c01d8"
                                   << QStringList{QStringLiteral("Channel, #launch-team"),
                                                  QStringLiteral("Workspace, Northwind")};
        // Nothing after the comma leaves the value open: only the label and the start of the
        // reading are checked.
        QTest::newRow("invitation") << "dr-2b9e44" << QStringList{QStringLiteral("When, ")};
    }
    void eachDetailIsReadOnce()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, details);
        DraftViewFixture v;
        QVERIFY2(v.load(oneCard(id, true)), qPrintable(v.harness->errors()));
        QStringList names;
        // A std::function, because the lambda has to call itself. It gathers names from the whole
        // accessibility tree, depth first.
        const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *face) {
            // Leaves out the children too, so texts inside a hidden part do not count as read.
            if (face->state().invisible)
                return;
            names << face->text(QAccessible::Name);
            for (int i = 0; i < face->childCount(); ++i)
                if (QAccessibleInterface *child = face->child(i))
                    walk(child);
        };
        walk(QAccessible::queryAccessibleInterface(v.harness->window()));
        for (const QString &detail : details) {
            // "Channel, #launch-team" splits into the label "Channel" and the value
            // "#launch-team"; only the first comma counts, so a value may hold further ones.
            const QString label = detail.section(QStringLiteral(", "), 0, 0);
            const QString value = detail.section(QStringLiteral(", "), 1);
            // Finds names that begin with the label or with the value. A row reading "Channel,
            // #launch-team" is one match; if its two texts were read as well, there would be
            // three. For an empty value the label is used twice, because an empty alternative
            // would match every name.
            const QStringList read = names.filter(QRegularExpression(QStringLiteral("^(%1|%2)")
                                                                         .arg(QRegularExpression::escape(label),
                                                                              QRegularExpression::escape(value.isEmpty() ? label : value))));
            // One match that starts with the whole detail is wanted: none means it is not read,
            // and several mean it is repeated. A failure prints the names found.
            QVERIFY2(read.size() == 1 && read.first().startsWith(detail), qPrintable(read.join(QStringLiteral(" | "))));
        }
    }

    void approveCountsDownAndCanBeTakenBack()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-7f3a1c");
        QVERIFY(v.load(oneCard(id)));
        QVERIFY(v.harness->click(QStringLiteral("approveButton")));
        // Approving only puts the draft into the undo window; nothing has to reach the service
        // yet.
        QVERIFY(v.model().undo()->pending().contains(id));
        QTRY_VERIFY(v.shows(QStringLiteral("undoBar")));
        QVERIFY(!v.shows(QStringLiteral("approveButton")));
        QVERIFY(v.text(QStringLiteral("undoTitle")).startsWith(QStringLiteral("Sending: ")));
        QTRY_COMPARE(v.text(QStringLiteral("undoSeconds")), QStringLiteral("6"));
        v.pictures(QStringLiteral("card-undo-bar"));

        // Too soon: the tap is held back, the decision stands.
        v.f.clock->advance(0.5);
        // The click itself succeeds, as the button is not disabled. That the tap was held back
        // shows only in the nudge and in the decision still pending.
        QVERIFY(v.harness->click(QStringLiteral("undoButton")));
        QCOMPARE(v.model().nudge()->id, QString(QStringLiteral("undo/") + id));
        QVERIFY(v.model().undo()->pending().contains(id));
        QTRY_VERIFY(v.shows(QStringLiteral("undoButtonMoment")));

        v.f.clock->advance(1.5);
        // The card leaves with the nudge.
        QTRY_VERIFY(!v.shows(QStringLiteral("undoButtonMoment")));
        // The clock has moved 0.5 + 1.5 = 2 seconds since the approval, so 6 has become 4, and the
        // same button now takes the tap.
        QTRY_COMPARE(v.text(QStringLiteral("undoSeconds")), QStringLiteral("4"));
        QVERIFY(v.harness->click(QStringLiteral("undoButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("approveButton")));
        QVERIFY(!v.model().undo()->pending().contains(id));
        // No toast for the undo bar's Undo.
        QVERIFY(!v.model().toast());
        // Well past the six seconds, so a decision that had only been hidden and not withdrawn
        // would have been sent by now.
        v.f.clock->advance(10);
        QVERIFY(v.f.settleDecisions());
        QCOMPARE(countRequests(*v.f.server, QStringLiteral("/api/dash/resolve")), 0);
    }

    void theWindowRunsOutThenTheCardSendsAndShrinks()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-2b9e44");
        QVERIFY(v.load(oneCard(id)));
        QQuickItem *card = v.item(QStringLiteral("approvalCard_") + id);
        // Waits for the layout, since the full height measured next is what the later heights are
        // compared with.
        QTRY_VERIFY(card->height() > 200);
        const qreal full = card->height();
        // Keeps the draft exactly as served before the decision, so it can be put back into the
        // list after the commit.
        QJsonObject original;
        for (const QJsonValue &item : v.served().value(QLatin1String("items")).toArray())
            if (item.toObject().value(QLatin1String("id")).toString() == id)
                original = item.toObject();
        QVERIFY(v.harness->click(QStringLiteral("approveButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("undoBar")));
        const qreal decided = card->height();
        QVERIFY(decided < full); // the undo bar is lower than the decision row
        // commit() advances seven seconds, one more than the countdown starts with, and returns
        // once the service's answer is recorded.
        QVERIFY(v.commit(id));
        // The service took it but its list still shows it: the card is sending.
        v.serve(original);
        QTRY_VERIFY(v.shows(QStringLiteral("sendingLine")));
        QCOMPARE(v.text(QStringLiteral("sendingStatus")), QStringLiteral("Adding to your calendar..."));
        // The settled face keeps the card's height, then it shrinks and taps are held.
        QCOMPARE(card->height(), decided);
        v.pictures(QStringLiteral("card-sending"));
        QTRY_VERIFY(card->height() < decided);
        // Content moves up when the card shrinks, so a quiet time has to be set that keeps a tap
        // from landing on something else.
        QVERIFY(v.model().tapGuard().quietUntil().has_value());
        // After 90 s it says it is still going and that nothing is lost.
        v.f.clock->advance(91);
        QTRY_VERIFY(v.shows(QStringLiteral("nothingLost")));
        QCOMPARE(v.text(QStringLiteral("nothingLost")),
                 QStringLiteral("Nothing is lost. It stays here until it is confirmed."));
        v.pictures(QStringLiteral("card-still-going"));
        // The next list no longer holds it: the card is gone.
        v.dropServed(id);
        v.refreshApprovals();
        QTRY_VERIFY(!card->isVisible());
    }

    void theHomeLayoutShowsTheHairlineAndItsUndoSaysSo()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-7f3a1c");
        // The fixture starts with the tab layout, so the switch comes before the card is loaded.
        v.model().setHomeAvailable(true);
        QVERIFY(v.load(oneCard(id)));
        QVERIFY(v.shows(QStringLiteral("effectBox")));
        QVERIFY(!v.shows(QStringLiteral("cardExplanation")));
        QVERIFY(v.harness->click(QStringLiteral("approveButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("sendHairline")));
        QCOMPARE(v.text(QStringLiteral("hairlineText")), QStringLiteral("Sending to priya.raman@northwind.example"));
        v.pictures(QStringLiteral("card-hairline"));
        // One second is enough here; half a second after approving, the undo bar's test still has
        // its tap held back.
        v.f.clock->advance(1);
        QVERIFY(v.harness->click(QStringLiteral("hairlineButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("approveButton")));
        // Unlike the undo bar's Undo, this one confirms itself with a toast.
        QCOMPARE(v.model().toast()->text, QStringLiteral("Not sent. The draft is here."));
    }

    void aSendThatFailsSaysSoAndKeepsTheDraft()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-5c01d8");
        QVERIFY(v.load(oneCard(id)));
        v.f.server->scriptReply(QStringLiteral("/api/dash/resolve"), 503, "{}", 10);
        QVERIFY(v.harness->click(QStringLiteral("approveButton")));
        // A refused send is an outcome as well, so commit() returns true here; it says that the
        // attempt is over and not that it worked.
        QVERIFY(v.commit(id));
        QTRY_VERIFY(v.shows(QStringLiteral("failureLines")));
        QCOMPARE(v.text(QStringLiteral("failureLine")), QStringLiteral("That did not go through."));
        QVERIFY(v.shows(QStringLiteral("tryAgainButton")));
        QVERIFY(v.shows(QStringLiteral("approveButton")));
        // The draft is still in the model, so the card can offer both a new try and the usual
        // decision.
        QVERIFY(v.model().approval(id));
        v.pictures(QStringLiteral("card-failed"));
        // Drops whatever scripted refusals are left, so the next try does not run into them.
        v.f.server->clearScripts();
        QVERIFY(v.harness->click(QStringLiteral("tryAgainButton")));
        // Trying again opens a new undo window instead of sending at once.
        QTRY_VERIFY(v.shows(QStringLiteral("undoBar")));
    }

    void aDraftHandledElsewhereSaysSo()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-91d2e0");
        QVERIFY(v.load(oneCard(id)));
        QVERIFY(v.harness->click(QStringLiteral("approveButton")));
        // Removed after the approval and without a refresh: the model still holds the draft, and
        // the commit is the first to meet a service that no longer has it.
        v.dropServed(id);
        QVERIFY(v.commit(id));
        QTRY_VERIFY(v.shows(QStringLiteral("alreadyNote")));
        QCOMPARE(v.text(QStringLiteral("alreadyText")), QStringLiteral("Already handled elsewhere."));
        v.pictures(QStringLiteral("card-already"));
    }

    void mailTextWithMarkupShowsAsWritten()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-html");
        const QString body
            = QStringLiteral("<b>Hi</b> Sam,<br><img src=x onerror=alert(1)> &amp; <a href=\"http://x\">y</a>");
        // Served before the card is loaded, so the model already knows the draft when the card
        // looks it up by id.
        v.serve(mailDraft(id, body, v.f.clock->now().toString(Qt::ISODate)));
        QVERIFY(v.load(oneCard(id)));
        QCOMPARE(v.text(QStringLiteral("draftBody")), body);
        // The text comparison alone proves little, because a text item can hand back its source
        // string and still draw it as markup. The format shows that the tags are drawn as
        // characters.
        QCOMPARE(v.harness->property(QStringLiteral("draftBody"), "textFormat").toInt(), 0); // plain text
        v.pictures(QStringLiteral("card-mail-markup"));
    }

    void aLongMailIsCutUntilShownWhole()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-long");
        QStringList lines;
        for (int i = 1; i <= 14; ++i)
            lines << QStringLiteral("Line %1 of a long reply.").arg(i);
        v.serve(mailDraft(id, lines.join(u'\n'), v.f.clock->now().toString(Qt::ISODate)));
        QVERIFY(v.load(oneCard(id)));
        QCOMPARE(v.text(QStringLiteral("showMoreButton")), QStringLiteral("Show the whole email"));
        QQuickItem *body = v.item(QStringLiteral("draftBody"));
        // The text keeps its full implicit height and its parent is what cuts it, so a smaller
        // parent means hidden lines. Opened, the two heights are equal.
        QVERIFY(body->parentItem()->height() < body->implicitHeight());
        v.pictures(QStringLiteral("card-long-cut"));
        QVERIFY(v.harness->click(QStringLiteral("showMoreButton")));
        QCOMPARE(v.text(QStringLiteral("showMoreButton")), QStringLiteral("Show less"));
        QCOMPARE(body->parentItem()->height(), body->implicitHeight());
    }

    void aDraftFromAnEarlierDayAsksForARewrite()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-stale");
        // The day's words and the date two days back belong together: the same sentence dated
        // today keeps the ordinary buttons, as the "decision row" case further down shows.
        v.serve(mailDraft(id, QStringLiteral("Can we talk this afternoon?"),
                          v.f.clock->now().addDays(-2).toString(Qt::ISODate)));
        QVERIFY(v.load(oneCard(id)));
        QVERIFY(v.shows(QStringLiteral("staleWarning")));
        QVERIFY(
            v.text(QStringLiteral("staleWarningText")).startsWith(QStringLiteral("This draft says \u201Ctoday\u201D")));
        // The warning replaces approving, so the outdated text cannot be sent from this row; a
        // rewrite is offered in its place.
        QVERIFY(!v.shows(QStringLiteral("approveButton")));
        QVERIFY(v.shows(QStringLiteral("rewriteButton")));
        v.pictures(QStringLiteral("card-stale-today"));
        // Later on this row hides the draft without a toast.
        QVERIFY(v.harness->click(QStringLiteral("staleLaterButton")));
        QVERIFY(v.model().undo()->isSnoozed(id));
        QVERIFY(!v.model().toast());
    }

    // At the theme's largest text size the card's texts grow with it and its
    // buttons stand in one column, each as wide as the card's content, in
    // their order, none cut at the card's edge.
    void atTheLargestTextSizeTheButtonsStack_data()
    {
        QTest::addColumn<bool>("stale");
        QTest::addColumn<QStringList>("buttons"); // top to bottom
        // The order in each list is part of the check, as the positions are compared from one
        // button to the next.
        QTest::newRow("decision row") << false
                                      << QStringList{"approveButton", "editButton", "laterButton", "cancelButton"};
        QTest::newRow("stale-today row") << true
                                         << QStringList{"rewriteButton", "staleLaterButton", "staleCancelButton"};
    }
    void atTheLargestTextSizeTheButtonsStack()
    {
        QFETCH(bool, stale);
        QFETCH(QStringList, buttons);
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-sizes");
        // One body serves both rows; only the date differs, today or two days back, and that
        // decides which set of buttons appears.
        v.serve(mailDraft(id, QStringLiteral("Can we talk this afternoon?"),
                          v.f.clock->now().addDays(stale ? -2 : 0).toString(Qt::ISODate)));
        QVERIFY(v.load(oneCard(id)));
        Calm &calm = *v.calm();
        // Read before the scale changes, to have something the larger heading can be compared
        // with.
        const int usual = calm.heading().pixelSize();
        calm.setTextScale(TextScale::steps.back());
        QVERIFY(calm.accessibilitySize());
        QVERIFY(calm.heading().pixelSize() > usual);
        QCOMPARE(v.harness->property(QStringLiteral("cardTitle"), "font").value<QFont>().pixelSize(),
                 calm.heading().pixelSize());
        // The pictures draw the window, so its layout has caught up with the new size.
        v.pictures(QStringLiteral("card-largest-text") + (stale ? QStringLiteral("-stale") : QString()));

        QQuickItem *column = v.item(QStringLiteral("draftColumn"));
        QVERIFY(column);
        // Scene coordinates, so that buttons with different parents can be compared with the
        // column and with each other.
        const qreal left = column->mapToScene(QPointF(0, 0)).x();
        // Holds the bottom edge of the previous button; -1 lets the first one start at the very
        // top.
        qreal below = -1;
        for (const QString &name : buttons) {
            QQuickItem *button = v.item(name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            const QPointF at = button->mapToScene(QPointF(0, 0));
            QCOMPARE(at.x(), left);
            QCOMPARE(button->width(), column->width());
            // Each top must lie at or below the last bottom, so this checks the order and that no
            // two buttons overlap.
            QVERIFY2(at.y() >= below, qPrintable(name));
            below = at.y() + button->height();
        }
        // The last button must end inside the column; half a pixel is allowed for rounding.
        QVERIFY(below <= column->mapToScene(QPointF(0, column->height())).y() + 0.5);
        calm.setTextScale(1.0);
    }

    void anUnreachableServiceDisablesTheDecisions()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-7f3a1c");
        QVERIFY(v.load(oneCard(id)));
        // Scripted after the load, so the card already shows a draft from a good list when the
        // next refresh fails.
        v.f.server->scriptReply(QStringLiteral("/api/dash/approvals"), 503, "{}", 5);
        // The refresh has to report its failure here; the draft stays on the card and only the
        // decisions are switched off.
        QVERIFY(!awaitTask(v.model().approvals()->refresh(true)));
        QTRY_VERIFY(v.shows(QStringLiteral("connectionNote")));
        QCOMPARE(v.text(QStringLiteral("connectionNoteText")),
                 QStringLiteral("Vezaru cannot be reached right now. You can decide on this once it is back."));
        QVERIFY(!v.item(QStringLiteral("approveButton"))->isEnabled());
        // The harness refuses to click a disabled button and returns false; the next check
        // confirms that no decision was recorded.
        QVERIFY(!v.harness->click(QStringLiteral("approveButton")));
        QVERIFY(!v.model().undo()->pending().contains(id));
        v.pictures(QStringLiteral("card-offline"));
    }

    void thePageListsTheDraftsAndTheirDecisions()
    {
        DraftViewFixture v;
        // The window is tall so that the cards the test clicks have room to be laid out in view.
        QVERIFY(v.load("Item { width: 640; height: 1400; DraftsPage { } }"));
        auto *list = v.item(QStringLiteral("draftsList"));
        QTRY_COMPARE(list->property("count").toInt(), 4);
        v.pictures(QStringLiteral("page"));

        // Later: a toast, and the draft leaves the page.
        const QString later = QStringLiteral("dr-7f3a1c");
        // Each card has a button of this name, so the click is limited to the card of one draft.
        QVERIFY(v.clickWithin(QStringLiteral("approvalCard_") + later, QStringLiteral("laterButton")));
        QCOMPARE(v.model().toast()->text, QStringLiteral("Back in about three hours."));
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QVERIFY(v.model().undo()->isSnoozed(later));

        // Cancel acts at once on the page; once the service took it, the reason strip asks why.
        const QString cancelled = v.model().drafts()->list()->get(0).value(QStringLiteral("draftId")).toString();
        QVERIFY(v.clickWithin(QStringLiteral("approvalCard_") + cancelled, QStringLiteral("cancelButton")));
        QVERIFY(v.model().undo()->pending().contains(cancelled));
        QTRY_VERIFY(v.text(QStringLiteral("undoTitle")).startsWith(QStringLiteral("Canceling: ")));
        QVERIFY(v.commit(cancelled));
        const QString strip = QStringLiteral("reasonStrip_") + cancelled;
        QTRY_VERIFY(v.shows(strip));
        v.refreshApprovals();
        // Of the four drafts one was put off and one cancelled, which leaves two; the strip is not
        // counted as a draft.
        QTRY_COMPARE(list->property("count").toInt(), 2);
        v.pictures(QStringLiteral("page-reason-strip"));
        v.f.clock->advance(2); // past the hold of the card that shrank
        QVERIFY(v.harness->click(QStringLiteral("reason_never_this_kind")));
        QTRY_VERIFY(!v.item(strip));
        const QJsonArray reasons
            = v.f.server->state().payload(QStringLiteral("decision-log")).value(QLatin1String("reasons")).toArray();
        QCOMPARE(reasons.size(), 1);
        QCOMPARE(reasons.first().toObject().value(QLatin1String("reason")).toString(),
                 QStringLiteral("never_this_kind"));

        // Skip closes the next strip at once and sends nothing, not even after
        // a later call to the service went through.
        const QString skipped = v.model().drafts()->list()->get(0).value(QStringLiteral("draftId")).toString();
        QVERIFY(v.clickWithin(QStringLiteral("approvalCard_") + skipped, QStringLiteral("cancelButton")));
        QVERIFY(v.commit(skipped));
        const QString skipStrip = QStringLiteral("reasonStrip_") + skipped;
        QTRY_VERIFY(v.shows(skipStrip));
        v.f.clock->advance(2);
        QVERIFY(v.clickWithin(skipStrip, QStringLiteral("reasonSkip")));
        QVERIFY(!v.drafts().reasonSending(skipped));
        QTRY_VERIFY(!v.item(skipStrip));
        // The question itself must be gone from the coordinator, or the strip could come back with
        // the next update.
        QVERIFY(!v.model().undo()->reasonAsks().contains(skipped));
        v.refreshApprovals();
        // The one request is the reason given for the first cancelled draft; a skip that was sent
        // after all would make it two.
        QCOMPARE(countRequests(*v.f.server, QStringLiteral("/api/dash/cancel-reason")), 1);
        QCOMPARE(v.f.server->state()
                     .payload(QStringLiteral("decision-log"))
                     .value(QLatin1String("reasons"))
                     .toArray()
                     .size(),
                 1);
    }
};

VEZARU_TEST_GUI_MAIN(TestApprovalCard)
#include "tst_approvalcard.moc"
