#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "SpokenAudio.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/ConversationArea.h"
#include "voice/VoiceInput.h"

#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqml.h>

// The conversation page against the stand-in: sending, the typing row and
// Stop, reply choices, attached files, reply file cards and links.
static const QByteArray pageQml = R"(
import QtQuick
import VadiziRO

Item {
    width: 560
    height: 760
    CalmBackground { anchors.fill: parent }
    TalkPage {}
}
)";

// Popups live on the window's overlay, outside the page's own items.
static QQuickItem *findOnWindow(QQuickItem *node, const QString &name)
{
    if (!node)
        return nullptr;
    if (node->objectName() == name)
        return node;
    for (QQuickItem *child : node->childItems())
        if (QQuickItem *hit = findOnWindow(child, name))
            return hit;
    return nullptr;
}

// Whether any picture under the node is still loading (icons load anew with the palette).
static bool stillLoading(QQuickItem *node)
{
    if (!node)
        return false;
    if (node->inherits("QQuickImage") && node->property("status").toInt() == 2)
        return true;
    for (QQuickItem *child : node->childItems())
        if (stillLoading(child))
            return true;
    return false;
}

class TestTalkPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;
    QList<QUrl> opened;

    ConversationArea &talk() { return *f->model->conversation(); }
    Calm *calm()
    {
        const int type = qmlTypeId("VadiziRO", 1, 0, "Calm");
        return harness->engine().singletonInstance<Calm *>(type);
    }
    // A picture of the page in the light and in the dark palette.
    void shoot(const QString &name)
    {
        // The list has come to rest at its end (scrolls start on the next turn of the loop);
        // icons of the other palette load anew before the picture.
        QCoreApplication::processEvents();
        QTRY_VERIFY(!harness->property(QStringLiteral("messageList"), "following").toBool());
        calm()->forceDark(false);
        QTRY_VERIFY(!stillLoading(harness->window()->contentItem()));
        QVERIFY(harness->saveScreen(QStringLiteral("talk/") + name + QStringLiteral("-light")));
        calm()->forceDark(true);
        QTRY_VERIFY(!stillLoading(harness->window()->contentItem()));
        QVERIFY(harness->saveScreen(QStringLiteral("talk/") + name + QStringLiteral("-dark")));
        calm()->forceDark(false);
    }
    void readThread() { QVERIFY(awaitTask(f->model->threadStore()->refresh(true))); }
    void readUntilAnswered()
    {
        readThread();
        for (int i = 0; i < 5 && talk().turnRunning(); ++i)
            readThread();
    }
    bool visible(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item && item->isVisible();
    }
    void type(const QString &text)
    {
        QQuickItem *edit = harness->item(QStringLiteral("messageEdit"));
        QVERIFY(edit);
        edit->setProperty("text", text);
    }
    void sendTyped(const QString &text)
    {
        type(text);
        QVERIFY(harness->click(QStringLiteral("sendButton")));
        QCOMPARE(harness->property(QStringLiteral("messageEdit"), "text").toString(), QString());
    }
    QString lastBubbleText()
    {
        const int last = talk().messages()->count() - 1;
        return harness->property(QStringLiteral("rowBubble_%1Text").arg(last), "text").toString();
    }
    static void pick(QObject *picker, const QList<QUrl> &urls)
    {
        QVERIFY(picker);
        QVERIFY(QMetaObject::invokeMethod(picker, "picked", Q_ARG(QList<QUrl>, urls)));
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        // A failed start leaves the last page and model behind: the page goes first.
        harness.reset();
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        readThread();
        AppModel::setShared(f->model.get());
        opened.clear();
        talk().setFileOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        harness = std::make_unique<QmlHarness>();
        QVERIFY2(harness->loadData(pageQml), qPrintable(harness->errors()));
        calm()->forceDark(false);
        QTRY_VERIFY(talk().loaded());
        QTRY_VERIFY(visible(QStringLiteral("chatRow_5")));
    }
    void cleanup()
    {
        harness.reset();
        f.reset();
    }

    void aSentMessageShowsThenTheTypingRowStopAndTheReply()
    {
        QCOMPARE(harness->property(QStringLiteral("talkTitle"), "text").toString(),
                 QStringLiteral("Talk to ") + f->model->assistantName());
        shoot(QStringLiteral("thread"));

        sendTyped(QStringLiteral("Draft the newsletter for Friday"));
        QTRY_VERIFY(visible(QStringLiteral("outgoingBubble")));
        QTRY_VERIFY(visible(QStringLiteral("typingIndicator")));
        QCOMPARE(harness->property(QStringLiteral("typingWord"), "text").toString(), QStringLiteral("Thinking..."));
        QTRY_VERIFY(visible(QStringLiteral("stopTurn")));
        shoot(QStringLiteral("typing-and-stop"));

        QVERIFY(harness->click(QStringLiteral("stopTurn")));
        QCOMPARE(harness->property(QStringLiteral("stopTurn"), "text").toString(), QStringLiteral("Stopping..."));
        QVERIFY(!harness->item(QStringLiteral("stopTurn"))->isEnabled());
        shoot(QStringLiteral("stopping"));
        QTRY_VERIFY(!visible(QStringLiteral("stopTurn")));
        readThread();
        QTRY_COMPARE(lastBubbleText(), QStringLiteral("Stopped. Tell me when to pick it up again."));
        shoot(QStringLiteral("stopped"));
    }

    void aReplyChoiceIsSentWithOneTap()
    {
        sendTyped(QStringLiteral("Can we move the review to Friday?"));
        QTRY_VERIFY(!talk().sending());
        readUntilAnswered();
        QTRY_VERIFY(visible(QStringLiteral("replyChoice2")));
        QCOMPARE(harness->property(QStringLiteral("replyChoice0"), "objectName").toString(),
                 QStringLiteral("replyChoice0"));
        shoot(QStringLiteral("choices"));
        f->server->clearRequestLog();
        QVERIFY(harness->click(QStringLiteral("replyChoice0")));
        // Queued, the choice hides the buttons and shows as the person's message.
        QTRY_VERIFY(!visible(QStringLiteral("replyChoice0")));
        QTRY_COMPARE(countRequests(*f->server, QStringLiteral("/api/dash/capture")), 1);
    }

    void realFilesAreAttachedAndSent()
    {
        QTemporaryDir dir;
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(QColor(80, 160, 140));
        QVERIFY(photo.save(dir.filePath(QStringLiteral("harbor.png"))));
        QFile notes(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("Agenda: review, budget, launch.\n") > 0);
        notes.close();
        QVERIFY(harness->click(QStringLiteral("attachButton")));
        QQuickItem *files = nullptr;
        QTRY_VERIFY((files = findOnWindow(harness->window()->contentItem(), QStringLiteral("attachFiles")))
                    && files->isVisible());
        shoot(QStringLiteral("attach-menu"));
        const QPointF centre = files->mapToScene(QPointF(files->width() / 2, files->height() / 2));
        QTest::mouseClick(harness->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTRY_VERIFY(!files->isVisible());
        pick(harness->find(QStringLiteral("filePicker")),
             {QUrl::fromLocalFile(dir.filePath(QStringLiteral("harbor.png"))), QUrl::fromLocalFile(notes.fileName())});
        QTRY_COMPARE(talk().attachments().size(), 2);
        QTRY_VERIFY(!visible(QStringLiteral("preparingChip")));
        QVERIFY(visible(QStringLiteral("attachmentStrip")));
        type(QStringLiteral("The photo and the agenda"));
        shoot(QStringLiteral("attached"));

        QVERIFY(harness->click(QStringLiteral("sendButton")));
        QTRY_VERIFY(talk().attachments().isEmpty());
        QTRY_VERIFY(!talk().sending());
        readThread();
        int sentRow = talk().messages()->count() - 1;
        while (sentRow > 0 && talk().messages()->get(sentRow).value(QStringLiteral("files")).toList().isEmpty())
            --sentRow;
        QTRY_VERIFY(visible(QStringLiteral("sentFilesRow_%1").arg(sentRow)));
        readUntilAnswered();
        QTRY_VERIFY(lastBubbleText().contains(QStringLiteral("harbor.jpg")));
        shoot(QStringLiteral("sent-files"));
    }

    void aFifthFileIsRefusedWithTheReason()
    {
        QTemporaryDir dir;
        QList<QUrl> urls;
        for (int i = 1; i <= 5; ++i) {
            QFile file(dir.filePath(QStringLiteral("part %1.txt").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Some words") > 0);
            urls << QUrl::fromLocalFile(file.fileName());
        }
        pick(harness->find(QStringLiteral("filePicker")), urls);
        QTRY_COMPARE(talk().preparing(), 0);
        QCOMPARE(talk().attachments().size(), 4);
        QTRY_COMPARE(harness->property(QStringLiteral("composerNote"), "text").toString(),
                     QStringLiteral("You can send up to 4 files at a time."));
        QVERIFY(!harness->item(QStringLiteral("attachButton"))->isEnabled());
        shoot(QStringLiteral("four-files"));
    }

    void aReplyFileOpensAndSavesWhole()
    {
        sendTyped(QStringLiteral("Send me the report"));
        QTRY_VERIFY(!talk().sending());
        readUntilAnswered();
        const QVariantMap file = talk()
                                     .messages()
                                     ->get(talk().messages()->count() - 1)
                                     .value(QStringLiteral("files"))
                                     .toList()
                                     .value(0)
                                     .toMap();
        QCOMPARE(file.value(QStringLiteral("name")).toString(), QStringLiteral("report.pdf"));
        QTRY_VERIFY(visible(QStringLiteral("openReplyFile")));
        shoot(QStringLiteral("reply-file"));
        QVERIFY(harness->click(QStringLiteral("openReplyFile")));
        QTRY_COMPARE(opened.size(), 1);
        QTRY_VERIFY(harness->property(QStringLiteral("replyFileStatus"), "text")
                        .toString()
                        .endsWith(QStringLiteral(", on this device")));
        QVERIFY(visible(QStringLiteral("saveReplyFile")));
        shoot(QStringLiteral("reply-file-here"));

        QTemporaryDir out;
        QObject *saver = harness->find(QStringLiteral("savePicker_") + file.value(QStringLiteral("key")).toString());
        QCOMPARE(saver->property("suggestedName").toString(), QStringLiteral("report.pdf"));
        pick(saver, {QUrl::fromLocalFile(out.filePath(QStringLiteral("report.pdf")))});
        QFile saved(out.filePath(QStringLiteral("report.pdf")));
        QFile served(opened.first().toLocalFile());
        QVERIFY(saved.open(QIODevice::ReadOnly) && served.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), served.readAll());
    }

    void onlyWebAndMailLinksAreLinksInABubble()
    {
        sendTyped(QStringLiteral("See https://example.com/guide and vezaru://connections and file:///etc/passwd"));
        QTRY_VERIFY(!talk().sending());
        readUntilAnswered();
        QTRY_VERIFY(lastBubbleText().contains(QStringLiteral("example.com")));
        const QString styled = lastBubbleText();
        QCOMPARE(styled.count(QStringLiteral("<a href")), 1);
        QVERIFY(styled.contains(QStringLiteral("<a href=\"https://example.com/guide\">")));
        QVERIFY(!styled.contains(QStringLiteral("href=\"vezaru")));
        QVERIFY(!styled.contains(QStringLiteral("href=\"file")));
        shoot(QStringLiteral("link"));
    }

    void aFailedMessageCanBeTriedAgain()
    {
        f->server->scriptReply(QStringLiteral("/api/dash/capture"), 400,
                               R"({"error":"That message could not be read."})");
        sendTyped(QStringLiteral("Book the table for four"));
        QTRY_VERIFY(visible(QStringLiteral("retryOutgoing")));
        QVERIFY(visible(QStringLiteral("outgoingFailure")));
        QCOMPARE(harness->item(QStringLiteral("retryOutgoing"))->property("text").toString(),
                 QStringLiteral("Try again"));
        shoot(QStringLiteral("failed"));
        QVERIFY(harness->click(QStringLiteral("retryOutgoing")));
        QTRY_VERIFY(!visible(QStringLiteral("retryOutgoing")));
        QTRY_VERIFY(!talk().sending());
        readThread();
        QTRY_VERIFY(talk().outgoing().isEmpty());
    }

    void theDropFrameAndTheMicrophoneNote()
    {
        QQuickItem *page = harness->item(QStringLiteral("talkPage"));
        page->setProperty("dropTargeted", true);
        QVERIFY(visible(QStringLiteral("dropHighlight")));
        QTemporaryDir empty;
        f->model->speech()->setModelFolder(empty.path());
        QVERIFY(harness->click(QStringLiteral("micButton")));
        QCOMPARE(harness->property(QStringLiteral("voiceNote"), "text").toString(),
                 QStringLiteral("Voice is not available right now. Type instead."));
        shoot(QStringLiteral("drop-and-voice"));
    }

    void dictationFillsTheFieldAndSendingStopsIt()
    {
        if (!SpokenWav::canSpeak())
            QSKIP(SpokenWav::cannotSpeak);
        const std::optional<SpokenWav> said = SpokenWav::say(QStringLiteral("what is the weather like today"));
        QVERIFY(said);
        FedMicrophone mic;
        mic.format = said->format;
        mic.plugInto(*f->model->speech());
        type(QStringLiteral("typed before"));
        QVERIFY(harness->click(QStringLiteral("micButton")));
        QCOMPARE(harness->property(QStringLiteral("micButton"), "listening").toBool(), true);
        QCOMPARE(harness->property(QStringLiteral("voiceNote"), "text").toString(),
                 QStringLiteral("Listening. Tap the red button when you are done."));
        QTRY_VERIFY_WITH_TIMEOUT(talk().voice()->isRecording(), 90000);
        shoot(QStringLiteral("listening"));
        mic.feed->push(said->pcm + said->silence(1.0));
        // The heard words replace what was typed, as they come.
        QTRY_VERIFY_WITH_TIMEOUT(
            harness->property(QStringLiteral("messageEdit"), "text").toString().toLower().contains(u"weather"), 90000);
        QVERIFY(talk().voice()->isRecording());
        QVERIFY(harness->click(QStringLiteral("sendButton")));
        QVERIFY(!talk().voice()->isActive());
        QCOMPARE(harness->property(QStringLiteral("messageEdit"), "text").toString(), QString());
        QCOMPARE(harness->property(QStringLiteral("micButton"), "listening").toBool(), false);
        QTRY_VERIFY(!mic.feed);
        QCOMPARE(harness->property(QStringLiteral("messageEdit"), "text").toString(), QString());
    }
};

VEZARU_TEST_GUI_MAIN(TestTalkPage)
#include "tst_talkpage.moc"
