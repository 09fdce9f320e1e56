// The file chooser: the desktop portal's, played on the private test bus the
// way the portal answers (a request object now, the person's answer later as
// its Response signal), and the fallback when no portal answers.
#include "MissingDependency.h"
#include "TestMain.h"
#include "base/FileChooser.h"
#include "base/PortalFileChooser.h"
#include "base/PortalFileRequest.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

// The file chooser half of the XDG desktop portal. It keeps each call and
// answers when the test says how the person ended the dialog.
class PlayedChooserPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    struct Call
    {
        QString method;
        QString parent;
        QString title;
        QVariantMap options;
        QString sender;
    };
    QList<Call> calls;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("played-portal"));

    ~PlayedChooserPortal() override { stop(); }
    bool start()
    {
        return bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                                  QDBusConnection::ExportAllSlots)
            && bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    void stop()
    {
        bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }
    // The request object of the last call, as the portal names it.
    QString lastRequest() const
    {
        const Call &call = calls.last();
        return PortalFileChooser::requestPath(call.sender, call.options.value("handle_token").toString());
    }
    void respond(uint code, const QStringList &uris = {})
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            lastRequest(), QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << code << QVariantMap{{QStringLiteral("uris"), uris}};
        bus.send(signal);
    }

public Q_SLOTS:
    QDBusObjectPath OpenFile(const QString &parent, const QString &title, const QVariantMap &options,
                             const QDBusMessage &message)
    {
        calls.append({QStringLiteral("OpenFile"), parent, title, options, message.service()});
        return QDBusObjectPath(lastRequest());
    }
    QDBusObjectPath SaveFile(const QString &parent, const QString &title, const QVariantMap &options,
                             const QDBusMessage &message)
    {
        calls.append({QStringLiteral("SaveFile"), parent, title, options, message.service()});
        return QDBusObjectPath(lastRequest());
    }
};

// Stands where Qt's dialog stands behind the portal: it records that it was asked.
class AskedChooser : public FileChooser
{
public:
    QList<FileRequest> asked;
    void choose(const FileRequest &request, QObject *context, Done done) override
    {
        asked.append(request);
        finishLater(context, std::move(done), {{QUrl::fromLocalFile(QStringLiteral("/tmp/from-the-dialog.txt"))}});
    }
};

class TestFileChooser : public QObject
{
    Q_OBJECT

    std::optional<FileChoice> ended;
    int endings = 0;

    FileChooser::Done recorder()
    {
        return [this](const FileChoice &choice) {
            ended = choice;
            ++endings;
        };
    }

private Q_SLOTS:
    void init()
    {
        ended.reset();
        endings = 0;
        if (!QDBusConnection::sessionBus().isConnected())
            VEZARU_SKIP_MISSING("a session bus (run the tests inside dbus-run-session)");
    }

    void theDownloadsFolderOrHomeWhenItIsNotThere()
    {
        QTemporaryDir dir;
        const QString downloads = dir.filePath(QStringLiteral("My Downloads"));
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(QDir().mkpath(config));
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dirs.write("XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(downloads) + "\"\n");
        dirs.close();
        // Not there: the home folder, never the program's working folder.
        QCOMPARE(FileChooser::downloadsFolder(), QDir::homePath());
        QVERIFY(QDir().mkpath(downloads));
        QCOMPARE(FileChooser::downloadsFolder(), downloads);
        dirs.remove();
    }

    void thePortalOpensFilesAndSaysWhichThePersonChose()
    {
        PlayedChooserPortal portal;
        QVERIFY2(portal.start(), qPrintable(portal.bus.lastError().message()));
        AskedChooser dialog;
        PortalFileChooser chooser(QDBusConnection::sessionBus(), &dialog);
        QObject context;
        FileRequest request
            = FileRequest::open(QStringLiteral("Attach files"),
                                {{QStringLiteral("Photos"), {QStringLiteral("*.jpg"), QStringLiteral("*.png")}},
                                 {QStringLiteral("All files"), {QStringLiteral("*")}}});
        request.folder = QStringLiteral("/tmp");
        chooser.choose(request, &context, recorder());
        // The call returns at once; the dialog is the portal's.
        QVERIFY(!ended);
        QTRY_COMPARE(portal.calls.size(), 1);
        const PlayedChooserPortal::Call call = portal.calls.first();
        QCOMPARE(call.method, QStringLiteral("OpenFile"));
        QCOMPARE(call.title, QStringLiteral("Attach files"));
        QCOMPARE(call.parent, QString()); // no X11 window has the focus here
        QCOMPARE(call.options.value("multiple").toBool(), true);
        QCOMPARE(call.options.value("modal").toBool(), true);
        QCOMPARE(call.options.value("current_folder").toByteArray(), QByteArray("/tmp\0", 5));
        const auto filters = qdbus_cast<QList<PortalFileFilter>>(call.options.value("filters"));
        QCOMPARE(filters.size(), 2);
        QCOMPARE(filters[0].name, QStringLiteral("Photos"));
        QCOMPARE(filters[0].patterns.size(), 2);
        QCOMPARE(filters[0].patterns[1].type, 0u);
        QCOMPARE(filters[0].patterns[1].pattern, QStringLiteral("*.png"));
        QCOMPARE(filters[1].patterns[0].pattern, QStringLiteral("*"));

        portal.respond(
            0, {QStringLiteral("file:///home/ada/harbor%20view.png"), QStringLiteral("file:///home/ada/notes.txt")});
        QTRY_VERIFY(ended);
        QCOMPARE(ended->failed, false);
        QCOMPARE(ended->urls,
                 (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/ada/harbor view.png")),
                              QUrl::fromLocalFile(QStringLiteral("/home/ada/notes.txt"))}));
        QVERIFY(dialog.asked.isEmpty());
        // A second answer on the same request changes nothing. The portal's
        // signals arrive in the order it sent them, so once a later request's
        // answer is in, the stray one has been seen.
        portal.respond(0, {QStringLiteral("file:///home/ada/other.txt")});
        chooser.choose(request, &context, recorder());
        QTRY_COMPARE(portal.calls.size(), 2);
        portal.respond(1);
        QTRY_COMPARE(endings, 2);
        QCOMPARE(ended->failed, false);
        QVERIFY(ended->urls.isEmpty());
    }

    void thePortalSavesUnderTheSuggestedName_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QStringList>("uris");
        QTest::addColumn<QList<QUrl>>("chosen");
        QTest::newRow("saved") << 0u << QStringList{"file:///home/ada/Downloads/report.pdf"}
                               << QList<QUrl>{QUrl::fromLocalFile("/home/ada/Downloads/report.pdf")};
        QTest::newRow("cancelled") << 1u << QStringList() << QList<QUrl>();
        // Escape or the window's close button: the portal's dialog was there, and no other follows it.
        QTest::newRow("closed otherwise") << 2u << QStringList() << QList<QUrl>();
    }
    void thePortalSavesUnderTheSuggestedName()
    {
        QFETCH(uint, code);
        QFETCH(QStringList, uris);
        QFETCH(QList<QUrl>, chosen);
        PlayedChooserPortal portal;
        QVERIFY2(portal.start(), qPrintable(portal.bus.lastError().message()));
        AskedChooser dialog;
        PortalFileChooser chooser(QDBusConnection::sessionBus(), &dialog);
        QObject context;
        chooser.choose(FileRequest::save(QStringLiteral("Save report.pdf"), QStringLiteral("/home/ada/Downloads"),
                                         QStringLiteral("report.pdf")),
                       &context, recorder());
        QTRY_COMPARE(portal.calls.size(), 1);
        const PlayedChooserPortal::Call call = portal.calls.first();
        QCOMPARE(call.method, QStringLiteral("SaveFile"));
        QCOMPARE(call.options.value("current_name").toString(), QStringLiteral("report.pdf"));
        QCOMPARE(call.options.value("current_folder").toByteArray(), QByteArray("/home/ada/Downloads\0", 20));
        QVERIFY(!call.options.contains("filters"));
        portal.respond(code, uris);
        QTRY_VERIFY(ended);
        QCOMPARE(ended->urls, chosen);
        QCOMPARE(ended->failed, false);
        QVERIFY(dialog.asked.isEmpty());
    }

    void withoutAPortalQtsDialogIsShown()
    {
        // Nobody owns the portal's name on this bus.
        AskedChooser dialog;
        PortalFileChooser chooser(QDBusConnection::sessionBus(), &dialog);
        QObject context;
        chooser.choose(FileRequest::open(QStringLiteral("Attach photos"), {}), &context, recorder());
        QTRY_VERIFY(ended);
        QCOMPARE(dialog.asked.size(), 1);
        QCOMPARE(dialog.asked.first().title, QStringLiteral("Attach photos"));
        QCOMPARE(ended->urls, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/from-the-dialog.txt"))});

        // With nothing to fall back on the choice fails, and says so.
        ended.reset();
        PortalFileChooser alone(QDBusConnection::sessionBus(), nullptr);
        alone.choose(FileRequest::open(QStringLiteral("Attach files"), {}), &context, recorder());
        QTRY_VERIFY(ended);
        QVERIFY(ended->failed);
    }

    // The portal goes from the bus while its dialog shows (it ended or
    // crashed): the choice ends with no files, so the next one can be asked.
    void aPortalThatGoesEndsTheChoice()
    {
        PlayedChooserPortal portal;
        QVERIFY2(portal.start(), qPrintable(portal.bus.lastError().message()));
        AskedChooser dialog;
        PortalFileChooser chooser(QDBusConnection::sessionBus(), &dialog);
        QObject context;
        chooser.choose(FileRequest::open(QStringLiteral("Attach files"), {}), &context, recorder());
        QTRY_COMPARE(portal.calls.size(), 1);
        QTest::qWait(50);
        QVERIFY(!ended);
        portal.stop();
        QTRY_VERIFY(ended);
        QCOMPARE(endings, 1);
        QVERIFY(ended->urls.isEmpty());
        QVERIFY(!ended->failed);
        QVERIFY(dialog.asked.isEmpty());
        QTRY_VERIFY(chooser.findChildren<QObject *>().isEmpty()); // the request ended
    }

    void anAnswerForAContextThatWentIsDropped()
    {
        PlayedChooserPortal portal;
        QVERIFY2(portal.start(), qPrintable(portal.bus.lastError().message()));
        PortalFileChooser chooser(QDBusConnection::sessionBus(), nullptr);
        auto context = std::make_unique<QObject>();
        chooser.choose(FileRequest::open(QStringLiteral("Attach files"), {}), context.get(), recorder());
        QTRY_COMPARE(portal.calls.size(), 1);
        context.reset();
        portal.respond(0, {QStringLiteral("file:///home/ada/notes.txt")});
        QTRY_VERIFY(chooser.findChildren<QObject *>().isEmpty()); // the request ended
        QVERIFY(!ended);
    }
};

VEZARU_TEST_MAIN(TestFileChooser)
#include "tst_filechooser.moc"
