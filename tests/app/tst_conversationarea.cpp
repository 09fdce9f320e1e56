/*
 * Runs the chat view's side of the app against a test server and checks what its list models and
 * texts show after real requests. The usual path is to send, wait until sending ends, then read
 * the thread, because a message moves from the outgoing list into the rows when the thread shows
 * it. Refusals are scripted on the server before the call that should meet them, and the request
 * log is cleared first where requests are counted. Files are read in the background, so their
 * results are checked only once none is being prepared. Reply files are reached by row key and
 * file key, and dictation is fed with recorded speech.
 */
#include "AppModelFixture.h"
#include "MissingDependency.h"
#include "SpokenAudio.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/conversation/ReplyFileCardState.h"
#include "base/ClientClock.h"
#include "base/ISODates.h"
#include "conversation/ChatSession.h"
#include "conversation/ThreadFile.h"
#include "voice/VoiceInput.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The conversation as the chat view sees it: its rows as a list model that
// grows row by row, and sending from the view.
class TestConversationArea : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    // Watches the rows for as long as a test runs and reports a broken model rule as a test
    // failure. Declared after f so that it is destroyed before the model it watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
    AppModel &model() { return *f->model; }
    ConversationArea &talk() { return *f->model->conversation(); }
    ThreadListModel &rows() { return *talk().messages(); }
    // Reads a role by name, as a delegate does. A name the model does not have gives an empty
    // variant, so a misspelt role shows up as false or empty and not as an error.
    QVariant role(int row, const char *name) { return rows().get(row).value(QString::fromLatin1(name)); }
    // A failed QVERIFY in a helper is recorded but leaves only the helper; the calling test goes
    // on to its next line.
    void readThread() { QVERIFY(awaitTask(model().threadStore()->refresh(true))); }
    // Reads the thread until the running turn's answer has landed.
    void readUntilAnswered()
    {
        // The first read learns whether a turn is running at all. The loop is bounded to five more
        // reads so that a turn that does not end makes the later checks fail instead of hanging
        // the test.
        readThread();
        for (int i = 0; i < 5 && talk().turnRunning(); ++i)
            readThread();
    }
    // Gives an empty URL when the file cannot be written in full. The file is closed, and so
    // flushed, when the function returns.
    QUrl writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return QUrl::fromLocalFile(file.fileName());
    }
    // Zero means that the picked files have been read, whether they were accepted or refused;
    // files() and fileNote() tell which.
    bool prepared()
    {
        return settleUntil([&] { return talk().preparing() == 0; });
    }
    QList<ThreadFile> filesOf(int row) { return role(row, "files").value<QList<ThreadFile>>(); }
    QString lastRowKey() { return role(rows().count() - 1, "rowKey").toString(); }
    // value(0) gives a default ThreadFile when the last row has no files, so the caller's
    // comparison fails instead of reading out of range.
    ThreadFile lastRowFile() { return filesOf(rows().count() - 1).value(0); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        // Attached while the list is still empty, so that filling it after sign-in is checked too.
        tester = std::make_unique<QAbstractItemModelTester>(&rows(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        f->signIn();
        readThread();
    }
    void cleanup()
    {
        // The tester listens to a model the fixture owns, so it goes first.
        tester.reset();
        f.reset();
    }

    void theRowsShowWhoSaidWhat_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("fromPerson");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QStringList>("choices");
        // The row numbers are positions in the test server's seeded thread of six messages; a
        // change to that seed means changing them here.
        QTest::newRow("the person") << 0 << true << "" << QStringList();
        QTest::newRow("a draft") << 1 << false << "dr-91d2e0" << QStringList();
        QTest::newRow("with choices") << 5 << false << "dr-5c01d8"
                                      << QStringList{QStringLiteral("Send it"), QStringLiteral("Let me edit it first")};
    }
    void theRowsShowWhoSaidWhat()
    {
        QFETCH(int, row);
        QFETCH(bool, fromPerson);
        QFETCH(QString, draft);
        QFETCH(QStringList, choices);
        QVERIFY(talk().loaded());
        QCOMPARE(rows().count(), 6);
        QCOMPARE(role(row, "fromPerson").toBool(), fromPerson);
        QCOMPARE(role(row, "draftId").toString(), draft);
        QCOMPARE(role(row, "choices").toStringList(), choices);
        QVERIFY(!role(row, "text").toString().isEmpty());
        // Looking a row up by its own key has to lead back to it, which also shows that no earlier
        // row has the same key.
        QCOMPARE(rows().indexOf(role(row, "rowKey").toString()), row);
    }

    void aSentMessageJoinsTheEndWithoutDisturbingTheRest()
    {
        QStringList seen;
        // The log keeps the order of structural changes only. A dataChanged is not recorded, so
        // updating a row in place is allowed here.
        connect(&rows(), &QAbstractItemModel::rowsRemoved, this, [&] { seen << QStringLiteral("remove"); });
        connect(&rows(), &QAbstractItemModel::rowsMoved, this, [&] { seen << QStringLiteral("move"); });
        connect(&rows(), &QAbstractItemModel::modelReset, this, [&] { seen << QStringLiteral("reset"); });
        connect(&rows(), &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first) { seen << QStringLiteral("insert %1").arg(first); });
        QVERIFY(talk().send(QStringLiteral("Thanks, send it at noon.")));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        QCOMPARE(talk().problem(), QString());
        readThread();
        // The six seeded rows are 0 to 5, so a message that joins the end is inserted at 6.
        QVERIFY2(!seen.isEmpty() && seen.first() == QLatin1String("insert 6"), qPrintable(seen.join(u',')));
        // As many inserts as entries means that there was no remove, move or reset, any of which
        // could make the view lose its place.
        QVERIFY2(seen.filter(QStringLiteral("insert")).size() == seen.size(), qPrintable(seen.join(u',')));
        QVERIFY(rows().count() > 6);
    }

    void whatCannotBeSentSaysWhy_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("locked") << true << "Hello"
                                << "Unlock Vezaru first.";
        // 20,000 characters, far over the limit of 4,000; the exact edge is checked with 4,001
        // further down.
        QTest::newRow("too long") << false << QString(20000, u'x')
                                  << QStringLiteral(
                                         "That message is over 4,000 characters. Shorten it or send it in parts.");
    }
    void whatCannotBeSentSaysWhy()
    {
        QFETCH(bool, locked);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        model().setLocked(locked);
        f->server->clearRequestLog();
        // The refusal is the return value itself, so there is nothing to wait for before counting
        // requests.
        QVERIFY(!talk().send(text));
        QCOMPARE(talk().problem(), problem);
        QVERIFY(!talk().sending());
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/capture")), 0);
    }

    void rowsReadAsThePersonReadsThem()
    {
        const QDateTime now = f->clock->now();
        QCOMPARE(talk().rowTime(now.toString(Qt::ISODate)), model().clock().timeText(now));
        // Two days back is another calendar day in any time zone, so the text has to carry the day
        // as well as the time.
        const QDateTime before = now.addDays(-2);
        QCOMPARE(talk().rowTime(before.toString(Qt::ISODate)),
                 ISODates::shortDay(model().clock().dayString(before), model().clock().timeZone())
                     + QStringLiteral(", ") + model().clock().timeText(before));
        // Text that is no date gives an empty time, not a made-up one.
        QCOMPARE(talk().rowTime(QStringLiteral("not a time")), QString());
        // The choices arrive as a marker at the end of the text. replyText cuts off the marker and
        // the blank line before it, and replyChoices turns it into a list.
        const QString reply = QStringLiteral("Shall I send it?\n\n[[choices:Yes|No|Later]]");
        QCOMPARE(talk().replyText(reply), QStringLiteral("Shall I send it?"));
        QCOMPARE(talk().replyChoices(reply, {}), (QStringList{"Yes", "No", "Later"}));
        // Without a marker in the text, the choices handed in are used.
        QCOMPARE(talk().replyChoices(QStringLiteral("Plain"), {QStringLiteral("Own")}), QStringList{"Own"});
        QCOMPARE(talk().title(), QStringLiteral("Talk to ") + model().assistantName());
        QCOMPARE(talk().statusNote(), QString());
    }

    // A failed refresh keeps the rows and says since when, as the locale
    // writes a short time: hours and minutes, no seconds.
    void aFailedRefreshSaysSinceWhenInAShortTime_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("time");
        QTest::newRow("C") << "C" << "13:33";
        QTest::newRow("en_US") << "en_US" << "1:33 PM";
        QTest::newRow("en_GB") << "en_GB" << "13:33";
        QTest::newRow("de_DE") << "de_DE" << "13:33";
    }
    void aFailedRefreshSaysSinceWhenInAShortTime()
    {
        QFETCH(QString, locale);
        QFETCH(QString, time);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // The default locale belongs to the whole process, and a failing QCOMPARE returns early,
        // so a guard puts it back on any way out.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        const ClientClock person = model().clock();
        // The 40 seconds are there so that a format with seconds would show. The time is built in
        // the person's zone and set as UTC, and comes out as 13:33 again.
        const QDateTime read(person.local(f->clock->now()).date(), QTime(13, 33, 40), person.timeZone());
        f->clock->setNow(read.toUTC());
        // This read succeeds and fixes the "as of" time. The server error is scripted only after
        // it, so that the next refresh is the one that fails.
        readThread();
        f->server->scriptReply(QStringLiteral("/api/dash/thread"), 500, "{}", 5);
        QVERIFY(!awaitTask(model().threadStore()->refresh(true)));
        QCOMPARE(talk().statusNote(), QStringLiteral("Could not refresh. Showing messages as of ") + time + u'.');
        QCOMPARE(rows().count(), 6);
    }

    void fourFilesGoWithAMessageAndAFifthIsRefused()
    {
        QTemporaryDir dir;
        QList<QUrl> urls;
        for (int i = 1; i <= 5; ++i)
            urls << writeFile(dir, QStringLiteral("note %1.txt").arg(i),
                              QByteArray("Line of notes ") + QByteArray::number(i));
        // A web address among them is passed over.
        talk().addFiles(urls + QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.txt"))});
        // Five, not six: the web address is dropped before preparing starts. The limit of four is
        // applied later, when the files have been read.
        QCOMPARE(talk().preparing(), 5);
        // Sending is blocked while files are still being prepared, since they would be missing
        // from the message.
        QVERIFY(!talk().canSend(QString()));
        QVERIFY(prepared());
        QCOMPARE(talk().files().size(), 4);
        // The fifth file is refused with a note, and the four before it stay attached.
        QCOMPARE(talk().fileNote(), QStringLiteral("You can send up to 4 files at a time."));
        QCOMPARE(talk().sendLabel(), QStringLiteral("Send with 4 files"));
        AttachedFilesModel &attached = *talk().attachments();
        QCOMPARE(attached.count(), 4);
        QCOMPARE(attached.get(0).value(QStringLiteral("name")).toString(), QStringLiteral("note 1.txt"));
        QCOMPARE(attached.get(0).value(QStringLiteral("kind")).toInt(), int(ChatFile::Kind::Other));

        // Removing one clears the note and takes only its row; an empty draft with files can go.
        const QString kept = attached.get(0).value(QStringLiteral("fileId")).toString();
        QSignalSpy removed(&attached, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&attached, &QAbstractItemModel::modelReset);
        talk().removeFile(attached.get(3).value(QStringLiteral("fileId")).toString());
        QCOMPARE(attached.count(), 3);
        QCOMPARE(removed.count(), 1);
        // Argument 1 of rowsRemoved is the first removed row: the last of the four files, at index
        // 3.
        QCOMPARE(removed.first().at(1).toInt(), 3);
        QCOMPARE(reset.count(), 0);
        // The first file keeps its place, found by its id, so a view can go on showing its row.
        QCOMPARE(attached.indexOf(kept), 0);
        QCOMPARE(talk().fileNote(), QString());
        // Text of blanks alone would be refused without files; the three attached ones make it a
        // message.
        QVERIFY(talk().canSend(QStringLiteral("  \n")));
        f->server->clearRequestLog();
        QVERIFY(talk().sendMessage(QStringLiteral("Here are the notes")));
        // The composer is emptied as soon as the message is taken, not when it is delivered. From
        // here on the files belong to the outgoing row.
        QVERIFY(talk().files().isEmpty());
        QCOMPARE(attached.count(), 0);
        QCOMPARE(talk().outgoing()->count(), 1);
        // On its way the message names its files, for the row and for assistive technologies.
        const QVariantMap going = talk().outgoing()->get(0);
        QCOMPARE(going.value(QStringLiteral("files")).value<QList<ThreadFile>>().size(), 3);
        QCOMPARE(going.value(QStringLiteral("summary")).toString(),
                 QStringLiteral("Here are the notes, with note 1.txt, note 2.txt, note 3.txt"));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        // Three files and a text still make a single capture request.
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/capture")), 1);
        readThread();
        QList<ThreadFile> sent;
        // Searches from the end, because a reply without files may have come in after the message.
        for (int i = rows().count() - 1; i >= 0 && sent.isEmpty(); --i)
            sent = filesOf(i);
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.first().name, QStringLiteral("note 1.txt"));
    }

    void aSentPhotoKeepsItsPictureForItsRow()
    {
        QTemporaryDir dir;
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor(80, 160, 140));
        QVERIFY(photo.save(dir.filePath(QStringLiteral("harbor.png"))));
        const QUrl notes = writeFile(dir, QStringLiteral("notes.txt"), "Agenda");
        talk().addFiles({QUrl::fromLocalFile(dir.filePath(QStringLiteral("harbor.png"))), notes});
        QVERIFY(prepared());
        QCOMPARE(talk().files().size(), 2);
        // Files alone are enough: the text may be empty.
        QVERIFY(talk().sendMessage(QString()));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        readThread();
        // Goes back to the newest row with files and stops at row 0 at the latest, where the size
        // check below then fails.
        int row = rows().count() - 1;
        while (row > 0 && filesOf(row).isEmpty())
            --row;
        QCOMPARE(filesOf(row).size(), 2);
        // The row's pictures, by position: the photo's, none for the notes.
        const QStringList pictures = talk().sentThumbnails(role(row, "cid").toString());
        // The list has one entry for each file of the row, so that position 1 still means the
        // second file although it has no picture.
        QCOMPARE(pictures.size(), 2);
        QVERIFY(pictures.at(0).startsWith(QStringLiteral("data:image/jpeg;base64,")));
        // A data URL has its base64 bytes after the comma. The PNG that went in comes back as a
        // JPEG.
        const QImage picture = QImage::fromData(QByteArray::fromBase64(pictures.at(0).section(u',', 1).toLatin1()));
        QVERIFY(!picture.isNull());
        // JPEG is lossy, so the green of 160 has to come back only to within 10.
        QVERIFY(std::abs(picture.pixelColor(10, 10).green() - 160) < 10);
        QCOMPARE(pictures.at(1), QString());
    }

    void filesThatCannotGoSayWhy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("note");
        QTest::newRow("empty") << QByteArray() << "One of those files could not be read. Try adding it again.";
        // The length is given because the bytes start with a zero: without it the array would end
        // there and be empty, the same case as the row above. It is 5 bytes plus the 7 of "
        // binary", so 12.
        QTest::newRow("not a known kind")
            << QByteArray("\x00\x01\x02\xff\xfe binary", 12)
            << "That kind of file cannot be read here. Send a photo, a PDF or a text file.";
    }
    void filesThatCannotGoSayWhy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, note);
        QTemporaryDir dir;
        talk().addFiles({writeFile(dir, QStringLiteral("odd.bin"), bytes)});
        QVERIFY(prepared());
        QVERIFY(talk().files().isEmpty());
        QCOMPARE(talk().fileNote(), note);
        // A picker that fails leaves the same note as a file that cannot be read, and replaces the
        // note that was there.
        talk().pickFailed();
        QCOMPARE(talk().fileNote(), QStringLiteral("One of those files could not be read. Try adding it again."));
    }

    void aDropIsTakenOnlyWhereFilesAreAccepted()
    {
        QTemporaryDir dir;
        const QUrl file = writeFile(dir, QStringLiteral("a.txt"), "words");
        // A drop with nothing local in it is refused as a whole.
        QVERIFY(!talk().acceptDrop({QUrl(QStringLiteral("https://example.com/"))}));
        QVERIFY(talk().canAttach());
        // A mixed drop is accepted for its local file, and the address beside it is left out, so
        // one file is attached.
        QVERIFY(talk().acceptDrop({QUrl(QStringLiteral("https://example.com/")), file}));
        QVERIFY(prepared());
        QCOMPARE(talk().files().size(), 1);
        // The conversation stops taking files: drops are refused, attached files stay.
        f->server->state().payload(QStringLiteral("thread")).insert(QStringLiteral("attach"), false);
        // Whether files are accepted comes with the thread, so the change on the server takes
        // effect only after a read.
        readThread();
        QVERIFY(!talk().canAttach());
        QVERIFY(!talk().acceptDrop({file}));
        QCOMPARE(talk().files().size(), 1);
    }

    void aTooLongMessageStaysInTheComposer()
    {
        f->server->clearRequestLog();
        // One character over the limit of 4,000. False tells the composer to keep its text, and
        // nothing joins the outgoing list.
        QVERIFY(!talk().sendMessage(QString(4001, u'x')));
        QCOMPARE(talk().problem(),
                 QStringLiteral("That message is over 4,000 characters. Shorten it or send it in parts."));
        QCOMPARE(talk().outgoing()->count(), 0);
        // Blanks alone, with no file attached, are not a message.
        QVERIFY(!talk().sendMessage(QStringLiteral(" \n ")));
        model().setLocked(true);
        QVERIFY(!talk().sendMessage(QStringLiteral("Hello")));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/capture")), 0);
    }

    void aRunningTurnIsStoppedOnce()
    {
        QVERIFY(talk().sendMessage(QStringLiteral("Draft the newsletter")));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        // Sending ends when the message is delivered, while the assistant's turn goes on, so the
        // two are waited for separately.
        QVERIFY(settleUntil([&] { return talk().turnRunning(); }));
        QVERIFY(!talk().stopping());
        // Cleared after the message has gone, since a stop uses the same capture request and has
        // to be counted alone.
        f->server->clearRequestLog();
        talk().stopTurn();
        QVERIFY(talk().stopping());
        // A second stop while the first is under way sends nothing, which the count of one request
        // below confirms.
        talk().stopTurn();
        QVERIFY(settleUntil([&] { return !talk().turnRunning(); }));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/capture")), 1);
    }

    void aStopThatFailsCanBeAskedAgain()
    {
        QVERIFY(talk().sendMessage(QStringLiteral("Draft the newsletter")));
        QVERIFY(settleUntil([&] { return talk().turnRunning(); }));
        // Scripted only once the turn is running, so that it is the stop that meets the refusal
        // and not the message that started the turn.
        f->server->scriptReply(QStringLiteral("/api/dash/capture"), 400,
                               R"({"error":"That message could not be read."})");
        talk().stopTurn();
        QVERIFY(talk().stopping());
        // A refused stop clears the stopping state but not the turn. If it stayed set, the stop
        // could not be asked for again.
        QVERIFY(settleUntil([&] { return !talk().stopping(); }));
        QVERIFY(talk().turnRunning());
        // The failed stop is left as the last outgoing row, with a reason, like any other message
        // that did not go.
        const QVariantMap failed = talk().outgoing()->get(talk().outgoing()->count() - 1);
        QVERIFY(failed.value(QStringLiteral("failed")).toBool());
        QVERIFY(!failed.value(QStringLiteral("uploading")).toBool());
        QVERIFY(!failed.value(QStringLiteral("failure")).toString().isEmpty());
        QCOMPARE(failed.value(QStringLiteral("summary")).toString(), QStringLiteral("stop"));
        // Asked again, the stop goes out.
        talk().stopTurn();
        QVERIFY(settleUntil([&] { return !talk().turnRunning(); }));
    }

    void aPickedChoiceIsSentAsTheAnswer()
    {
        QVERIFY(talk().sendMessage(QStringLiteral("Shall we meet on Friday?")));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        readUntilAnswered();
        const QString reply = rows().get(rows().count() - 1).value(QStringLiteral("rawText")).toString();
        QCOMPARE(talk().replyChoices(reply, {}), (QStringList{"Yes", "No", "Later"}));
        f->server->clearRequestLog();
        // Unlike a repeated stop, two picks are two messages: both are sent, so two capture
        // requests are expected.
        talk().sendChoice(QStringLiteral("Yes"));
        talk().sendChoice(QStringLiteral("Yes"));
        QVERIFY(settleUntil([&] { return countRequests(*f->server, QStringLiteral("/api/dash/capture")) == 2; }));
    }

    void aReplyFileIsFetchedOpenedAndSavedWhole()
    {
        QVERIFY(talk().sendMessage(QStringLiteral("Send me the report")));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        readUntilAnswered();
        const QString row = lastRowKey();
        const ThreadFile file = lastRowFile();
        QCOMPARE(file.name, QStringLiteral("report.pdf"));
        QCOMPARE(file.kind, ChatFile::Kind::Pdf);
        // The full record of the file as the reply lists it; its size and save name are needed
        // further down.
        const std::optional<ThreadAttachment> held = rows().replyFile(row, file.key);
        QVERIFY(held);
        // Before any fetch the card is available and can be opened, but is not on this device, and
        // its status is the size as the locale writes it.
        ReplyFileInfo card = talk().replyFile(row, file.key);
        QCOMPARE(card.local, false);
        QVERIFY(card.available);
        QVERIFY(card.opens);
        QCOMPARE(card.status, QLocale().formattedDataSize(held->size));
        QCOMPARE(card.spoken, QStringLiteral("File from ") + talk().assistantName() + QStringLiteral(": report.pdf"));
        // A card's own state follows the file from here on.
        ReplyFileCardState shown(&talk());
        // The row and the file have to be set both, since a file is looked up within its reply's
        // row.
        shown.setRowKey(row);
        shown.setFileKey(file.key);
        QCOMPARE(shown.info(), card);

        QList<QUrl> opened;
        // Takes the place of the real opener, so the test records the URL and no other program is
        // started.
        talk().setFileOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        // Opening a file that is not here yet fetches it first. The card turns busy before the
        // call returns, and the opener is called once the file has arrived.
        talk().openReplyFile(row, file.key);
        QCOMPARE(talk().replyFile(row, file.key).status, QStringLiteral("Getting the file..."));
        QVERIFY(talk().replyFile(row, file.key).busy);
        QVERIFY(shown.info().busy);
        QVERIFY(settleUntil([&] { return !opened.isEmpty(); }));
        QVERIFY(opened.first().isLocalFile());
        QVERIFY(opened.first().toLocalFile().endsWith(QStringLiteral("/report.pdf")));
        // The earlier value is a copy and does not change, so the card is asked for again. The
        // card state built above follows by itself.
        card = talk().replyFile(row, file.key);
        QVERIFY(card.status.endsWith(QStringLiteral(", on this device")));
        QVERIFY(card.local);
        QVERIFY(!card.busy);
        // Only pictures are drawn in the card.
        QCOMPARE(card.picture, QString());
        QCOMPARE(shown.info(), card);

        QTemporaryDir out;
        // The name to save under is made from the reply's file name, here "report.pdf".
        QVERIFY(talk().saveReplyFile(row, file.key, QUrl::fromLocalFile(out.filePath(ConversationArea::saveName(*held)))));
        QFile saved(out.filePath(QStringLiteral("report.pdf")));
        QFile served(opened.first().toLocalFile());
        QVERIFY(saved.open(QIODevice::ReadOnly) && served.open(QIODevice::ReadOnly));
        // The saved copy has to match the opened file byte for byte.
        QCOMPARE(saved.readAll(), served.readAll());
        // A place that cannot be written says so and leaves the card usable.
        QVERIFY(!talk().saveReplyFile(row, file.key,
                                      QUrl::fromLocalFile(out.filePath(QStringLiteral("no/such/folder/x.pdf")))));
        // The folder does not exist, so the write fails. The reason goes into the note of this
        // file's card.
        QCOMPARE(talk().replyFile(row, file.key).note, QStringLiteral("That did not save. Try again."));
        QCOMPARE(shown.info().note, QStringLiteral("That did not save. Try again."));
    }

    // Only a file a reply lists can be acted on: a key the list never handed
    // out, or a file of the person's own row, opens, shows and saves nothing.
    void onlyTheFilesOfKeptRepliesCanBeReached_data()
    {
        // Keys exist only once the test has sent its message, so the rows use markers: empty means
        // the answer's row, and "person" means the row the test adds itself.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("file");
        QTest::newRow("made-up row") << "r:nowhere"
                                     << "0123456789abcdef0123456789abcdef";
        QTest::newRow("made-up file") << "" // the answer's row
                                      << "/etc/passwd";
        QTest::newRow("a path for a key") << ""
                                          << "file:///etc/passwd";
        QTest::newRow("the person's own file") << "person"
                                               << "0123456789abcdef0123456789abcdef";
    }
    void onlyTheFilesOfKeptRepliesCanBeReached()
    {
        QFETCH(QString, row);
        QFETCH(QString, file);
        // Attached before the message is sent, so the count of 0 at the end also covers the
        // arrival of the reply: a listed file is no change until something is done with it.
        QSignalSpy replyFileChanges(&talk(), &ConversationArea::replyFilesChanged);
        QVERIFY(talk().sendMessage(QStringLiteral("Send me the report")));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        readUntilAnswered();
        if (row.isEmpty())
            row = lastRowKey();
        if (row == QLatin1String("person")) {
            // A row of the person's, with a file the service can give.
            QJsonObject &thread = f->server->state().payload(QStringLiteral("thread"));
            QJsonArray items = thread.value(QStringLiteral("items")).toArray();
            // The direction "in" makes this a row of the person's. It has a complete file with an
            // id, so only its side of the conversation can be the reason for a refusal.
            items.append(QJsonObject{
                {QStringLiteral("ts"), f->server->state().now().toString(Qt::ISODateWithMs)},
                {QStringLiteral("dir"), QStringLiteral("in")},
                {QStringLiteral("rid"), QStringLiteral("r-mine")},
                {QStringLiteral("text"), QStringLiteral("Here is mine")},
                {QStringLiteral("att"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("mine.pdf")},
                                                               {QStringLiteral("kind"), QStringLiteral("pdf")},
                                                               {QStringLiteral("id"), file},
                                                               {QStringLiteral("size"), 10}}}}});
            // toArray() gave a copy, so the longer array has to be put back into the thread for
            // the server to serve it.
            thread.insert(QStringLiteral("items"), items);
            readThread();
            QVERIFY(role(rows().count() - 1, "fromPerson").toBool());
            // The file's key is the id the service gave, so the calls below ask for a file that
            // really is in the list.
            QCOMPARE(lastRowFile().key, file);
            row = lastRowKey();
        }
        QList<QUrl> opened;
        talk().setFileOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        f->server->clearRequestLog();
        // A default ReplyFileInfo is the answer for a file that cannot be reached: no name, no
        // status and nothing to press.
        QCOMPARE(talk().replyFile(row, file), ReplyFileInfo());
        ReplyFileCardState card(&talk());
        card.setRowKey(row);
        card.setFileKey(file);
        QCOMPARE(card.info(), ReplyFileInfo());
        // From here on the ways to reach a file are tried one after another with the same keys:
        // showing the card, opening, fetching, showing in the folder and saving.
        card.shown();
        talk().openReplyFile(row, file);
        talk().fetchReplyFile(row, file);
        talk().showReplyFileInFolder(row, file);
        talk().saveReplyFileCopy(row, file);
        QTemporaryDir out;
        QVERIFY(!talk().saveReplyFile(row, file, QUrl::fromLocalFile(out.filePath(QStringLiteral("x.pdf")))));
        // Lets queued work run first, so that an opener call or a request put off to the event
        // loop would still be seen by the checks below.
        QCoreApplication::processEvents();
        QVERIFY(opened.isEmpty());
        for (const StandinServer::LogEntry &entry : f->server->requestLog())
            QVERIFY2(!entry.path.startsWith(QStringLiteral("/api/dash/file/")), qPrintable(entry.path));
        QCOMPARE(replyFileChanges.count(), 0);
        QCOMPARE(card.info(), ReplyFileInfo());
        // A refused save must not leave an empty file behind either.
        QVERIFY(QDir(out.path()).isEmpty());
    }

    void replyFilesOpenOnlyAsDocumentsUnderCleanNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("saveName");
        QTest::newRow("pdf") << "report.pdf" << true << "report.pdf";
        // The extension is compared without regard to case, and the saved name keeps the case it
        // came with.
        QTest::newRow("picture") << "Photo.JPG" << true << "Photo.JPG";
        QTest::newRow("script") << "run.sh" << false << "run.sh";
        QTest::newRow("desktop entry") << "start.desktop" << false << "start.desktop";
        QTest::newRow("program") << "setup.exe" << false << "setup.exe";
        QTest::newRow("no extension") << "README" << false << "README";
        // Only the part after the last slash is kept, so the name cannot lead out of the folder
        // chosen for saving.
        QTest::newRow("climbs out") << "../../.config/autostart/x.desktop" << false << "x.desktop";
        // The leading dots are removed, so the saved file is not hidden.
        QTest::newRow("hidden") << "..bashrc" << false << "bashrc";
    }
    void replyFilesOpenOnlyAsDocumentsUnderCleanNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        QFETCH(QString, saveName);
        // The kind is the same plain "file" in all rows, so the name alone decides whether the
        // file opens in the app.
        const ThreadAttachment file
            = ThreadAttachment::make(name, QStringLiteral("file"), QStringLiteral("0123456789abcdef0123456789abcdef"), 10);
        QCOMPARE(ConversationArea::opensInApp(file), opens);
        QCOMPARE(ConversationArea::saveName(file), saveName);
        QVERIFY(!ConversationArea::saveName(file).contains(u'/'));
    }

    void aFileWithoutIdIsNotAvailable()
    {
        // A reply names a file the service gives no id for.
        QJsonObject &thread = f->server->state().payload(QStringLiteral("thread"));
        QJsonArray items = thread.value(QStringLiteral("items")).toArray();
        items.append(QJsonObject{
            {QStringLiteral("ts"), f->server->state().now().toString(Qt::ISODateWithMs)},
            {QStringLiteral("dir"), QStringLiteral("out")},
            {QStringLiteral("rid"), QStringLiteral("r-noid")},
            {QStringLiteral("text"), QStringLiteral("Here it is")},
            {QStringLiteral("att"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("x.pdf")},
                                    {QStringLiteral("kind"), QStringLiteral("pdf")}}}}});
        thread.insert(QStringLiteral("items"), items);
        readThread();
        const QString row = lastRowKey();
        const ThreadFile file = lastRowFile();
        QCOMPARE(file.name, QStringLiteral("x.pdf"));
        // The file still has a key and a card although the service gave no id; the card says that
        // it cannot be had.
        const ReplyFileInfo card = talk().replyFile(row, file.key);
        QCOMPARE(card.status, QStringLiteral("Not available in the app"));
        QVERIFY(!card.available);
        f->server->clearRequestLog();
        talk().openReplyFile(row, file.key);
        // For a file that can be fetched, busy is true right after opening. Here it stays false,
        // so no fetch was started.
        QCOMPARE(talk().replyFile(row, file.key).busy, false);
    }

    void dictationSaysWhenVoiceIsNotAvailable()
    {
        QTemporaryDir empty;
        // An empty folder holds no speech model, so dictation cannot start. The note is there as
        // soon as the call returns, and the button keeps its idle label.
        model().speech()->setModelFolder(empty.path());
        talk().toggleDictation();
        QCOMPARE(talk().voiceNote(), QStringLiteral("Voice is not available right now. Type instead."));
        QCOMPARE(talk().micLabel(), QStringLiteral("Speak your message"));
    }

    void dictationAddsToWhatWasTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("draft");
        QTest::newRow("nothing typed") << ""
                                       << "book a table"
                                       << "book a table";
        // A space is put between typed and heard words only where the typed text does not already
        // end in white space, so a closing space or line break is kept as it is.
        QTest::newRow("after typed words, one space") << "Also,"
                                                      << "book a table"
                                                      << "Also, book a table";
        QTest::newRow("a closing space is not doubled") << "Also, "
                                                        << "book a table"
                                                        << "Also, book a table";
        QTest::newRow("a closing line break stays") << "Dear Mara,\n"
                                                    << "thanks"
                                                    << "Dear Mara,\nthanks";
        // With nothing heard yet the typed text comes back unchanged, without a space added at its
        // end.
        QTest::newRow("nothing heard yet") << "Also,"
                                           << ""
                                           << "Also,";
        QTest::newRow("heard words are trimmed") << "Also,"
                                                 << "  book it "
                                                 << "Also, book it";
    }
    void dictationAddsToWhatWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, heard);
        QFETCH(QString, draft);
        QCOMPARE(ConversationArea::withDictation(typed, heard), draft);
    }

    void sendingStopsDictation()
    {
        // The test needs real speech to recognise. Where none can be made, it is skipped and not
        // failed.
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        const std::optional<SpokenWav> said = SpokenWav::say(QStringLiteral("what is the weather like today"));
        QVERIFY(said);
        FedMicrophone mic;
        mic.format = said->format;
        // Has to come before dictation starts, so that the recording reads from the fed microphone
        // and not from a device.
        mic.plugInto(*model().speech());
        QString draft;
        // The signal carries the whole draft, typed words included, so it replaces the text and is
        // not appended to it.
        connect(&talk(), &ConversationArea::dictated, this, [&](const QString &text) { draft = text; });
        talk().toggleDictation(QStringLiteral("Also,"));
        QCOMPARE(talk().micLabel(), QStringLiteral("Stop listening"));
        QCOMPARE(talk().voiceNote(), QStringLiteral("Listening. Tap the red button when you are done."));
        // Sound is pushed only once recording runs. The 90 seconds are an upper limit; the wait
        // ends as soon as the condition holds.
        QTRY_VERIFY_WITH_TIMEOUT(talk().voice()->isRecording(), 90000);
        mic.feed->push(said->pcm);
        mic.feed->finish();
        QTRY_VERIFY_WITH_TIMEOUT(draft.toLower().contains(u"weather"), 90000);
        // The heard words come after what was typed before dictation started.
        QVERIFY2(draft.startsWith(QStringLiteral("Also, ")), qPrintable(draft));
        QVERIFY(talk().sendMessage(draft));
        // Sending ends dictation at once, without waiting for the recogniser to finish.
        QVERIFY(!talk().voice()->isActive());
        QVERIFY(talk().voiceNote().isEmpty());
        // What the recogniser still had to say about it stays out of the emptied composer.
        draft.clear();
        // Waits until a late result has been dropped or the feed is gone. A result that got
        // through would have filled the cleared draft again, which the last check would catch.
        QTRY_VERIFY_WITH_TIMEOUT(talk().voice()->droppedLate() > 0 || !mic.feed, 90000);
        QVERIFY(draft.isEmpty());
    }

    void atTheCapANewRowStillChangesTheLastRow()
    {
        QJsonObject &thread = f->server->state().payload(QStringLiteral("thread"));
        QJsonArray items;
        // One more than the 150 rows the list keeps. The seconds wrap at 60, so times repeat, and
        // the rows are told apart by their rid.
        for (int i = 0; i < 151; ++i)
            items.append(QJsonObject{
                {QStringLiteral("ts"), QStringLiteral("2026-01-01T09:00:%1Z").arg(i % 60, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("dir"), i % 2 ? QStringLiteral("out") : QStringLiteral("in")},
                {QStringLiteral("rid"), QStringLiteral("r%1").arg(i)},
                {QStringLiteral("text"), QStringLiteral("Row %1").arg(i)}});
        thread.insert(QStringLiteral("items"), items);
        readThread();
        QCOMPARE(rows().count(), 150);
        // The oldest, "Row 0", has been dropped, so the list runs from "Row 1" to "Row 150".
        QCOMPARE(role(0, "rawText").toString(), QStringLiteral("Row 1"));
        QCOMPARE(talk().statusNote(), QStringLiteral("Showing your most recent messages."));
        const QString before = talk().lastRowKey();
        QSignalSpy changed(&talk(), &ConversationArea::changed);
        QVERIFY(talk().sendMessage(QStringLiteral("One more")));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        readThread();
        // At the cap the count stays at 150 when a message arrives, so a view cannot notice it by
        // the count. The last row's key and the changed signal have to tell it.
        QCOMPARE(rows().count(), 150);
        QVERIFY(talk().lastRowKey() != before);
        QVERIFY(!changed.isEmpty());
    }

    void signOutEmptiesTheRowsAndTheNextSessionFillsTheSameList()
    {
        // Pointers to the three models are kept, because a view stays bound to them across
        // sign-out: they have to be emptied, not replaced.
        ThreadListModel *same = &rows();
        // A failed message and a picked file wait when the person signs out.
        QTemporaryDir dir;
        talk().addFiles({writeFile(dir, QStringLiteral("a.txt"), "words")});
        QVERIFY(prepared());
        f->server->scriptReply(QStringLiteral("/api/dash/capture"), 400,
                               R"({"error":"That message could not be read."})");
        QVERIFY(talk().send(QStringLiteral("Hello")));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        OutgoingListModel *outgoing = talk().outgoing();
        AttachedFilesModel *attached = talk().attachments();
        QCOMPARE(outgoing->count(), 1);
        QCOMPARE(attached->count(), 1);
        QVERIFY(!awaitTask(model().signOut(false)));
        QCOMPARE(same->count(), 0);
        QCOMPARE(outgoing->count(), 0);
        QCOMPARE(attached->count(), 0);
        QVERIFY(!talk().loaded());
        f->signIn();
        readThread();
        QCOMPARE(talk().messages(), same);
        QCOMPARE(talk().outgoing(), outgoing);
        QCOMPARE(talk().attachments(), attached);
        QCOMPARE(same->count(), 6);
        // The failed message of the session before must not turn up again in the new one.
        QCOMPARE(outgoing->count(), 0);
    }

    // A message on its way changes in place as it is delivered or fails, and
    // leaves its row when the thread shows it; a retry is a new row.
    void theMessagesOnTheirWayChangeRowByRow()
    {
        OutgoingListModel &outgoing = *talk().outgoing();
        // A tester for the outgoing list alone, which the one made in init() does not watch. It is
        // a local, so it is gone before the fixture.
        QAbstractItemModelTester check(&outgoing, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&outgoing, &QAbstractItemModel::modelReset);
        QSignalSpy changedRows(&outgoing, &QAbstractItemModel::dataChanged);
        f->server->scriptReply(QStringLiteral("/api/dash/capture"), 400,
                               R"({"error":"That message could not be read."})");
        QVERIFY(talk().send(QStringLiteral("Book the table for four")));
        QCOMPARE(outgoing.count(), 1);
        // The id is noted because the retry is expected to bring a new one.
        const QString first = outgoing.get(0).value(QStringLiteral("messageId")).toString();
        QVERIFY(!outgoing.get(0).value(QStringLiteral("failed")).toBool());
        // The same row goes from on its way to failed by dataChanged, so its text and summary are
        // still there.
        QVERIFY(settleUntil([&] { return outgoing.get(0).value(QStringLiteral("failed")).toBool(); }));
        QVERIFY(!changedRows.isEmpty());
        QCOMPARE(outgoing.get(0).value(QStringLiteral("text")).toString(), QStringLiteral("Book the table for four"));
        QCOMPARE(outgoing.get(0).value(QStringLiteral("summary")).toString(), QStringLiteral("Book the table for four"));

        talk().retry(first);
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        QCOMPARE(outgoing.count(), 1);
        // The failed row has gone and the retry stands in its place under another id, so the count
        // is 1 and not 2.
        QVERIFY(outgoing.indexOf(first) < 0);
        // A delivered message stays in this list until a read shows it in the thread, so it does
        // not vanish in between.
        QVERIFY(outgoing.get(0).value(QStringLiteral("delivered")).toBool());
        readThread();
        QCOMPARE(outgoing.count(), 0);
        // Covers the whole way from sending through failure and retry to delivery: rows were
        // changed, added and removed, but the list was not reset.
        QCOMPARE(reset.count(), 0);

        // A made-up id drops nothing.
        f->server->scriptReply(QStringLiteral("/api/dash/capture"), 400,
                               R"({"error":"That message could not be read."})");
        QVERIFY(talk().send(QStringLiteral("Again")));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        talk().discard(QStringLiteral("not-an-id"));
        QCOMPARE(outgoing.count(), 1);
        // With the real id the failed message is dropped, which shows that the call before was
        // ignored for its id and not because rows cannot be discarded.
        talk().discard(outgoing.get(0).value(QStringLiteral("messageId")).toString());
        QCOMPARE(outgoing.count(), 0);
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
VEZARU_TEST_MAIN(TestConversationArea)
#include "tst_conversationarea.moc"
