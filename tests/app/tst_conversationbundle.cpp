#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/conversation/ReplyFileCardState.h"
#include "base/Clock.h"
#include "conversation/ChatSession.h"
#include "conversation/ThreadFile.h"
#include "net/APIClient.h"
#include "voice/SpeechEngine.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// The conversation area on a session bundle alone, without the application
// model: the stand-in's client and thread store, and hooks that stand for the
// root's lock, window, focus and file chooser.
class TestConversationBundle : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> standin; // the stand-in, its clock and a signed-in client
    // Owned here and lent out as raw pointers: the bundle carries the stores and their thread, and
    // the area is given the speech engine. Both must outlive the area.
    std::unique_ptr<DashStores> stores;
    std::unique_ptr<SpeechEngine> speech;
    std::unique_ptr<ConversationArea> talk;
    bool locked = false;
    bool shown = true;
    bool offline = false;
    bool focus = false;
    QString assistant = QStringLiteral("Zora");
    QList<FileRequest> asked;

    static inline const QString line = QStringLiteral("Thanks, send it at noon.");

    // Finishes with an error without sending a request, so a card that fetches its file reaches
    // its failure note with no server involved.
    static QCoro::Task<APIResult<QUrl>> noDownload(ThreadAttachment) { co_return APIError::unauthorized(); }
    SessionBundle bundle()
    {
        SessionBundle session = SessionBundles::bundle(*standin, stores.get());
        // The lock is handed over as a question, not a value, so a test can flip the member in the
        // middle of a session.
        session.locked = [this] { return locked; };
        // This is the same thread store that readThread refreshes, which is how a read made by a
        // test shows up in the area's rows.
        session.thread = stores->thread.get();
        return session;
    }
    ConversationArea::Ways ways()
    {
        // The hooks capture this and look at the members on each call. Jitter is fixed at 0.0 so
        // that nothing random enters the follower's timing, since afterAWait moves the clock by
        // exactly followEvery. The focus hook uses std::exchange to answer and clear in one step,
        // so one request is granted once.
        return {
            .assistantName = [this] { return assistant; },
            .windowShown = [this] { return shown; },
            .offline = [this] { return offline; },
            .jitter = [] { return 0.0; },
            .takeFocusRequest = [this] { return std::exchange(focus, false); },
            .chooseFile =
                [this](const FileRequest &request, QObject *context, FileChooser::Done done) {
                    asked << request;
                    // The answer has to come after pickPhotos returns: QSignalSpy::wait counts
                    // only signals emitted once it has started, so an immediate answer would leave
                    // the test waiting for a change already past.
                    FileChooser::finishLater(context, std::move(done), {{}, true});
                },
            .localReplyFile = [](const ThreadAttachment &) { return std::optional<QUrl>(); },
            .downloadReplyFile = noDownload,
        };
    }
    // A failed QVERIFY returns from this helper only; the failure is recorded, but the calling
    // test carries on with its next line.
    void readThread() { QVERIFY(awaitTask(stores->thread->refresh(true))); }
    int reads() { return countRequests(*standin->server, QStringLiteral("/api/dash/thread")); }
    int captures() { return countRequests(*standin->server, QStringLiteral("/api/dash/capture")); }
    QStringList texts()
    {
        QStringList list;
        for (int row = 0; row < talk->messages()->count(); ++row)
            list << talk->messages()->get(row).value(QStringLiteral("text")).toString();
        return list;
    }
    // Moves the clock one follower wait on, lets the pass it wakes run to its
    // end, and counts the thread's reads.
    int afterAWait()
    {
        standin->clock->advance(ConversationArea::followEvery);
        // Lets the woken pass start before the wait below; otherwise passesRunning could still be
        // 0 and the count would be taken too early.
        QCoreApplication::processEvents();
        if (!settleUntil([&] { return talk->passesRunning() == 0; }))
            return -1;
        return reads();
    }

private Q_SLOTS:
    void init()
    {
        standin = std::make_unique<StandinHarness>();
        stores = SessionBundles::stores(*standin);
        speech = std::make_unique<SpeechEngine>();
        talk = std::make_unique<ConversationArea>(speech.get(), ways());
        // The session begins before the first read, so the area is already attached to the store
        // when the rows arrive.
        talk->beginSession(bundle());
        readThread();
    }
    void cleanup()
    {
        // Torn down in the reverse order of init, because the area points into the speech engine
        // and the stores, and the stores were built on the harness.
        talk.reset();
        speech.reset();
        stores.reset();
        standin.reset();
        // Qt Test runs all slots on one object, so members changed by one test would leak into the
        // next without this.
        locked = offline = focus = false;
        assistant = QStringLiteral("Zora");
        shown = true;
        asked.clear();
    }

    void aSentLineReachesTheStandinAndItsRowsShow()
    {
        QVERIFY(talk->loaded());
        QVERIFY(talk->canAct());
        QCOMPARE(talk->assistantName(), QStringLiteral("Zora"));
        const int before = talk->messages()->count();
        QVERIFY(before > 0);
        QVERIFY(talk->send(line));
        // send only starts the work; the capture count is meaningful once sending() has dropped
        // back to false.
        QVERIFY(settleUntil([&] { return !talk->sending(); }));
        QCOMPARE(talk->problem(), QString());
        QCOMPARE(captures(), 1);
        // A delivered message stays in outgoing until a thread read shows it, so it is still
        // listed here and gone after the read below.
        QCOMPARE(talk->chat()->outgoing().size(), 1);
        readThread();
        QVERIFY2(talk->messages()->count() > before, qPrintable(texts().join(u'|')));
        QVERIFY2(texts().contains(line), qPrintable(texts().join(u'|')));
        // The read told the area's chat that its message arrived.
        QVERIFY(talk->chat()->outgoing().isEmpty());
    }

    void theLockRefusesWithTheBundlesWords()
    {
        locked = true;
        QVERIFY(!talk->canAct());
        QVERIFY(!talk->send(line));
        QCOMPARE(talk->problem(), SessionBundle::lockedText);
        talk->stopTurn();
        QVERIFY(!talk->sendMessage(line));
        QCOMPARE(talk->problem(), SessionBundle::lockedText);
        QVERIFY(!talk->sending());
        // Both refusals happen before any request is made, so the server has seen nothing.
        QCOMPARE(captures(), 0);
        locked = false;
        QVERIFY(talk->send(line));
        QCOMPARE(talk->problem(), QString());
        QVERIFY(settleUntil([&] { return !talk->sending(); }));
        QCOMPARE(captures(), 1);
    }

    // The composer's line waits here and the focus at the root, each taken
    // once; the file chooser is the root's.
    void theRootsWaysAreTakenThroughTheBundle()
    {
        QSignalSpy prefills(talk.get(), &ConversationArea::prefillChanged);
        talk->setPrefill(QStringLiteral("Plan my week"));
        QVERIFY(talk->hasPrefill());
        focus = true;
        QCOMPARE(talk->takePrefill(), QStringLiteral("Plan my week"));
        QVERIFY(!talk->hasPrefill());
        QCOMPARE(talk->takePrefill(), QString());
        // One signal for setting the text and one for taking it; the second take found nothing and
        // emitted none.
        QCOMPARE(prefills.count(), 2);
        QVERIFY(talk->takeFocusRequest());
        QVERIFY(!talk->takeFocusRequest());

        QSignalSpy files(talk.get(), &ConversationArea::filesChanged);
        talk->pickPhotos();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Attach photos"));
        // A chooser that could not be shown says so under the composer.
        QVERIFY(files.wait());
        QVERIFY(!talk->fileNote().isEmpty());
    }

    void theFollowerReadsOnlyWhileTheWindowShowsAndTheLockIsOpen()
    {
        const int first = reads();
        talk->followThread();
        QVERIFY(talk->followingThread());
        // Following reads at once, without waiting for the clock. If first were 1, the counts
        // through this test would run 2, 3, then 3 while hidden, 3 while locked, 4 once open again
        // and 4 after stopping.
        QVERIFY(settleUntil([&] { return talk->passesRunning() == 0 && reads() == first + 1; }));
        QCOMPARE(afterAWait(), first + 2);

        shown = false;
        QCOMPARE(afterAWait(), first + 2);
        shown = true;
        locked = true;
        QCOMPARE(afterAWait(), first + 2);
        locked = false;
        // Reading resumes without another followThread call, so a hidden window or a closed lock
        // pauses the follower and does not end it.
        QCOMPARE(afterAWait(), first + 3);

        talk->stopFollowingThread();
        QVERIFY(!talk->followingThread());
        QCOMPARE(afterAWait(), first + 3);

        // A copy that reads nothing never follows.
        offline = true;
        talk->followThread();
        QVERIFY(!talk->followingThread());
    }

    // A reply file's card follows its file: it names the assistant as
    // written, a picture is fetched as soon as its card shows (and fails
    // here, which the card says) while a document waits to be opened, and
    // the cards empty with the rows at sign-out.
    void aReplyFileCardFollowsItsFile()
    {
        // The name holds %1 and %2, which QString::arg treats as places to fill; a label built by
        // putting the name in first and the file name afterwards would come out garbled.
        assistant = QStringLiteral("Zo%2ra %1");
        QJsonObject &thread = standin->server->state().payload(QStringLiteral("thread"));
        QJsonArray items = thread.value(QStringLiteral("items")).toArray();
        const auto file = [](const char *name, const char *kind, const char *id) {
            return QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                               {QStringLiteral("kind"), QString::fromLatin1(kind)},
                               {QStringLiteral("id"), QString::fromLatin1(id)},
                               {QStringLiteral("size"), 10}};
        };
        items.append(QJsonObject{
            {QStringLiteral("ts"), standin->server->state().now().toString(Qt::ISODateWithMs)},
            {QStringLiteral("dir"), QStringLiteral("out")},
            {QStringLiteral("rid"), QStringLiteral("r-files")},
            {QStringLiteral("text"), QStringLiteral("Here they are")},
            {QStringLiteral("att"), QJsonArray{file("plan.pdf", "pdf", "0123456789abcdef0123456789abcdef"),
                                               file("photo.jpg", "image", "fedcba9876543210fedcba9876543210")}}});
        // toArray gave a copy, so the extended array must be put back into the payload before the
        // next read can serve it.
        thread.insert(QStringLiteral("items"), items);
        readThread();
        const int last = talk->messages()->count() - 1;
        const QString row = talk->messages()->get(last).value(QStringLiteral("rowKey")).toString();
        const auto files = talk->messages()->get(last).value(QStringLiteral("files")).value<QList<ThreadFile>>();
        QCOMPARE(files.size(), 2);

        ReplyFileCardState document(talk.get());
        document.setRowKey(row);
        document.setFileKey(files.at(0).key);
        QCOMPARE(document.info(), talk->replyFile(row, files.at(0).key));
        QCOMPARE(document.info().spoken, QStringLiteral("File from Zo%2ra %1: plan.pdf"));
        QVERIFY(document.info().available);
        ReplyFileCardState picture(talk.get());
        picture.setRowKey(row);
        picture.setFileKey(files.at(1).key);
        QList<bool> busy;
        // Connected after the keys are set, so the list records only what showing the card causes:
        // busy true, then false.
        connect(&picture, &ReplyFileCardState::infoChanged, this, [&] { busy << picture.info().busy; });

        document.shown();
        picture.shown();
        // Once the picture has failed, the document has had the same chance to start, which gives
        // the two checks on it below their meaning.
        QVERIFY(settleUntil([&] { return !picture.info().note.isEmpty(); }));
        QCOMPARE(busy, (QList<bool>{true, false}));
        QVERIFY(document.info().note.isEmpty());
        QVERIFY(!document.info().busy);

        // A key no reply lists leaves its card empty.
        ReplyFileCardState stray(talk.get());
        stray.setRowKey(row);
        stray.setFileKey(QStringLiteral("/etc/passwd"));
        QCOMPARE(stray.info(), ReplyFileInfo());

        talk->endSession();
        QCOMPARE(document.info(), ReplyFileInfo());
        QCOMPARE(picture.info(), ReplyFileInfo());
    }

    void endingTheSessionEmptiesIt()
    {
        QVERIFY(talk->messages()->count() > 0);
        talk->followThread();
        QVERIFY(talk->send(line));
        QVERIFY(settleUntil([&] { return !talk->sending() && talk->passesRunning() == 0; }));
        // A QPointer turns null when its object is destroyed, so this shows the chat was deleted
        // and not merely let go by the area.
        QPointer<ChatSession> chat(talk->chat());
        talk->endSession();
        QVERIFY(!chat);
        QVERIFY(!talk->chat());
        QVERIFY(!talk->followingThread());
        QVERIFY(!talk->loaded());
        QVERIFY(!talk->canAct());
        QCOMPARE(talk->messages()->count(), 0);
        QCOMPARE(talk->outgoing()->count(), 0);
        QCOMPARE(talk->assistantName(), QStringLiteral("your Zurur iv Adoze"));
        // Nothing goes without a session, and the old store's reads reach the area no more.
        QVERIFY(!talk->send(line));
        readThread();
        QCOMPARE(talk->messages()->count(), 0);
        // Taken after the helper's own read, so only a follower that outlived the session could
        // raise it.
        const int after = reads();
        standin->clock->advance(30);
        QCoreApplication::processEvents();
        QCOMPARE(reads(), after);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// the class, as the last line does.
VEZARU_TEST_MAIN(TestConversationBundle)
#include "tst_conversationbundle.moc"
