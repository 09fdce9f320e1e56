#include "Controls/Announcer.h"
#include "DraftViewFixture.h"
#include "KeyboardReach.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"

#include <QAccessible>
#include <QImage>
#include <cstdlib>

#include <QTest>
#include <QtQuickTest/quicktest.h>

// The sheets around the approval card: the draft editor, read-and-approve
// and the waiting sheet, against the stand-in's seeded drafts.
class TestDraftSheets : public QObject
{
    Q_OBJECT

    static QByteArray cardAndRoom(const QString &id)
    {
        return QStringLiteral("Item { width: 900; height: 1000\n"
                              "  ApprovalCard { x: 20; y: 20; width: 560; pid: \"%1\"; confirmsCancel: true } }")
            .arg(id)
            .toUtf8();
    }
    static bool typeInto(DraftViewFixture &v, const QString &name, const QString &text)
    {
        QObject *editor = v.harness->find(name);
        return editor && editor->setProperty("text", text);
    }
    static QString servedArg(DraftViewFixture &v, const QString &id, const QString &key)
    {
        for (const QJsonValue &item : v.served().value(QLatin1String("items")).toArray())
            if (item.toObject().value(QLatin1String("id")).toString() == id)
                return item.toObject().value(QLatin1String("args")).toObject().value(key).toString();
        return {};
    }

    // The home stack opens a sheet once it stands in a window.
    static bool open(DraftViewFixture &v, const QString &name)
    {
        QObject *sheet = v.harness->find(name);
        return sheet && QMetaObject::invokeMethod(sheet, "open");
    }

    // The read-and-approve sheet of draft `id`, opened and showing.
    static bool openReadApprove(DraftViewFixture &v, const QString &id)
    {
        return v.load(QStringLiteral("Item { width: 900; height: 1000\n"
                                     "  ReadApproveSheet { pid: \"%1\" } }")
                          .arg(id)
                          .toUtf8())
            && open(v, QStringLiteral("readApproveSheet"))
            && QTest::qWaitFor([&] { return v.shows(QStringLiteral("readApproveSheet")); });
    }

private Q_SLOTS:
    void theEditorSavesAndDecidesLater()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-7f3a1c");
        QVERIFY(v.load(cardAndRoom(id)));
        QVERIFY(v.harness->click(QStringLiteral("editButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("draftEditor")));
        QCOMPARE(v.text(QStringLiteral("editorTo")).left(3), QStringLiteral("To "));
        QCOMPARE(v.text(QStringLiteral("subjectFieldEditor")), QStringLiteral("Re: Design review time"));
        QVERIFY(v.text(QStringLiteral("messageFieldEditor")).startsWith(QStringLiteral("Hi Priya,")));
        QCOMPARE(v.text(QStringLiteral("editorApproveButton")), QStringLiteral("Approve and send"));
        QCOMPARE(
            v.text(QStringLiteral("explainButton")),
            QString(QStringLiteral("Explain the change to ") + v.model().assistantName() + QStringLiteral(" instead")));
        QVERIFY(v.item(QStringLiteral("editorApproveButton"))->isEnabled());
        v.pictures(QStringLiteral("editor"));

        // Only spaces: no approving, but it can still be saved.
        QVERIFY(typeInto(v, QStringLiteral("messageFieldEditor"), QStringLiteral("  \n ")));
        QVERIFY(!v.item(QStringLiteral("editorApproveButton"))->isEnabled());
        QVERIFY(v.item(QStringLiteral("editorLaterButton"))->isEnabled());

        QVERIFY(typeInto(v, QStringLiteral("messageFieldEditor"), QStringLiteral("Hi Priya, 3 pm is perfect.")));
        QVERIFY(v.harness->click(QStringLiteral("editorLaterButton")));
        QTRY_VERIFY(!v.shows(QStringLiteral("draftEditor")));
        QCOMPARE(servedArg(v, id, QStringLiteral("body")), QStringLiteral("Hi Priya, 3 pm is perfect."));
        QTRY_COMPARE(v.text(QStringLiteral("draftBody")), QStringLiteral("Hi Priya, 3 pm is perfect."));
        QVERIFY(!v.model().undo()->pending().contains(id));
    }

    void theEditorSavesAndApproves()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-5c01d8");
        QVERIFY(v.load(cardAndRoom(id)));
        QVERIFY(v.harness->click(QStringLiteral("editButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("draftEditor")));
        // A chat post has no subject; its text lives under "text".
        QVERIFY(!v.shows(QStringLiteral("subjectField")));
        QVERIFY(typeInto(v, QStringLiteral("messageFieldEditor"), QStringLiteral("Build 214 is on staging.")));
        QVERIFY(v.harness->click(QStringLiteral("editorApproveButton")));
        QTRY_VERIFY(!v.shows(QStringLiteral("draftEditor")));
        QCOMPARE(servedArg(v, id, QStringLiteral("text")), QStringLiteral("Build 214 is on staging."));
        QTRY_VERIFY(v.shows(QStringLiteral("undoBar")));
    }

    void aFailedSaveStaysOpenWithItsSentence()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-7f3a1c");
        QVERIFY(v.load(cardAndRoom(id)));
        QVERIFY(v.harness->click(QStringLiteral("editButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("draftEditor")));
        v.f.server->scriptReply(QStringLiteral("/api/dash/draft-edit"), 409,
                                R"({"reason":"conflict","error":"This draft already went."})");
        QVERIFY(typeInto(v, QStringLiteral("messageFieldEditor"), QStringLiteral("Changed")));
        QVERIFY(v.harness->click(QStringLiteral("editorApproveButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("editorError")));
        // The sentence is scrolled into view inside the sheet's scrolling column, not cut off at its foot.
        QQuickItem *const error = v.item(QStringLiteral("editorError"));
        QQuickItem *const scroll = error->parentItem()->parentItem()->parentItem(); // column, content, flickable
        QVERIFY(scroll && scroll->inherits("QQuickFlickable"));
        QTRY_VERIFY(error->mapToScene(QPointF(0, error->height())).y()
                    <= scroll->mapToScene(QPointF(0, scroll->height())).y() + 0.5);
        QVERIFY(v.shows(QStringLiteral("draftEditor")));
        QCOMPARE(v.text(QStringLiteral("messageFieldEditor")), QStringLiteral("Changed"));
        QVERIFY(!v.model().undo()->pending().contains(id));
        v.pictures(QStringLiteral("editor-error"));
    }

    void readAndApproveClosesWithTheResult()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-2b9e44");
        QVERIFY(openReadApprove(v, id));
        QVERIFY(v.shows(QStringLiteral("draftEyebrow")));
        QVERIFY(v.text(QStringLiteral("eyebrowLine")).contains(QStringLiteral(" \u00B7 ")));
        QVERIFY(v.text(QStringLiteral("waitingLine")).contains(QStringLiteral("Waiting for you since ")));
        v.pictures(QStringLiteral("read-approve"));

        QVERIFY(v.harness->click(QStringLiteral("approveButton")));
        QVERIFY(v.commit(id));
        v.refreshApprovals();
        QTRY_VERIFY(v.shows(QStringLiteral("resultLine")));
        QCOMPARE(v.text(QStringLiteral("resultLine")), QStringLiteral("Added to your calendar."));
        v.pictures(QStringLiteral("read-approve-result"));
        // It closes by itself a moment later.
        QTRY_VERIFY(!v.shows(QStringLiteral("readApproveSheet")));
    }

    // Approved from the keyboard, the draft goes and with it the row that
    // opened the sheet: the result is read out, and as the sheet closes
    // itself the keyboard is on the row now in that place, else the one before.
    void theKeyboardLandsBesideTheRowThatWent_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("lands");
        QTest::newRow("onto the next") << "second" << "row_third";
        QTest::newRow("the last: onto the one before") << "third" << "row_second";
    }
    void theKeyboardLandsBesideTheRowThatWent()
    {
        QFETCH(QString, opener);
        QFETCH(QString, lands);
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-2b9e44");
        QVERIFY(v.load(QStringLiteral(
                           "Item { width: 900; height: 1000\n"
                           "  function drop(name) { for (let i = 0; i < rows.count; ++i)"
                           "    if (rows.get(i).name === name) { rows.remove(i); return } }\n"
                           "  Column { x: 20; y: 20; width: 200; spacing: 8\n"
                           "    Repeater { model: ListModel { id: rows\n"
                           "        ListElement { name: \"first\" } ListElement { name: \"second\" }"
                           "        ListElement { name: \"third\" } }\n"
                           "      CalmButton { required property string name; objectName: \"row_\" + name;"
                           "        text: name; onClicked: sheet.open() } } }\n"
                           "  ReadApproveSheet { id: sheet; pid: \"%1\" } }")
                           .arg(id)
                           .toUtf8()));
        QQuickWindow *window = v.harness->window();
        v.item("row_" + opener)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(v.shows(QStringLiteral("readApproveSheet")));
        QVERIFY(v.harness->click(QStringLiteral("approveButton")));
        QVERIFY(v.commit(id));
        QMetaObject::invokeMethod(v.harness->root(), "drop", Q_ARG(QVariant, opener));
        QVERIFY(!v.item("row_" + opener));
        v.refreshApprovals();
        QTRY_VERIFY(v.shows(QStringLiteral("resultLine")));
        QCOMPARE(Announcer::instance()->text(), QStringLiteral("Added to your calendar."));
        QTRY_VERIFY(!v.shows(QStringLiteral("readApproveSheet")));
        QTRY_COMPARE(window->activeFocusItem(), v.item(lands));
    }

    void aSheetIsANamedDialogThatTakesTheKeyboardAndEscapeCloses()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-2b9e44");
        QVERIFY(openReadApprove(v, id));
        DraftCardState card(&v.drafts());
        card.setDraftId(id);
        const QString title = card.facts().title;
        QVERIFY(!title.isEmpty());
        QQuickItem *close = v.item(QStringLiteral("readApproveSheetClose"));
        QCOMPARE(KeyboardReach::dialogName(close), title);
        // The keyboard is in the sheet, and Tab stays there.
        QQuickItem *sheet = close;
        while (sheet->parentItem() && !sheet->parentItem()->inherits("QQuickOverlay"))
            sheet = sheet->parentItem();
        QQuickWindow *window = v.harness->window();
        QTRY_VERIFY(KeyboardReach::within(window->activeFocusItem(), sheet));
        // On its Close, so a screen reader says the sheet as it opens (the
        // popup itself, keeping it, reads as a dialog without a name).
        QCOMPARE(window->activeFocusItem(), close);
        QVERIFY(KeyboardReach::tabStaysWithin(window, sheet, 6));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!v.shows(QStringLiteral("readApproveSheet")));
        QVERIFY(v.drafts().isListed(id));
    }

    // Cancelled at the foot of a long card: once the card turns into its
    // one-line "Canceling..." face, the sheet shows that line, not the empty
    // rest of the card it still holds for a moment; in the sheet of one draft
    // and in the one that walks through those waiting.
    void aCardTurningToSendingKeepsItsLineInView_data()
    {
        QTest::addColumn<QString>("sheetType");
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<QString>("steady");
        QTest::newRow("read and approve") << "ReadApproveSheet { pid: \"dr-7f3a1c\" }"
                                          << "readApproveSheet"
                                          << "read";
        QTest::newRow("waiting") << "WaitingSheet { }"
                                 << "waitingSheet"
                                 << "waiting";
    }
    void aCardTurningToSendingKeepsItsLineInView()
    {
        QFETCH(QString, sheetType);
        QFETCH(QString, sheetName);
        QFETCH(QString, steady);
        DraftViewFixture v;
        QVERIFY(v.load(QStringLiteral("Item { width: 760; height: 420\n  %1 }").arg(sheetType).toUtf8()));
        QVERIFY(open(v, sheetName));
        QTRY_VERIFY(v.shows(QStringLiteral("cancelButton")));
        const QString id = sheetName == u"waitingSheet" ? v.harness->find(sheetName)->property("current").toString()
                                                        : QStringLiteral("dr-7f3a1c");
        QVERIFY(!id.isEmpty());
        QQuickItem *cancel = v.item(QStringLiteral("cancelButton"));
        QQuickItem *scroll = cancel->parentItem();
        while (scroll && !scroll->inherits("QQuickFlickable"))
            scroll = scroll->parentItem();
        // The sheet's own column, not a field's.
        while (scroll && scroll->property("steadyName").toString() != steady) {
            scroll = scroll->parentItem();
            while (scroll && !scroll->inherits("QQuickFlickable"))
                scroll = scroll->parentItem();
        }
        QVERIFY(scroll);
        QTRY_VERIFY2(scroll->property("contentHeight").toReal() > scroll->height() + 100,
                 qPrintable(QStringLiteral("%1 in %2").arg(scroll->property("contentHeight").toReal()).arg(scroll->height())));
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        QVERIFY(v.rest());
        QVERIFY(v.harness->click(QStringLiteral("cancelButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("cancelConfirm")));
        QVERIFY(v.harness->click(QStringLiteral("confirmCancelButton")));
        // The walk through those waiting moves on to the next card at once,
        // its top with the "Canceling: ..." bar in view; the sheet of one
        // draft keeps the card, which turns into its sending face.
        if (steady == u"read")
            QVERIFY(v.commit(id));
        const QString shown = steady == u"read" ? QStringLiteral("sendingLine") : QStringLiteral("undoTitle");
        QTRY_VERIFY(v.shows(shown));
        QQuickItem *line = v.item(shown);
        const auto inView = [&] {
            const QRectF at = line->mapRectToItem(scroll, QRectF(0, 0, line->width(), line->height()));
            return at.top() >= 0 && at.bottom() <= scroll->height();
        };
        // At once, not once the card has shrunk a second later.
        QTRY_VERIFY_WITH_TIMEOUT(inView(), 600);
        if (steady != u"read")
            QVERIFY(v.text(shown).startsWith(QStringLiteral("Canceling: ")));
        v.pictures(steady + QStringLiteral("-canceling"));
    }

    void readAndApproveOfADraftNotListed()
    {
        DraftViewFixture v;
        QVERIFY(v.load("Item { width: 900; height: 1000\n"
                       "  ReadApproveSheet { pid: \"dr-gone\" } }"));
        QVERIFY(open(v, QStringLiteral("readApproveSheet")));
        QTRY_VERIFY(v.shows(QStringLiteral("notWaiting")));
        QCOMPARE(v.text(QStringLiteral("notWaiting")), QStringLiteral("This draft is not waiting any more."));
        QVERIFY(v.harness->click(QStringLiteral("readApproveSheetClose")));
        QTRY_VERIFY(!v.shows(QStringLiteral("readApproveSheet")));
    }

    // "Cancel draft?" is a dialog of its own: a named dialog, over the dimmed
    // window, on an opaque surface: the card's words do not show through it.
    void theCancelQuestionHasItsOwnSurfaceAndDimming()
    {
        DraftViewFixture v;
        const QString id = QStringLiteral("dr-7f3a1c");
        QVERIFY(v.load(cardAndRoom(id)));
        QTRY_VERIFY(v.shows(QStringLiteral("cancelButton")));
        QVERIFY(v.rest());
        QQuickItem *card = v.item(QStringLiteral("approvalCard_") + id);
        const QPoint onCard = card->mapToScene(QPointF(8, card->height() / 2)).toPoint();
        const QColor before = v.harness->window()->grabWindow().pixelColor(onCard);

        QVERIFY(v.harness->click(QStringLiteral("cancelButton")));
        QObject *dialog = v.harness->find(QStringLiteral("cancelConfirm"));
        QTRY_VERIFY(dialog && dialog->property("opened").toBool());
        QVERIFY(dialog->property("modal").toBool());
        QQuickItem *content = dialog->property("contentItem").value<QQuickItem *>();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(content);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Dialog);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Cancel this draft? Nothing will be sent."));

        QQuickItem *surface = dialog->property("background").value<QQuickItem *>();
        QVERIFY(surface);
        // Measured once the question is laid out.
        QVERIFY(QQuickTest::qWaitForPolish(v.harness->window()));
        const QRectF frame = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height()));
        // The surface holds the question and both buttons.
        QVERIFY2(frame.contains(content->mapRectToScene(QRectF(0, 0, content->width(), content->implicitHeight()))),
                 qPrintable(QStringLiteral("surface %1x%2").arg(frame.width()).arg(frame.height())));
        for (const bool dark : {false, true}) {
            v.calm()->forceDark(dark);
            QVERIFY(v.harness->drawFrame());
            const QImage shot = v.harness->window()->grabWindow();
            // The padding beside the buttons, down the whole dialog, is the
            // opaque card colour, whatever lies under it.
            const QColor want = v.calm()->opaqueCard();
            for (int y = int(frame.top()) + 30; y < int(frame.bottom()) - 30; y += 3) {
                const QColor got = shot.pixelColor(int(frame.left()) + 8, y);
                QVERIFY2(std::abs(got.red() - want.red()) <= 1 && std::abs(got.green() - want.green()) <= 1
                             && std::abs(got.blue() - want.blue()) <= 1,
                         qPrintable(QStringLiteral("%1 at y %2, not %3").arg(got.name()).arg(y).arg(want.name())));
            }
            if (!dark) {
                // The card behind is dimmed.
                const QColor dimmed = shot.pixelColor(onCard);
                QVERIFY2(dimmed.lightness() < before.lightness(),
                         qPrintable(dimmed.name() + QStringLiteral(" after ") + before.name()));
            }
        }
        v.calm()->forceDark(false);
        v.pictures(QStringLiteral("cancel-confirm"));
        QVERIFY(v.harness->click(QStringLiteral("keepItButton")));
        QTRY_VERIFY(!v.shows(QStringLiteral("cancelConfirm")));
    }

    void theWaitingSheetWalksTheDrafts()
    {
        DraftViewFixture v;
        QVERIFY(v.load("Item { width: 900; height: 1100\n"
                       "  WaitingSheet { } }"));
        QVERIFY(open(v, QStringLiteral("waitingSheet")));
        QTRY_COMPARE(v.text(QStringLiteral("waitingCounter")), QStringLiteral("1 of 4"));
        const QStringList queue = v.drafts().waitingQueue();
        QVERIFY(v.shows(QStringLiteral("approvalCard_") + queue.at(0)));
        QTRY_COMPARE(v.item(QStringLiteral("approvalCard_") + queue.at(0))->opacity(), 1.0);
        v.pictures(QStringLiteral("waiting-first"));

        // The sheet's column moved as it opened: taps wait for it to rest.
        QVERIFY(v.rest());
        QVERIFY(v.harness->click(QStringLiteral("approveButton")));
        QTRY_COMPARE(v.text(QStringLiteral("waitingCounter")), QStringLiteral("2 of 4"));
        QTRY_VERIFY(v.shows(QStringLiteral("approvalCard_") + queue.at(1)));
        QVERIFY(v.shows(QStringLiteral("undoBar")));
        QTRY_COMPARE(v.item(QStringLiteral("approvalCard_") + queue.at(1))->opacity(), 1.0);
        v.pictures(QStringLiteral("waiting-second"));

        // The column is a steady list: a tap on the card that just came in
        // is held back with "One moment" and decides nothing.
        QVERIFY(v.harness->click(QStringLiteral("laterButton")));
        QTRY_COMPARE(v.model().nudge().value_or(Nudge{}).id, QStringLiteral("later/") + queue.at(1));
        QVERIFY(!v.model().undo()->isSnoozed(queue.at(1)));

        // Undo brings the first back.
        QVERIFY(v.rest());
        QVERIFY(v.harness->click(QStringLiteral("undoButton")));
        QTRY_COMPARE(v.text(QStringLiteral("waitingCounter")), QStringLiteral("1 of 4"));
        QTRY_COMPARE(v.item(QStringLiteral("approvalCard_") + queue.at(0))->opacity(), 1.0);
        QVERIFY(v.rest());

        // Cancel asks first; "Keep it" leaves the draft where it is.
        QVERIFY(v.harness->click(QStringLiteral("cancelButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("cancelConfirm")));
        v.pictures(QStringLiteral("waiting-cancel-confirm"));
        QVERIFY(v.harness->click(QStringLiteral("keepItButton")));
        QTRY_VERIFY(!v.shows(QStringLiteral("cancelConfirm")));
        QCOMPARE(v.text(QStringLiteral("waitingCounter")), QStringLiteral("1 of 4"));

        // Later on each: the walk ends with "That's all of them." Each new
        // card first comes to rest, then the hold of its move runs out.
        for (int i = 0; i < 4; ++i) {
            const QString current = v.drafts().waitingCurrent(queue);
            QVERIFY(!current.isEmpty());
            QTRY_COMPARE(v.item(QStringLiteral("approvalCard_") + current)->opacity(), 1.0);
            QVERIFY(v.rest());
            QVERIFY(v.clickWithin(QStringLiteral("approvalCard_") + current, QStringLiteral("laterButton")));
            QTRY_VERIFY(v.drafts().waitingCurrent(queue) != current);
        }
        QTRY_VERIFY(v.shows(QStringLiteral("allDone")));
        v.pictures(QStringLiteral("waiting-done"));
        QVERIFY(v.harness->click(QStringLiteral("doneButton")));
        QTRY_VERIFY(!v.shows(QStringLiteral("waitingSheet")));
    }

    // The sheet asks why only of the drafts cancelled in its own walk: one
    // cancelled on the home before it opened keeps its question there.
    void theWaitingSheetAsksWhyOnlyOfItsOwnCancels()
    {
        DraftViewFixture v;
        QVERIFY(v.load("Item { width: 900; height: 1100\n"
                       "  WaitingSheet { } }"));
        const QString before = v.drafts().waitingQueue().value(0);
        QVERIFY(!before.isEmpty());
        QVERIFY(v.drafts().cancel(before));
        QVERIFY(v.commit(before));
        QVERIFY(settleUntil([&] { return v.drafts().reasonAsks().contains(before); }));
        v.refreshApprovals();
        QTRY_VERIFY(!v.drafts().waitingQueue().contains(before));

        QVERIFY(open(v, QStringLiteral("waitingSheet")));
        QTRY_COMPARE(v.text(QStringLiteral("waitingCounter")), QStringLiteral("1 of 3"));
        QObject *strips = v.harness->find(QStringLiteral("waitingReasonStrips"));
        QVERIFY(strips);
        QCOMPARE(strips->property("count").toInt(), 0);

        const QStringList queue = v.drafts().waitingQueue();
        const QString inSheet = v.drafts().waitingCurrent(queue);
        QTRY_COMPARE(v.item(QStringLiteral("approvalCard_") + inSheet)->opacity(), 1.0);
        QVERIFY(v.rest());
        QVERIFY(v.clickWithin(QStringLiteral("approvalCard_") + inSheet, QStringLiteral("cancelButton")));
        QTRY_VERIFY(v.shows(QStringLiteral("cancelConfirm")));
        QVERIFY(v.harness->click(QStringLiteral("confirmCancelButton")));
        QVERIFY(v.commit(inSheet));
        QTRY_COMPARE(strips->property("count").toInt(), 1);
        QVERIFY(v.shows(QStringLiteral("reasonStrip_") + inSheet));
        QVERIFY(!v.item(QStringLiteral("reasonStrip_") + before));
        // The home's question is still asked.
        QVERIFY(v.drafts().reasonAsks().contains(before));
    }
};

VEZARU_TEST_GUI_MAIN(TestDraftSheets)
#include "tst_draftsheets.moc"
