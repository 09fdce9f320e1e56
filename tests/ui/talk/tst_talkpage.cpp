#include "AppModelFixture.h"
#include "FileDialogs.h"
#include "KeyboardReach.h"
#include "MissingDependency.h"
#include "QmlHarness.h"
#include "Shell/DialogFileChooser.h"
#include "SpokenAudio.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "Controls/LinkBuilder.h"
#include "Theme/Calm.h"
#include "app/conversation/ConversationArea.h"
#include "app/signin/SignInArea.h"
#include "base/TextScale.h"
#include "base/PortalFileChooser.h"
#include "conversation/ThreadFile.h"
#include "voice/VoiceInput.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMimeData>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqml.h>

#include <functional>

// The conversation page against the stand-in: sending, the typing row and
// Stop, reply choices, files attached and saved through the file dialog the
// program opens, reply file cards, links and dictation.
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

// The assistant's page: its header above the conversation, which then keeps
// to the newest rows.
static const QByteArray chiefQml = R"(
import QtQuick
import VadiziRO

Item {
    width: 760
    height: 900
    ChiefPage {}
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

    // The file chooser the program uses: the portal's when one answers, Qt's dialog here.
    DialogFileChooser dialogs;
    PortalFileChooser chooser{QDBusConnection::sessionBus(), &dialogs};
    QTemporaryDir downloads;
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
    // What a screen reader reads that holds `words`: each shown element
    // whose name holds them, and every shown element under such a one.
    QStringList readingsOf(const QString &words)
    {
        QStringList found;
        const std::function<void(QAccessibleInterface *, bool)> walk = [&](QAccessibleInterface *face, bool under) {
            if (face->state().invisible)
                return;
            const QString name = face->text(QAccessible::Name);
            const bool holds = name.contains(words);
            if (holds || under)
                found << name;
            for (int i = 0; i < face->childCount(); ++i) {
                if (QAccessibleInterface *child = face->child(i))
                    walk(child, holds || under);
            }
        };
        walk(QAccessible::queryAccessibleInterface(harness->window()), false);
        return found;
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
        return harness->property(QStringLiteral("rowBubble_%1Text").arg(last), "styled").toString();
    }
    // Rows of the conversation on the stand-in, after the seeded ones, a
    // minute apart and alternating between the person and the assistant.
    void addRows(int count, const QString &lastText = {})
    {
        QJsonObject &thread = f->server->state().payload(QStringLiteral("thread"));
        QJsonArray items = thread.value(QStringLiteral("items")).toArray();
        const QDateTime from = f->server->state().now().addSecs(-20 * 60);
        for (int i = 0; i < count; ++i) {
            const bool person = i % 2 == 0 && !(i == count - 1 && !lastText.isEmpty());
            items.append(QJsonObject{{QStringLiteral("ts"), from.addSecs(i * 30).toString(Qt::ISODateWithMs)},
                                     {QStringLiteral("dir"), person ? QStringLiteral("in") : QStringLiteral("out")},
                                     {QStringLiteral("text"),
                                      i == count - 1 && !lastText.isEmpty()
                                          ? lastText
                                          : QStringLiteral("Row %1 of the long talk").arg(i + 7)}});
        }
        thread[QStringLiteral("items")] = items;
        thread[QStringLiteral("total")] = int(items.size());
    }
    // The chat on the assistant's page, reading `rows` rows in all.
    void loadChiefPage(int rows)
    {
        harness.reset();
        addRows(rows - 6);
        readThread();
        QCOMPARE(talk().messages()->count(), rows);
        harness = std::make_unique<QmlHarness>();
        QVERIFY2(harness->loadData(chiefQml), qPrintable(harness->errors()));
        calm()->forceDark(false);
        QTRY_VERIFY(visible(QStringLiteral("chatRow_%1").arg(std::min(rows, 20) - 1)));
    }
    QString accessible(const QString &name, const QString &what)
    {
        QQuickItem *item = harness->item(name);
        return item ? QQmlProperty(item, QStringLiteral("Accessible.") + what, qmlContext(item)).read().toString()
                    : QString();
    }
    int shownRows() { return harness->property(QStringLiteral("shownRows"), "count").toInt(); }
    // Whether the item lies whole in the list's view.
    bool inView(const QString &name)
    {
        QQuickItem *list = harness->item(QStringLiteral("messageList"));
        QQuickItem *target = list ? qobject_cast<QQuickItem *>(QmlHarness::findIn(list, name)) : nullptr;
        if (!target || !target->isVisible())
            return false;
        const QRectF box = target->mapRectToItem(list, target->boundingRect());
        return box.top() >= -0.5 && box.bottom() <= list->height() + 0.5;
    }
    // Where the list stands and where the item lies in it, for a failure's message.
    QString whereIs(const QString &name)
    {
        QQuickItem *list = harness->item(QStringLiteral("messageList"));
        QQuickItem *target = qobject_cast<QQuickItem *>(QmlHarness::findIn(list, name));
        const QRectF box = target ? target->mapRectToItem(list, target->boundingRect()) : QRectF();
        return QStringLiteral("contentY %1 origin %2 content %3 height %4 atYEnd %5 following %6; %7 at %8..%9")
            .arg(list->property("contentY").toReal())
            .arg(list->property("originY").toReal())
            .arg(list->property("contentHeight").toReal())
            .arg(list->height())
            .arg(list->property("atYEnd").toBool())
            .arg(list->property("following").toBool())
            .arg(name)
            .arg(box.top())
            .arg(box.bottom());
    }
    // The list has come to rest at its end with the newest row in view.
    bool restsAtTheEndWith(const QString &lastRow)
    {
        QQuickItem *list = harness->item(QStringLiteral("messageList"));
        return !list->property("following").toBool() && list->property("atYEnd").toBool() && inView(lastRow);
    }
    // How far two colours lie apart, channel by channel.
    static int distance(const QColor &a, const QColor &b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
    // Opens the attach menu and picks its entry ("attachPhotos" or "attachFiles").
    void openAttachEntry(const QString &entry, bool picture = false)
    {
        QVERIFY(harness->click(QStringLiteral("attachButton")));
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = findOnWindow(harness->window()->contentItem(), entry)) && item->isVisible());
        if (picture)
            shoot(QStringLiteral("attach-menu"));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(harness->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTRY_VERIFY(!item->isVisible());
    }
    // Whether two shown items overlap on screen.
    bool overlap(const QString &a, const QString &b)
    {
        QQuickItem *one = harness->item(a);
        QQuickItem *two = harness->item(b);
        const QRectF first = one->mapRectToScene(one->boundingRect());
        const QRectF second = two->mapRectToScene(two->boundingRect());
        return first.intersects(second);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(FileDialogs::setDownloads(downloads.path())); }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        // A failed start leaves the last page and model behind: the page goes first.
        harness.reset();
        f = std::make_unique<AppModelFixture>();
        f->fileChooser = &chooser;
        f->rebuild();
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
        if (FileDialogs::isOpen())
            FileDialogs::cancel();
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
        // Photos: the dialog opens without holding the window and offers pictures.
        openAttachEntry(QStringLiteral("attachPhotos"), true);
        QVERIFY(FileDialogs::waitForOne());
        QCOMPARE(FileDialogs::title(), QStringLiteral("Attach photos"));
        // One chooser at a time: asking again while it shows opens no second one.
        talk().pickFiles();
        QCoreApplication::processEvents();
        QCOMPARE(FileDialogs::openCount(), 1);
        QCOMPARE(FileDialogs::kinds(), QStringList{QStringLiteral("Photos (*.jpg *.jpeg *.png *.gif *.webp *.heic)")});
        QVERIFY(FileDialogs::choose({dir.filePath(QStringLiteral("harbor.png"))}));
        QTRY_COMPARE(talk().attachments()->count(), 1);
        // Files: photos, PDFs and text first, any file on request.
        openAttachEntry(QStringLiteral("attachFiles"));
        QVERIFY(FileDialogs::waitForOne());
        QCOMPARE(FileDialogs::title(), QStringLiteral("Attach files"));
        QCOMPARE(FileDialogs::kinds().size(), 2);
        QVERIFY(FileDialogs::kinds().first().startsWith(QStringLiteral("Photos, PDFs and text (")));
        QVERIFY(FileDialogs::choose({notes.fileName()}));
        QTRY_COMPARE(talk().attachments()->count(), 2);
        QTRY_VERIFY(!visible(QStringLiteral("preparingChip")));
        QVERIFY(visible(QStringLiteral("attachmentStrip")));
        type(QStringLiteral("The photo and the agenda"));
        // The photo's chip shows its picture with rounded corners: the photo
        // at the centre, the chip behind it at the very corner.
        QQuickItem *mark = harness->item(QStringLiteral("fileMarkPicture"));
        QVERIFY(mark && mark->property("ready").toBool());
        const QImage shot = harness->window()->grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        const auto at = [&](QPointF point) { return shot.pixelColor((mark->mapToScene(point) * ratio).toPoint()); };
        QVERIFY(distance(at(QPointF(mark->width() / 2, mark->height() / 2)), QColor(80, 160, 140)) < 24);
        QVERIFY(distance(at(QPointF(0.5, 0.5)), QColor(80, 160, 140)) > 60);
        shoot(QStringLiteral("attached"));

        QVERIFY(harness->click(QStringLiteral("sendButton")));
        QTRY_COMPARE(talk().attachments()->count(), 0);
        QTRY_VERIFY(!talk().sending());
        readThread();
        int sentRow = talk().messages()->count() - 1;
        while (sentRow > 0
               && talk().messages()->get(sentRow).value(QStringLiteral("files")).value<QList<ThreadFile>>().isEmpty())
            --sentRow;
        QTRY_VERIFY(visible(QStringLiteral("sentFilesRow_%1").arg(sentRow)));
        // The photo sent from here shows as its picture in the sent row.
        auto *sent = qobject_cast<QQuickItem *>(QmlHarness::findIn(
            harness->item(QStringLiteral("sentFilesRow_%1").arg(sentRow)), QStringLiteral("sentPicture")));
        QVERIFY(sent);
        QTRY_VERIFY(sent->isVisible() && sent->property("ready").toBool());
        QVERIFY(sent->width() > 40);
        // A screen reader reads the row once: its words with the files' names.
        const QStringList readings = readingsOf(QStringLiteral("The photo and the agenda"));
        QVERIFY2(readings.size() == 1 && readings.first().contains(QStringLiteral("\nSent: harbor.jpg, notes.txt")),
                 qPrintable(readings.join(QStringLiteral(" | "))));
        QTRY_VERIFY(!harness->property(QStringLiteral("messageList"), "following").toBool());
        // The list may still be settling after the answer's rows came in: look
        // again until the picture stands where its row says.
        const auto sentCentre = [&] {
            const QImage frame = harness->window()->grabWindow();
            const QPointF centre = sent->mapToScene(QPointF(sent->width() / 2, sent->height() / 2));
            return frame.pixelColor((centre * frame.devicePixelRatio()).toPoint());
        };
        QTRY_VERIFY(distance(sentCentre(), QColor(80, 160, 140)) < 30);
        readUntilAnswered();
        QTRY_VERIFY(lastBubbleText().contains(QStringLiteral("harbor.jpg")));
        shoot(QStringLiteral("sent-files"));
    }

    void theAttachButtonTakesTheKeyboardAndItsMenuClosesOnEscape()
    {
        QQuickWindow *window = harness->window();
        QQuickItem *attach = harness->item(QStringLiteral("attachButton"));
        QVERIFY(attach);
        QVERIFY(KeyboardReach::tabTo(window, attach));
        QString notOn;
        QTRY_VERIFY2((notOn = KeyboardReach::ringOnlyOn(attach)).isEmpty(), qPrintable(notOn));
        QCOMPARE(KeyboardReach::spokenName(attach), QStringLiteral("Attach a photo or file"));
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem *photos = nullptr;
        QTRY_VERIFY((photos = findOnWindow(window->contentItem(), QStringLiteral("attachPhotos")))
                    && photos->isVisible());
        // The menu stands on an opaque card: in its margin beside the
        // entries, its own colour, not the bubbles behind it.
        QVERIFY(harness->drawFrame());
        const QPointF margin = photos->mapToScene(QPointF(-3, photos->height() / 2));
        const QColor seen = window->grabWindow().pixelColor(margin.toPoint());
        const QColor want = calm()->opaqueCard();
        QVERIFY2(distance(seen, want) <= 3, qPrintable(seen.name() + QStringLiteral(" not ") + want.name()));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!photos->isVisible());
        QVERIFY(!FileDialogs::isOpen());
    }

    // Tab reaches each attached file's remove, named for the file; Space or
    // Return takes the file off, and the keyboard goes on to the next file's
    // remove, else the one before, else on past the files to the attach button.
    void attachedFilesAreTakenOffFromTheKeyboard()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (const QString &name : {QStringLiteral("one.txt"), QStringLiteral("two.txt"), QStringLiteral("three.txt")}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Some words") > 0);
            paths << file.fileName();
        }
        openAttachEntry(QStringLiteral("attachFiles"));
        QVERIFY(FileDialogs::waitForOne());
        QVERIFY(FileDialogs::choose(paths));
        QTRY_COMPARE(talk().attachments()->count(), 3);
        QTRY_COMPARE(talk().preparing(), 0);
        // The closed dialog's window had the keyboard; the desktop gives it back.
        QQuickWindow *window = harness->window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const auto removeOf = [&](int row) {
            const QString id = talk().attachments()->rows().at(row).id.toString(QUuid::WithoutBraces);
            return harness->item(QStringLiteral("removeAttachment_") + id);
        };
        QString notOn;
        QQuickItem *first = removeOf(0);
        QQuickItem *second = removeOf(1);
        QQuickItem *third = removeOf(2);
        QVERIFY(first && second && third);
        QVERIFY(KeyboardReach::tabTo(window, first));
        QCOMPARE(KeyboardReach::role(first), QAccessible::Button);
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{QStringLiteral("Remove one.txt")});
        QTRY_VERIFY2((notOn = KeyboardReach::ringOnlyOn(first)).isEmpty(), qPrintable(notOn));

        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(talk().attachments()->count(), 2);
        QCOMPARE(window->activeFocusItem(), second);
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{QStringLiteral("Remove two.txt")});
        QTRY_VERIFY2((notOn = KeyboardReach::ringOnlyOn(second)).isEmpty(), qPrintable(notOn));

        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), third);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(talk().attachments()->count(), 1);
        QCOMPARE(window->activeFocusItem(), second);

        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(talk().attachments()->count(), 0);
        // The last chip gone: on to the composer's first control.
        QCOMPARE(window->activeFocusItem(), harness->item(QStringLiteral("micButton")));
        QTRY_VERIFY2((notOn = KeyboardReach::ringOnlyOn(harness->item(QStringLiteral("micButton")))).isEmpty(),
                     qPrintable(notOn));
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
        openAttachEntry(QStringLiteral("attachFiles"));
        QVERIFY(FileDialogs::waitForOne());
        QStringList paths;
        for (const QUrl &url : std::as_const(urls))
            paths << url.toLocalFile();
        QVERIFY(FileDialogs::choose(paths));
        QTRY_COMPARE(talk().attachments()->count(), 4);
        QTRY_COMPARE(talk().preparing(), 0);
        QCOMPARE(talk().attachments()->count(), 4);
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
        const ThreadFile file = talk()
                                    .messages()
                                    ->get(talk().messages()->count() - 1)
                                    .value(QStringLiteral("files"))
                                    .value<QList<ThreadFile>>()
                                    .value(0);
        QCOMPARE(file.name, QStringLiteral("report.pdf"));
        QTRY_VERIFY(visible(QStringLiteral("openReplyFile")));
        shoot(QStringLiteral("reply-file"));
        QVERIFY(harness->click(QStringLiteral("openReplyFile")));
        QTRY_COMPARE(opened.size(), 1);
        QTRY_VERIFY(harness->property(QStringLiteral("replyFileStatus"), "text")
                        .toString()
                        .endsWith(QStringLiteral(", on this device")));
        QVERIFY(visible(QStringLiteral("saveReplyFile")));
        shoot(QStringLiteral("reply-file-here"));

        // Save: the dialog starts in the person's Downloads with the file's name,
        // and the copy there holds the same bytes.
        QVERIFY(harness->click(QStringLiteral("saveReplyFile")));
        QVERIFY(FileDialogs::waitForOne());
        QVERIFY(FileDialogs::saving());
        QCOMPARE(FileDialogs::folder(), downloads.path());
        QCOMPARE(FileDialogs::typedName(), QStringLiteral("report.pdf"));
        const QString target = downloads.filePath(QStringLiteral("report.pdf"));
        QVERIFY(FileDialogs::choose({target}));
        QTRY_VERIFY(QFile::exists(target));
        QFile saved(target);
        QFile served(opened.first().toLocalFile());
        QVERIFY(saved.open(QIODevice::ReadOnly) && served.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), served.readAll());
        QVERIFY(!visible(QStringLiteral("replyFileNote")));

        // A desktop with nothing to open the file: the card says so, and
        // Save and Show in folder are there; an Open that works again clears it.
        talk().setFileOpener([](const QUrl &) { return false; });
        QVERIFY(harness->click(QStringLiteral("openReplyFile")));
        QTRY_VERIFY(visible(QStringLiteral("replyFileNote")));
        QCOMPARE(harness->property(QStringLiteral("replyFileNote"), "text").toString(),
                 QStringLiteral("Nothing on this computer opens this file. Save it, or show it in its folder."));
        QVERIFY(visible(QStringLiteral("saveReplyFile")));
        QVERIFY(visible(QStringLiteral("showReplyFile")));
        shoot(QStringLiteral("reply-file-no-viewer"));
        talk().setFileOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        QVERIFY(harness->click(QStringLiteral("openReplyFile")));
        QTRY_VERIFY(!visible(QStringLiteral("replyFileNote")));

        // Cancelled: nothing happens. A place that cannot be written: the card says so.
        QVERIFY(harness->click(QStringLiteral("saveReplyFile")));
        QVERIFY(FileDialogs::waitForOne());
        QVERIFY(FileDialogs::cancel());
        QTRY_VERIFY(!FileDialogs::isOpen());
        QVERIFY(!visible(QStringLiteral("replyFileNote")));
        QVERIFY(harness->click(QStringLiteral("saveReplyFile")));
        QVERIFY(FileDialogs::waitForOne());
        QVERIFY(FileDialogs::choose({downloads.filePath(QStringLiteral("missing/report.pdf"))}));
        QTRY_VERIFY(visible(QStringLiteral("replyFileNote")));
        QCOMPARE(harness->property(QStringLiteral("replyFileNote"), "text").toString(),
                 QStringLiteral("That did not save. Try again."));
        shoot(QStringLiteral("reply-file-not-saved"));
    }

    // A refused message stays in the field with the reason; the reason goes
    // with the words: once the field is emptied, or short enough to send.
    void theTooLongRefusalGoesWithItsWords()
    {
        QObject *edit = harness->find(QStringLiteral("messageEdit"));
        QVERIFY(edit);
        for (const QString &after : {QString(), QStringLiteral("Shorter now")}) {
            edit->setProperty("text", QString(4001, u'x'));
            QVERIFY(harness->click(QStringLiteral("sendButton")));
            QTRY_VERIFY(visible(QStringLiteral("composerNote")));
            QCOMPARE(harness->property(QStringLiteral("composerNote"), "text").toString(),
                     QStringLiteral("That message is over 4,000 characters. Shorten it or send it in parts."));
            QCOMPARE(edit->property("text").toString().size(), 4001);
            // Still too long after an edit: it stays.
            edit->setProperty("text", QString(4002, u'x'));
            QVERIFY(visible(QStringLiteral("composerNote")));
            edit->setProperty("text", after);
            QTRY_VERIFY(!visible(QStringLiteral("composerNote")));
        }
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
        QTRY_COMPARE(talk().outgoing()->count(), 0);
    }

    // Failed messages removed from the keyboard: the keyboard goes on to the
    // next failed message's Try again, and after the last to the composer.
    void removingFailedMessagesKeepsTheKeyboard()
    {
        f->server->scriptReply(QStringLiteral("/api/dash/capture"), 400,
                               R"({"error":"That message could not be read."})", 2);
        sendTyped(QStringLiteral("Book the table for four"));
        QTRY_VERIFY(visible(QStringLiteral("retryOutgoing")));
        sendTyped(QStringLiteral("And the cake"));
        QTRY_COMPARE(talk().outgoing()->count(), 2);
        QQuickWindow *window = harness->window();
        const auto inRow = [&](int row, const QString &name) {
            const QString id = talk().outgoing()->rows().at(row).id.toString(QUuid::WithoutBraces);
            return qobject_cast<QQuickItem *>(
                QmlHarness::findIn(harness->item(QStringLiteral("outgoingRow_") + id), name));
        };
        QQuickItem *secondRetry = nullptr;
        QTRY_VERIFY((secondRetry = inRow(1, QStringLiteral("retryOutgoing"))) && secondRetry->isVisible());
        QVERIFY(KeyboardReach::tabTo(window, inRow(0, QStringLiteral("removeOutgoing"))));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(talk().outgoing()->count(), 1);
        QCOMPARE(window->activeFocusItem(), secondRetry);
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(secondRetry)});

        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), inRow(0, QStringLiteral("removeOutgoing")));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(talk().outgoing()->count(), 0);
        QQuickItem *mic = harness->item(QStringLiteral("micButton"));
        QCOMPARE(window->activeFocusItem(), mic);
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(mic)});
    }

    // Tab goes through the conversation as it reads: the greeting's choices
    // at its top, then a message that did not go, at its foot, then the
    // composer. The list makes its foot first, which Tab followed.
    void tabFollowsTheConversationsOrder()
    {
        f->model->signInArea()->setFirstGreetingPending(true);
        QTRY_VERIFY(visible(QStringLiteral("greetingChoice3")));
        f->server->scriptReply(QStringLiteral("/api/dash/capture"), 400,
                               R"({"error":"That message could not be read."})", 1);
        sendTyped(QStringLiteral("Book the table for four"));
        QTRY_VERIFY(visible(QStringLiteral("retryOutgoing")));
        QQuickWindow *window = harness->window();
        QVERIFY(KeyboardReach::tabTo(window, harness->item(QStringLiteral("greetingChoice3"))));
        // The rows are one stop, the newest.
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(),
                 harness->item(QStringLiteral("chatRow_%1").arg(talk().messages()->count() - 1)));
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(window->activeFocusItem(), harness->item(QStringLiteral("retryOutgoing")));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), harness->item(QStringLiteral("removeOutgoing")));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), harness->item(QStringLiteral("micButton")));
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

    // On the assistant's page the "Only you see this." line sits right above
    // the composer; the dictation note has a line of its own.
    void noMicrophoneIsSaidBesideTheOnlyYouLine()
    {
        FedMicrophone mic;
        mic.present = false;
        mic.plugInto(*f->model->speech());
        loadChiefPage(8);
        QVERIFY(visible(QStringLiteral("onlyYouLine")));
        QVERIFY(harness->click(QStringLiteral("micButton")));
        QTRY_VERIFY(visible(QStringLiteral("voiceNote")));
        if (f->model->speech()->available())
            QCOMPARE(harness->property(QStringLiteral("voiceNote"), "text").toString(),
                     QStringLiteral("No microphone is available."));
        QCOMPARE(harness->property(QStringLiteral("onlyYouLine"), "text").toString(),
                 QStringLiteral("Only you see this."));
        QVERIFY2(!overlap(QStringLiteral("voiceNote"), QStringLiteral("onlyYouLine")),
                 "the dictation note covers the only-you line");
        QVERIFY(!overlap(QStringLiteral("voiceNote"), QStringLiteral("micButton")));
        // The note takes its room from the list, which keeps its last row,
        // time and all, whole above the line.
        QTest::qWait(400);
        QVERIFY2(inView(QStringLiteral("chatRow_7")), qPrintable(whereIs(QStringLiteral("chatRow_7"))));
        QVERIFY(!overlap(QStringLiteral("chatRow_7"), QStringLiteral("onlyYouLine")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("talk/no-microphone")));
    }

    void dictationFillsTheFieldAndSendingStopsIt()
    {
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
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
        // The ring swells and fades while recording, and stands still with reduce motion.
        QQuickItem *ring = harness->item(QStringLiteral("micRing"));
        QVERIFY(ring && ring->isVisible());
        QTRY_VERIFY(ring->scale() > 1.05);
        calm()->setReduceMotion(true);
        QTRY_COMPARE(ring->scale(), 0.94);
        QCOMPARE(ring->opacity(), 0.9);
        calm()->setReduceMotion(false);
        mic.feed->push(said->pcm + said->silence(1.0));
        // The heard words come after what was typed, as they come.
        QTRY_VERIFY_WITH_TIMEOUT(
            harness->property(QStringLiteral("messageEdit"), "text").toString().toLower().contains(u"weather"), 90000);
        QVERIFY(harness->property(QStringLiteral("messageEdit"), "text")
                    .toString()
                    .startsWith(QStringLiteral("typed before ")));
        QVERIFY(talk().voice()->isRecording());
        QVERIFY(harness->click(QStringLiteral("sendButton")));
        QVERIFY(!talk().voice()->isActive());
        QCOMPARE(harness->property(QStringLiteral("messageEdit"), "text").toString(), QString());
        QCOMPARE(harness->property(QStringLiteral("micButton"), "listening").toBool(), false);
        QTRY_VERIFY(!mic.feed);
        QCOMPARE(harness->property(QStringLiteral("messageEdit"), "text").toString(), QString());
    }

    void theAssistantsPageKeepsToTheNewestRows_data()
    {
        QTest::addColumn<bool>("chief");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("earlier");
        QTest::newRow("assistant's page, 21 rows") << true << 21 << 20 << true;
        QTest::newRow("assistant's page, exactly 20") << true << 20 << 20 << false;
        QTest::newRow("plain view, 30 rows") << false << 30 << 30 << false;
    }
    void theAssistantsPageKeepsToTheNewestRows()
    {
        QFETCH(bool, chief);
        QFETCH(int, rows);
        QFETCH(int, shown);
        QFETCH(bool, earlier);
        if (chief) {
            loadChiefPage(rows);
        } else {
            addRows(rows - 6);
            readThread();
        }
        QTRY_COMPARE(shownRows(), shown);
        QCOMPARE(visible(QStringLiteral("earlierButton")), earlier);
        QCOMPARE(visible(QStringLiteral("onlyYouLine")), chief);
        QCOMPARE(visible(QStringLiteral("talkTitle")), !chief);
        QCOMPARE(harness->property(QStringLiteral("chatComposer"), "placeholder").toString(),
                 (chief ? QStringLiteral("Talk to ") : QStringLiteral("Message ")) + talk().assistantName());
        // The newest row is the last one shown.
        QTRY_COMPARE(harness->property(QStringLiteral("chatRow_%1").arg(shown - 1), "rowKey").toString(),
                     talk().lastRowKey());
    }

    void earlierOpensTheOlderRowsAndANewRowStillShows()
    {
        loadChiefPage(30);
        QCOMPARE(shownRows(), 20);
        QCOMPARE(harness->property(QStringLiteral("onlyYouLine"), "text").toString(),
                 QStringLiteral("Only you see this."));
        QCOMPARE(harness->property(QStringLiteral("earlierButton"), "text").toString(), QStringLiteral("Earlier"));
        QCOMPARE(accessible(QStringLiteral("earlierButton"), QStringLiteral("description")),
                 QStringLiteral("Collapsed"));
        shoot(QStringLiteral("chief-newest"));

        QQuickItem *list = harness->item(QStringLiteral("messageList"));
        list->setProperty("followingEnd", false);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QVERIFY(harness->click(QStringLiteral("earlierButton")));
        QCOMPARE(shownRows(), 30);
        QCOMPARE(harness->property(QStringLiteral("earlierButton"), "text").toString(), QStringLiteral("Hide earlier"));
        QCOMPARE(accessible(QStringLiteral("earlierButton"), QStringLiteral("description")),
                 QStringLiteral("Expanded"));
        // Opening them moves the list to its end, as any change of the rows shown does.
        QTRY_VERIFY(!list->property("following").toBool());
        list->setProperty("followingEnd", false);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTRY_VERIFY(visible(QStringLiteral("chatRow_0")));
        QCOMPARE(harness->property(QStringLiteral("chatRow_0"), "rawText").toString(),
                 talk().messages()->get(0).value(QStringLiteral("rawText")).toString());
        QVERIFY(harness->saveLightAndDark(QStringLiteral("talk/chief-earlier")));

        // The pictures' frames may have let the list move on: back to the button.
        list->setProperty("followingEnd", false);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTRY_VERIFY(visible(QStringLiteral("earlierButton")));
        QVERIFY(harness->click(QStringLiteral("earlierButton")));
        QCOMPARE(shownRows(), 20);
        // Hiding them brings the newest row back into view.
        QTRY_VERIFY2(restsAtTheEndWith(QStringLiteral("chatRow_19")),
                     qPrintable(whereIs(QStringLiteral("chatRow_19"))));
        QCOMPARE(harness->property(QStringLiteral("chatRow_19"), "rowKey").toString(), talk().lastRowKey());
        // At the cap a new row pushes the oldest shown one out, and shows at the end.
        list->setProperty("contentY", list->property("contentY").toReal() - 200);
        addRows(1, QStringLiteral("Booked for Monday at ten."));
        readThread();
        QTRY_COMPARE(harness->property(QStringLiteral("chatRow_19"), "rawText").toString(),
                     QStringLiteral("Booked for Monday at ten."));
        QCOMPARE(shownRows(), 20);
        QTRY_VERIFY2(restsAtTheEndWith(QStringLiteral("chatRow_19")),
                     qPrintable(whereIs(QStringLiteral("chatRow_19"))));
    }

    void theFirstGreetingOpensTheConversation()
    {
        QVERIFY(!harness->find(QStringLiteral("firstGreetingCard")));
        // While open, a greeting that comes up is brought into view.
        f->model->signInArea()->setFirstGreetingPending(true);
        QTRY_VERIFY(harness->find(QStringLiteral("firstGreetingCard")));
        QQuickItem *list = harness->item(QStringLiteral("messageList"));
        QVERIFY(QmlHarness::findIn(list, QStringLiteral("firstGreetingCard")));
        QTRY_VERIFY2(inView(QStringLiteral("greetingLine0")), qPrintable(whereIs(QStringLiteral("greetingLine0"))));
        // A chat that opens with the greeting waiting shows the card, not the end.
        harness.reset();
        harness = std::make_unique<QmlHarness>();
        QVERIFY2(harness->loadData(pageQml), qPrintable(harness->errors()));
        calm()->forceDark(false);
        QTRY_VERIFY2(inView(QStringLiteral("greetingLine0")), qPrintable(whereIs(QStringLiteral("greetingLine0"))));
        QVERIFY(inView(QStringLiteral("greetingChoice3")));
        QCOMPARE(harness->property(QStringLiteral("greetingQuestion"), "text").toString(),
                 QStringLiteral("What would you like help with first?"));
        // Its lines are the chat's own bubbles, on the assistant's side.
        QQuickItem *line = harness->item(QStringLiteral("greetingLine0"));
        QCOMPARE(line->property("fromClient").toBool(), false);
        QCOMPARE(line->property("time").toString(), QString());
        QVERIFY(accessible(QStringLiteral("greetingLine0"), QStringLiteral("name")).contains(u": Hi "));
        shoot(QStringLiteral("first-greeting"));
        // New rows while it waits for its answer do not scroll it away.
        const int before = talk().messages()->count();
        addRows(6);
        readThread();
        QTRY_VERIFY(talk().messages()->count() > before);
        QTest::qWait(400);
        QVERIFY2(inView(QStringLiteral("greetingLine0")), qPrintable(whereIs(QStringLiteral("greetingLine0"))));

        // "I will tell you": nothing is sent, the composer empties and takes the focus, the card goes.
        type(QStringLiteral("half a thought"));
        f->server->clearRequestLog();
        QVERIFY(harness->click(QStringLiteral("greetingChoice3")));
        QTRY_VERIFY(!f->model->signInArea()->firstGreetingPending());
        QTRY_VERIFY(!harness->find(QStringLiteral("firstGreetingCard")));
        QTRY_COMPARE(harness->property(QStringLiteral("messageEdit"), "text").toString(), QString());
        QTRY_VERIFY(harness->item(QStringLiteral("messageEdit"))->hasActiveFocus());
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/capture")), 0);
    }

    // Tab goes through the conversation's controls in reading order and on
    // out of it, Backtab back; a screen reader hears the focus on the control
    // itself, not on the list around it. On both pages, the greeting's
    // choices in the list and the composer after it.
    void tabWalksThroughTheConversationAndOut_data()
    {
        QTest::addColumn<bool>("chief");
        QTest::newRow("conversation") << false;
        QTest::newRow("assistant's page") << true;
    }
    void tabWalksThroughTheConversationAndOut()
    {
        QFETCH(bool, chief);
        f->model->signInArea()->setFirstGreetingPending(true);
        if (chief)
            loadChiefPage(8);
        QTRY_VERIFY(visible(QStringLiteral("greetingChoice3")));
        QQuickWindow *window = harness->window();
        QQuickItem *list = harness->item(QStringLiteral("messageList"));
        const auto focusedItem = [&] { return window->activeFocusItem(); };
        const auto saidFocused = [&] { return KeyboardReach::saidFocused(window); };
        QVERIFY(KeyboardReach::tabTo(window, harness->item(QStringLiteral("greetingChoice0"))));
        QVERIFY(KeyboardReach::within(focusedItem(), list));
        QCOMPARE(saidFocused(), QStringList{QStringLiteral("A goal I keep putting off")});
        for (int i = 1; i < 4; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(focusedItem()->objectName(), QStringLiteral("greetingChoice%1").arg(i));
        }
        // Then the rows, one stop (the newest), and the newest reply's choices.
        const QString newest = QStringLiteral("chatRow_%1").arg(talk().messages()->count() - 1);
        const QStringList choices = chief ? QStringList{}
                                          : QStringList{QStringLiteral("replyChoice0"), QStringLiteral("replyChoice1")};
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusedItem()->objectName(), newest);
        for (const QString &choice : choices) {
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(focusedItem()->objectName(), choice);
        }
        // Past the last control in the list: the composer's first.
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusedItem()->objectName(), QStringLiteral("micButton"));
        QVERIFY(!KeyboardReach::within(focusedItem(), list));
        QCOMPARE(saidFocused(), QStringList{KeyboardReach::spokenName(focusedItem())});
        for (qsizetype i = choices.size() - 1; i >= 0; --i) {
            QTest::keyClick(window, Qt::Key_Backtab);
            QCOMPARE(focusedItem()->objectName(), choices.at(i));
        }
        QTest::keyClick(window, Qt::Key_Backtab);
        QCOMPARE(focusedItem()->objectName(), newest);
        QTest::keyClick(window, Qt::Key_Backtab);
        QCOMPARE(focusedItem()->objectName(), QStringLiteral("greetingChoice3"));
        QTest::keyClick(window, Qt::Key_Backtab);
        QCOMPARE(focusedItem()->objectName(), QStringLiteral("greetingChoice2"));
        QCOMPARE(saidFocused(), QStringList{QStringLiteral("Staying on top of messages")});
        // The list is still read as the conversation, its messages in it.
        QAccessibleInterface *line
            = QAccessible::queryAccessibleInterface(harness->item(QStringLiteral("greetingLine0")));
        QAccessibleInterface *around = line ? line->parent() : nullptr;
        while (around && around->role() != QAccessible::List)
            around = around->parent();
        QVERIFY(around);
        QCOMPARE(around->text(QAccessible::Name), QStringLiteral("Conversation"));
        // Space picks the focused choice.
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!f->model->signInArea()->firstGreetingPending());
    }

    // On the assistant's page a row scrolled down to the list's foot fades
    // out there, so it never touches the "Only you see this." line below; at
    // the end the last row, its time too, stands whole above the fade.
    void theFootFadesAboveTheOnlyYouLine()
    {
        loadChiefPage(8);
        QQuickItem *list = harness->item(QStringLiteral("messageList"));
        QQuickItem *area = harness->item(QStringLiteral("listArea"));
        QTRY_VERIFY(!list->property("following").toBool());
        QTRY_VERIFY(visible(QStringLiteral("chatRow_7")));
        QTest::qWait(300);
        QQuickItem *last = harness->item(QStringLiteral("chatRow_7"));
        const qreal foot = harness->property(QStringLiteral("footFade"), "height").toReal();
        QVERIFY(foot > 10);
        QVERIFY2(last->mapToItem(list, QPointF(0, last->height())).y() <= list->height() - foot + 0.5,
                 qPrintable(whereIs(QStringLiteral("chatRow_7"))));
        QVERIFY(!overlap(QStringLiteral("chatRow_7"), QStringLiteral("onlyYouLine")));

        // The last row's middle on the list's bottom edge.
        list->setProperty("followingEnd", false);
        const qreal middle = last->mapToItem(list, QPointF(0, last->height() / 2)).y();
        list->setProperty("contentY", list->property("contentY").toReal() + middle - list->height());
        QTest::qWait(300);
        const QImage with = harness->window()->grabWindow();
        area->setVisible(false);
        const QImage without = harness->window()->grabWindow();
        area->setVisible(true);
        int most = 0;
        for (qreal x = 1; x < area->width() - 1; x += 2) {
            const QPoint at = (area->mapToScene(QPointF(x, area->height() - 1.5)) * with.devicePixelRatio()).toPoint();
            most = std::max(most, distance(with.pixelColor(at), without.pixelColor(at)));
        }
        QVERIFY2(most < 12, qPrintable(QString::number(most)));
        shoot(QStringLiteral("chief-foot-fade"));
    }

    // The greeting's bubbles scrolled down past the list's foot, step by step:
    // what shows of each never reaches the "Only you see this." line, and
    // nothing of the list is drawn over the line's words. At text size 1 and
    // the largest.
    void theOnlyYouLineNeverLiesOverTheGreeting_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("height");
        QTest::newRow("text size 1, a low window") << 1.0 << 600.0;
        QTest::newRow("largest text") << TextScale::steps.back() << 900.0;
    }
    void theOnlyYouLineNeverLiesOverTheGreeting()
    {
        QFETCH(qreal, scale);
        QFETCH(qreal, height);
        f->model->signInArea()->setFirstGreetingPending(true);
        loadChiefPage(20);
        qobject_cast<QQuickItem *>(harness->root())->setHeight(height);
        harness->window()->resize(harness->window()->width(), int(height));
        calm()->setTextScale(scale);
        QTRY_VERIFY(visible(QStringLiteral("greetingLine1")));
        QQuickItem *list = harness->item(QStringLiteral("messageList"));
        QQuickItem *area = harness->item(QStringLiteral("listArea"));
        QQuickItem *line = harness->item(QStringLiteral("onlyYouLine"));
        QTRY_VERIFY(!list->property("following").toBool());
        QVERIFY(line->isVisible());
        QList<QQuickItem *> bubbles;
        for (int i = 0; harness->find(QStringLiteral("greetingLine%1").arg(i)); ++i)
            bubbles << harness->item(QStringLiteral("greetingLine%1").arg(i));
        QVERIFY(bubbles.size() >= 2);
        // As a person's own scrolling would: the list no longer keeps to the card or the end.
        QTest::qWait(100);
        list->setProperty("greetingFirst", false);
        list->setProperty("followingEnd", false);
        // From the list's top down to its end: the greeting passes the foot on the way.
        const qreal origin = list->property("originY").toReal();
        const qreal end = origin + list->property("contentHeight").toReal() - list->height();
        int nearFoot = 0;
        for (qreal y = origin; y <= end; y += 12) {
            list->setProperty("contentY", y);
            QTest::qWait(20);
            QCOMPARE(list->property("contentY").toReal(), y);
            const QRectF lineBox = line->mapRectToScene(line->boundingRect());
            const QRectF shown = area->mapRectToScene(area->boundingRect());
            for (QQuickItem *bubble : std::as_const(bubbles)) {
                const QRectF seen = bubble->mapRectToScene(bubble->boundingRect()).intersected(shown);
                QVERIFY2(seen.isEmpty() || !seen.intersects(lineBox),
                         qPrintable(QStringLiteral("%1 at %2..%3, the line at %4..%5")
                                        .arg(bubble->objectName())
                                        .arg(seen.top())
                                        .arg(seen.bottom())
                                        .arg(lineBox.top())
                                        .arg(lineBox.bottom())));
            }
            // On screen, where a bubble comes near the foot: the line's box is the same with the list not drawn.
            const bool near = std::any_of(bubbles.cbegin(), bubbles.cend(), [&](QQuickItem *bubble) {
                const QRectF box = bubble->mapRectToScene(bubble->boundingRect());
                return box.bottom() > shown.bottom() - 60 && box.top() < shown.bottom();
            });
            if (!near)
                continue;
            ++nearFoot;
            const QImage with = harness->window()->grabWindow();
            area->setOpacity(0);
            const QImage without = harness->window()->grabWindow();
            area->setOpacity(1);
            int most = 0;
            for (qreal y = lineBox.top() + 0.5; y < lineBox.bottom(); y += 2)
                for (qreal x = lineBox.left() + 0.5; x < lineBox.right(); x += 2) {
                    const QPoint at = (QPointF(x, y) * with.devicePixelRatio()).toPoint();
                    most = std::max(most, distance(with.pixelColor(at), without.pixelColor(at)));
                }
            QVERIFY2(most < 12, qPrintable(QStringLiteral("contentY %1: %2").arg(y).arg(most)));
        }
        QVERIFY(nearFoot > 0);
        // The second bubble cut by the foot, for the pictures.
        QQuickItem *second = bubbles.at(1);
        const qreal middle = second->mapToItem(list, QPointF(0, second->height() / 2)).y();
        list->setProperty("contentY", std::max(origin, list->property("contentY").toReal() + middle - list->height()));
        QTest::qWait(100);
        QVERIFY(harness->saveLightAndDark(QStringLiteral("talk/greeting-over-only-you-")
                                          + QString::number(scale)));
        calm()->setTextScale(1.0);
    }

    // The conversation is one Tab stop, its newest row, read as that row;
    // Up and Down go along the rows; the reply's choices are stops of their
    // own after it, and Return on one sends it. Gone from the list and back,
    // the newest row is the stop again.
    void theRowsAreOneStopWalkedByTheArrows()
    {
        QQuickWindow *window = harness->window();
        const int newest = talk().messages()->count() - 1;
        const auto row = [&](int index) { return harness->item(QStringLiteral("chatRow_%1").arg(index)); };
        QTRY_VERIFY(visible(QStringLiteral("replyChoice1")));
        QQuickItem *mic = harness->item(QStringLiteral("micButton"));
        mic->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window->activeFocusItem(), harness->item(QStringLiteral("replyChoice1")));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{QStringLiteral("Let me edit it first")});
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window->activeFocusItem(), harness->item(QStringLiteral("replyChoice0")));
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window->activeFocusItem(), row(newest));
        QCOMPARE(KeyboardReach::role(row(newest)), QAccessible::ListItem);
        const QString newestSaid = KeyboardReach::spokenName(row(newest));
        QVERIFY2(newestSaid.startsWith(f->model->assistantName() + QStringLiteral(": Ready to post in #launch-team.")),
                 qPrintable(newestSaid));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{newestSaid});
        QVERIFY(KeyboardReach::ringsShown(harness->window()->contentItem()).size() == 1);
        // The ring fades in over 90 ms: the picture shows it whole.
        QTest::qWait(200);
        shoot(QStringLiteral("row-keyboard"));
        calm()->setTextScale(1.75);
        QTest::qWait(300);
        QVERIFY(harness->drawFrame());
        {
            // What the list's layer shows is the list as it now lies, not as
            // it lay before the rows grew.
            QQuickItem *body = harness->item(QStringLiteral("listBody"));
            const QImage layered = window->grabWindow();
            body->setProperty("hideSource", false);
            body->setVisible(false);
            QVERIFY(harness->drawFrame());
            const QImage plain = window->grabWindow();
            body->setVisible(true);
            body->setProperty("hideSource", true);
            QVERIFY(harness->drawFrame());
            // Compared in blocks: the layer may stand half a pixel off the
            // list itself, which moves the edges of the words but not a block's mean.
            const QRect shown = QRectF(body->mapToScene(QPointF(0, 0)), body->size().toSize()).toRect();
            const qreal ratio = layered.devicePixelRatio();
            const auto mean = [&](const QImage &image, const QRect &block) {
                qreal r = 0, g = 0, b = 0;
                for (int y = block.top(); y <= block.bottom(); ++y)
                    for (int x = block.left(); x <= block.right(); ++x) {
                        const QColor c = image.pixelColor((QPointF(x, y) * ratio).toPoint());
                        r += c.redF(), g += c.greenF(), b += c.blueF();
                    }
                const qreal n = block.width() * block.height();
                return QColor::fromRgbF(r / n, g / n, b / n);
            };
            int most = 0;
            for (int y = shown.top(); y + 24 <= shown.bottom(); y += 24)
                for (int x = shown.left(); x + 24 <= shown.right(); x += 24) {
                    const QRect block(x, y, 24, 24);
                    most = std::max(most, distance(mean(layered, block), mean(plain, block)));
                }
            QVERIFY2(most < 24, qPrintable(QString::number(most)));
        }
        shoot(QStringLiteral("row-keyboard-largest"));
        calm()->setTextScale(1.0);

        // Up along the rows, each read as it takes the keyboard, and Down back.
        QTest::keyClick(window, Qt::Key_Up);
        QTRY_COMPARE(window->activeFocusItem(), row(newest - 1));
        QVERIFY(KeyboardReach::spokenName(row(newest - 1)).startsWith(QStringLiteral("You: Build 214 is green.")));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(row(newest - 1))});
        QTest::keyClick(window, Qt::Key_Up);
        QTRY_COMPARE(window->activeFocusItem(), row(newest - 2));
        QTest::keyClick(window, Qt::Key_Down);
        QTRY_COMPARE(window->activeFocusItem(), row(newest - 1));
        // The rows are one stop: Tab goes on to the choices, not to the next row.
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), harness->item(QStringLiteral("replyChoice0")));
        // Back in from the composer, the newest row is the stop again.
        mic->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window->activeFocusItem(), row(newest));

        // Return on a choice sends it as the person's answer.
        f->server->clearRequestLog();
        QVERIFY(KeyboardReach::tabTo(window, harness->item(QStringLiteral("replyChoice0"))));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(countRequests(*f->server, QStringLiteral("/api/dash/capture")), 1);
        QTRY_VERIFY(!visible(QStringLiteral("replyChoice0")));
        // The choices went; the keyboard stays on their row, not on nothing.
        QCOMPARE(window->activeFocusItem(), row(newest));
    }

    // A row's links, which a keyboard cannot click: Return on the row opens
    // its menu, which copies its words and opens each web or mail link
    // (through the one opener that checks them), never another kind; the
    // menu gives the row the keyboard back as it closes.
    void aRowsMenuCopiesItsWordsAndOpensItsLinks()
    {
        QList<QUrl> links;
        LinkBuilder::setOpener([&links](const QUrl &url) {
            links << url;
            return true;
        });
        addRows(1, QStringLiteral("The plan is at https://example.com/plan, ask mailto:help@example.com "
                                  "or [the old one](vezaru://plans)."));
        readThread();
        QQuickWindow *window = harness->window();
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = harness->item(QStringLiteral("chatRow_%1").arg(talk().messages()->count() - 1))));
        QTRY_VERIFY(row->activeFocusOnTab());
        QVERIFY(KeyboardReach::tabTo(window, row));
        const auto entry = [&](const QString &key) {
            return findOnWindow(window->contentItem(), QStringLiteral("rowMenu_") + key);
        };
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem *web = nullptr;
        QTRY_VERIFY((web = entry(QStringLiteral("link0"))) && web->isVisible());
        QCOMPARE(KeyboardReach::spokenName(web), QStringLiteral("Open https://example.com/plan"));
        QCOMPARE(KeyboardReach::spokenName(entry(QStringLiteral("link1"))), QStringLiteral("Open help@example.com"));
        QVERIFY(!entry(QStringLiteral("link2")));
        shoot(QStringLiteral("row-menu"));
        web->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(links, QList<QUrl>{QUrl(QStringLiteral("https://example.com/plan"))});
        QTRY_COMPARE(window->activeFocusItem(), row);

        QTest::keyClick(window, Qt::Key_Menu);
        QQuickItem *copy = nullptr;
        QTRY_VERIFY((copy = entry(QStringLiteral("copy"))) && copy->isVisible());
        copy->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("The plan is at https://example.com/plan, ask mailto:help@example.com or the old one."));
        QTRY_COMPARE(window->activeFocusItem(), row);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY((copy = entry(QStringLiteral("copy"))) && copy->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!copy->isVisible());
        QTRY_COMPARE(window->activeFocusItem(), row);
        LinkBuilder::setOpener([](const QUrl &) { return false; });
    }

    void theTopEdgeFadesIntoTheBackdrop()
    {
        QTRY_VERIFY(!harness->property(QStringLiteral("messageList"), "following").toBool());
        QQuickItem *area = harness->item(QStringLiteral("listArea"));
        const qreal band = harness->property(QStringLiteral("topFade"), "height").toReal();
        QVERIFY(band > 20);
        const QImage with = harness->window()->grabWindow();
        area->setVisible(false);
        const QImage without = harness->window()->grabWindow();
        area->setVisible(true);
        // How far the list changes the picture along one line of it, at most.
        const auto change = [&](qreal y) {
            int most = 0;
            for (qreal x = 1; x < area->width() - 1; x += 2) {
                const QPoint at = (area->mapToScene(QPointF(x, y)) * with.devicePixelRatio()).toPoint();
                most = std::max(most, distance(with.pixelColor(at), without.pixelColor(at)));
            }
            return most;
        };
        // At the top edge the rows are gone and the backdrop shows as it is
        // (no band of a colour of its own over its glow); below the band they show whole.
        QVERIFY2(change(0.5) < 12, qPrintable(QString::number(change(0.5))));
        int below = 0;
        for (qreal y = band + 2; y < band + 60; y += 3)
            below = std::max(below, change(y));
        QVERIFY2(below > 80, qPrintable(QString::number(below)));
    }

    void bubbleWordsSelectAndCopyAsPlainText()
    {
        addRows(1,
                QStringLiteral("The review moves from ~~Friday~~ to **Monday**: <https://example.com/plan> or "
                               "[the old one](vezaru://plans)"));
        readThread();
        const QString name = QStringLiteral("rowBubble_%1Text").arg(talk().messages()->count() - 1);
        QTRY_VERIFY(visible(name));
        QQuickItem *words = harness->item(name);
        const QString styled = words->property("styled").toString();
        QVERIFY2(styled.contains(QStringLiteral("<s>Friday</s>")), qPrintable(styled));
        QVERIFY(styled.contains(QStringLiteral("<b>Monday</b>")));
        QCOMPARE(styled.count(QStringLiteral("<a href")), 1);
        QVERIFY(!styled.contains(QStringLiteral("vezaru:")));
        const QString plain
            = QStringLiteral("The review moves from Friday to Monday: https://example.com/plan or the old one");
        QCOMPARE(words->property("plainText").toString(), plain);
        QVERIFY(words->property("readOnly").toBool());
        QTRY_VERIFY(!harness->property(QStringLiteral("messageList"), "following").toBool());

        // A drag across the first line selects words.
        const QPointF from = words->mapToScene(QPointF(2, 10));
        const QPointF to = words->mapToScene(QPointF(words->width() * 0.6, 10));
        QTest::mousePress(harness->window(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
        QTest::mouseMove(harness->window(), ((from + to) / 2).toPoint());
        QTest::mouseMove(harness->window(), to.toPoint());
        QTest::mouseRelease(harness->window(), Qt::LeftButton, Qt::NoModifier, to.toPoint());
        QVERIFY(words->property("selectedText").toString().startsWith(QStringLiteral("The review")));
        shoot(QStringLiteral("selected-words"));

        // Copying gives the words as they read, no markup.
        words->forceActiveFocus();
        QMetaObject::invokeMethod(words, "selectAll");
        QTest::keySequence(harness->window(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), plain);
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    }
};

VEZARU_TEST_WIDGETS_MAIN(TestTalkPage)
#include "tst_talkpage.moc"
