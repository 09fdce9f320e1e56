#include "JourneyCase.h"
#include "TestMain.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// A person talks with the assistant on its page: sends a file and a photo
// picked in the file chooser, opens and saves a file a reply carries, and
// dictates a message through the microphone.
class TestTalk : public JourneyCase
{
    Q_OBJECT
    QString assistant; // the assistant's name, as the window says it
    QString document; // a file of the person's
    QString photo; // a photo of the person's
    QByteArray documentBytes;
    QSize photoSize{96, 64};

    Find composerField() const { return Find::field(QStringLiteral("Talk to ") + assistant); }
    static Find attachButton() { return {QStringLiteral("Attach a photo or file")}; }

    // The rows of the main conversation as the stand-in holds them.
    QJsonArray threadRows() const
    {
        return journey.server->state().payload(QStringLiteral("thread")).value(QLatin1String("items")).toArray();
    }
    // The newest row the person sent; empty when none.
    QJsonObject lastSent() const
    {
        const QJsonArray rows = threadRows();
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            if (rows.at(i).toObject().value(QLatin1String("dir")).toString() == u"in")
                return rows.at(i).toObject();
        }
        return {};
    }
    // How many of the spoken sentence's key words `text` holds: the
    // recogniser mishears one now and then.
    static int keyWords(const QString &text)
    {
        const QStringList words = text.toLower().split(u' ', Qt::SkipEmptyParts);
        int found = 0;
        for (const char *key : {"what", "weather", "like"})
            found += words.contains(QLatin1String(key));
        return found;
    }
    // Whether the two show without covering each other.
    bool apart(const Find &one, const Find &other)
    {
        const QRect a = journey.extentsOf(one);
        const QRect b = journey.extentsOf(other);
        if (!a.isEmpty() && !b.isEmpty() && !a.intersects(b))
            return true;
        const auto where = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        return journey.fail(QStringLiteral("%1 at %2 meets %3 at %4")
                                .arg(one.describe(), where(a), other.describe(), where(b)));
    }
    int captures() const { return journey.sent(QStringLiteral("/api/dash/capture")); }

    // Opens the attach menu, picks its `item` and chooses `path` in the chooser that opens.
    bool attach(const QString &item, const QString &chooserTitle, const QString &path)
    {
        return journey.pressUntil(attachButton(), QStringLiteral("the attach menu"),
                                  [&](const AtspiTree &tree) {
                                      return journey.locate(tree, Find::button(item)) >= 0;
                                  })
            && journey.press(Find::button(item)) && journey.chooseInDialog(chooserTitle, path);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp({.sound = true}), journey.why());
        assistant = journey.server->state().account().assistantName;

        // A note and a photo of the person's, in their own folders.
        document = journey.desktop.home() + QStringLiteral("/Documents/Harbor notes.txt");
        documentBytes = "Harbor & Pine workshop\n- invoice by Friday\n- send the photos of the boards\n";
        QVERIFY(JourneyDesktop::writeFile(document, documentBytes));
        photo = journey.desktop.home() + QStringLiteral("/Pictures/boards.png");
        QImage picture(photoSize, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 90));
        QVERIFY(picture.save(photo, "PNG"));

        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
        // The talk bar at the foot of the home page opens the assistant's page.
        QVERIFY2(journey.press(Find::button(QStringLiteral("Talk to ") + assistant)), journey.why());
        QVERIFY2(journey.waitShows(composerField()), journey.why());
    }

    // A chooser a failed journey left open would stand in the way of the next.
    void cleanup()
    {
        const AtspiTree now = journey.tree();
        for (const AtspiNode &node : now.nodes) {
            if (node.role == QLatin1String("dialog"))
                journey.press(Find::button(QStringLiteral("Cancel"), node.name), 5000);
        }
    }

    // Attach a file and a photo through the file chooser, write a line and
    // send: the sent row names both files, and the stand-in got the file's
    // own bytes and the photo as a picture of its size, with the message.
    void sendAFileAndAPhoto()
    {
        QVERIFY2(attach(QStringLiteral("Files"), QStringLiteral("Attach files"), document), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Attached: Harbor notes.txt")}), journey.why());
        QVERIFY2(attach(QStringLiteral("Photos"), QStringLiteral("Attach photos"), photo), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Attached: boards.jpg")}), journey.why());

        const QString words = QStringLiteral("Notes and a photo from the workshop");
        QVERIFY2(journey.typeInto(composerField(), words), journey.why());
        QCOMPARE(captures(), 0);
        QVERIFY2(journey.press(Find::button(QStringLiteral("Send with 2 files"))), journey.why());
        // The person's row: the words, then the files it carried.
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("You: ") + words
                                               + QStringLiteral("\nSent: Harbor notes.txt, boards.jpg"))),
                 journey.why());
        QVERIFY2(journey.waitGone({QStringLiteral("Attached: Harbor notes.txt")}), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("I have your 2 files: Harbor notes.txt, boards.jpg."))),
                 journey.why());
        // A screen reader reads the row once, as one element.
        {
            const AtspiTree now = journey.tree();
            QStringList readings;
            for (const int at : now.below(now.find(QStringLiteral("Conversation"), QStringLiteral("list")))) {
                const AtspiNode &node = now.nodes.at(at);
                const int row = node.parent;
                if (node.name.contains(words) || (row >= 0 && now.nodes.at(row).name.contains(words)))
                    readings.append(node.label());
            }
            QVERIFY2(readings.size() == 1, qPrintable(readings.join(QStringLiteral(" | "))));
        }

        QCOMPARE(captures(), 1);
        QCOMPARE(journey.served(QStringLiteral("/api/dash/capture")), 1);
        const QJsonObject sent = lastSent();
        QCOMPARE(sent.value(QLatin1String("text")).toString(), words);
        const QJsonArray files = sent.value(QLatin1String("att")).toArray();
        QCOMPARE(files.size(), 2);
        const QJsonObject note = files.at(0).toObject();
        const QJsonObject picture = files.at(1).toObject();
        QCOMPARE(note.value(QLatin1String("name")).toString(), QStringLiteral("Harbor notes.txt"));
        QCOMPARE(journey.server->state().file(note.value(QLatin1String("id")).toString()), documentBytes);
        QCOMPARE(picture.value(QLatin1String("name")).toString(), QStringLiteral("boards.jpg"));
        QByteArray jpeg = journey.server->state().file(picture.value(QLatin1String("id")).toString());
        QBuffer buffer(&jpeg);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), photoSize);
    }

    // Ask for the report: the reply carries it. Open fetches it and hands it
    // to the desktop; Save a copy offers the person's Downloads, and the
    // same bytes the service holds land under the name typed there.
    void openAndSaveAReplyFile()
    {
        QVERIFY2(journey.typeInto(composerField(), QStringLiteral("Please send me the workshop report")),
                 journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Send"))), journey.why());
        const QString card = QStringLiteral("File from %1: report.pdf").arg(assistant);
        QVERIFY2(journey.waitShows({card}, 60000), journey.why());
        const QJsonObject reply = threadRows().last().toObject();
        const QJsonObject report = reply.value(QLatin1String("att")).toArray().first().toObject();
        QCOMPARE(report.value(QLatin1String("name")).toString(), QStringLiteral("report.pdf"));
        const QString id = report.value(QLatin1String("id")).toString();
        const QByteArray served = journey.server->state().file(id);
        QVERIFY(!served.isEmpty());
        QCOMPARE(journey.sent(QStringLiteral("/api/dash/file/") + id, "GET"), 0);

        QVERIFY2(journey.press(Find::button(QStringLiteral("Open"), card)), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the report to open on the desktop"),
                                 [&](const AtspiTree &) {
                                     const QStringList opened = journey.desktop.openedInBrowser();
                                     journey.saw(opened.join(u','));
                                     return !opened.isEmpty() && opened.last().endsWith(QLatin1String("report.pdf"));
                                 }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/file/") + id, "GET"), 1);
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("on this device"), card)), journey.why());
        QString local = journey.desktop.openedInBrowser().last();
        if (local.startsWith(QLatin1String("file:")))
            local = QUrl(local).toLocalFile();
        QFile opened(local);
        QVERIFY2(opened.open(QIODevice::ReadOnly), qPrintable(local));
        QCOMPARE(opened.readAll(), served);

        QVERIFY2(journey.press(Find::button(QStringLiteral("Save"), card)), journey.why());
        const QString title = QStringLiteral("Save report.pdf");
        QVERIFY2(journey.waitShows({title, QStringLiteral("dialog")}), journey.why());
        QCOMPARE(journey.dialogFolder(title), journey.desktop.downloads());
        QVERIFY2(journey.chooseInDialog(title, QStringLiteral("Workshop report.pdf")), journey.why());
        const QString saved = journey.desktop.downloads() + QStringLiteral("/Workshop report.pdf");
        QVERIFY2(journey.waitFor(QStringLiteral("the copy in Downloads"),
                                 [&](const AtspiTree &) { return QFile::exists(saved); }),
                 journey.why());
        QFile copy(saved);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), served);
        // Nothing more was fetched for the copy, and no note says it failed.
        QCOMPARE(journey.sent(QStringLiteral("/api/dash/file/") + id, "GET"), 1);
        QVERIFY2(journey.locate(journey.tree(), Find::words(QStringLiteral("That did not save"))) < 0, journey.why());
    }

    // Press the microphone with none plugged in: the line above the bar says
    // so, clear of "Only you see this.". Plug one in, press again and speak
    // near it: the heard words come into the message field while it
    // listens, and stopping keeps them there for the person to send.
    void dictateAMessage()
    {
        const QString wav = journey.desktop.scratch(QStringLiteral("said.wav"));
        QVERIFY2(journey.desktop.speak(QStringLiteral("what is the weather like today"), wav),
                 "espeak-ng could not speak the sentence");
        const int before = captures();
        QCOMPARE(journey.textOf(composerField()), QString());
        const Find speak = Find::button(QStringLiteral("Speak your message"));
        const Find onlyYou{QStringLiteral("Only you see this.")};

        // With the microphone unplugged the line above the bar says so, clear of "Only you see this.".
        QVERIFY2(journey.desktop.plugMicrophone(false), "could not unplug the microphone");
        QVERIFY2(journey.press(speak), journey.why());
        const Find none{QStringLiteral("No microphone is available.")};
        QVERIFY2(journey.waitShows(none), journey.why());
        QVERIFY2(apart(none, onlyYou), journey.why());
        QCOMPARE(journey.desktop.recordingStreams(), 0);

        // Plugged in, the next press listens.
        QVERIFY2(journey.desktop.plugMicrophone(true), "could not plug the microphone in");
        QVERIFY2(journey.press(speak), journey.why());
        const Find stop = Find::button(QStringLiteral("Stop listening"));
        QVERIFY2(journey.waitShows(stop, 60000), journey.why());
        const Find listening = Find::words(QStringLiteral("Listening. Tap the red button when you are done."));
        QVERIFY2(journey.waitShows(listening), journey.why());
        QVERIFY2(journey.waitGone(none), journey.why());
        QVERIFY2(apart(listening, onlyYou), journey.why());
        // The program records from the sound server before anything is said.
        QVERIFY2(QTest::qWaitFor([&] { return journey.desktop.recordingStreams() > 0; }, 30000),
                 "the program never recorded from the sound server");
        QVERIFY(journey.desktop.play(wav));

        QString heard;
        QVERIFY2(journey.waitFor(QStringLiteral("the spoken words in the message field"),
                                 [&](const AtspiTree &) {
                                     heard = journey.textOf(composerField());
                                     journey.saw(QStringLiteral("the field holds “%1”").arg(heard));
                                     return keyWords(heard) >= 2;
                                 },
                                 120000),
                 journey.why());
        QVERIFY2(journey.press(stop), journey.why());
        QVERIFY2(journey.waitShows(speak), journey.why());
        QVERIFY2(journey.waitGone(listening), journey.why());
        QVERIFY2(QTest::qWaitFor([&] { return journey.desktop.recordingStreams() == 0; }, 30000),
                 "the program still records after Stop listening");
        // Stopping sends nothing: the words wait in the field.
        const QString kept = journey.textOf(composerField());
        QVERIFY2(keyWords(kept) >= 2, qPrintable(kept));
        QCOMPARE(captures(), before);
        QVERIFY2(journey.press(Find::button(QStringLiteral("Send"))), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to get the dictated words"),
                                 [&](const AtspiTree &) {
                                     return lastSent().value(QLatin1String("text")).toString() == kept.trimmed();
                                 }),
                 journey.why());
        QCOMPARE(captures(), before + 1);
    }
};

VEZARU_TEST_MAIN(TestTalk)
#include "tst_talk.moc"
