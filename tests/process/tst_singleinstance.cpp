/*
 * Checks the handover at three levels: picking links out of an argument list, two SingleInstance
 * objects sharing a folder within this process, and real copies of the app run as child processes.
 * The meeting point is a socket in the folder: the first to start holds it, and a later one passes
 * its links on and learns the holder's process id. The child processes run offscreen with XDG
 * folders under home, so they meet each other and not a copy the person has open.
 */
#include "SingleInstance.h"
#include "StandinHarness.h"
#include "TestMain.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// One copy per user: a later start hands its links to the first and ends with
// status 0, before it builds anything.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

    // The copies started by one test get the same folders, which is how the later one finds the
    // first one's socket.
    QProcessEnvironment appEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        for (const char *name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString folder = home.filePath(QString::fromLatin1(name));
            // mkpath also succeeds for a folder that exists, so this can run again for a second
            // copy while the first is using the folders.
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(QString::fromLatin1(name), folder);
        }
        return env;
    }

    // Starts a copy of the app; its output is kept for the checks.
    std::unique_ptr<QProcess> startApp(const QString &program, const QStringList &arguments) const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(appEnvironment());
        // The checks read the log from standard error, so it must not be mixed with standard
        // output.
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(program, arguments);
        return process;
    }

    // Returns false if the process is still running after ms milliseconds. The state is looked at
    // first because a process that has already ended will not emit finished again, and a new spy
    // would wait out the whole time.
    static bool ended(QProcess &process, int ms = 60000)
    {
        if (process.state() == QProcess::NotRunning)
            return true;
        QSignalSpy finished(&process, &QProcess::finished);
        return finished.wait(ms);
    }

    // The command of the built desktop entry's Exec line with %u as the link.
    static QStringList desktopCommand(const QString &link)
    {
        QFile entry(QStringLiteral(VEZARU_DESKTOP_FILE));
        if (!entry.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1String("Exec=")))
                continue;
            // mid(5) drops the five characters of "Exec=". Splitting at spaces suits a line whose
            // arguments are unquoted and hold no spaces.
            QStringList command = line.mid(5).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The link goes in after the split, so it stays one argument whatever it holds:
            // "Exec=/x/app %u" becomes "/x/app" and the link.
            command.replaceInStrings(QStringLiteral("%u"), link);
            return command;
        }
        return {};
    }

private Q_SLOTS:
    void linksAmongArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("none") << QStringList{"vezaru"} << QStringList{};
        QTest::newRow("app link") << QStringList{"vezaru", "vezaru://goals/g-1"} << QStringList{"vezaru://goals/g-1"};
        QTest::newRow("web link") << QStringList{"vezaru", "https://vezaru.example/signin?k=1"}
                                  << QStringList{"https://vezaru.example/signin?k=1"};
        // The address here is an option's value and must not be handed over, although the https
        // address in the row above is.
        QTest::newRow("option value") << QStringList{"vezaru", "-VezaruBaseURL", "https://127.0.0.1:9/"}
                                      << QStringList{};
        QTest::newRow("other schemes") << QStringList{"vezaru", "file:///etc/passwd", "http://x.example/"}
                                       << QStringList{};
    }
    void linksAmongArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, links);
        QStringList found;
        for (const QUrl &url : SingleInstance::linksIn(arguments))
            found.append(url.toString());
        QCOMPARE(found, links);
    }

    void secondInstanceHandsOverInProcess()
    {
        QTemporaryDir folder;
        SingleInstance first(folder.path());
        QSignalSpy firstSpy(&first, &SingleInstance::first);
        QSignalSpy activated(&first, &SingleInstance::activated);
        first.start({});
        // The signal is expected from within start() itself, so the spies have to exist before the
        // call and no wait is needed.
        QCOMPARE(firstSpy.count(), 1);
        // Masked with the two "other" bits, the result must be empty: other users may neither read
        // nor write the socket.
        QCOMPARE(QFile(first.socketPath()).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());

        SingleInstance second(folder.path());
        QSignalSpy handed(&second, &SingleInstance::handedOver);
        QSignalSpy secondFirst(&second, &SingleInstance::first);
        const QUrl link(QStringLiteral("vezaru://goals/g-1"));
        second.start({link});
        // Both objects live in this thread, so the event loop run by this wait serves the two ends
        // of the handover.
        QVERIFY(handed.wait());
        // The id handed back is that of the copy holding the socket, which here is this very
        // process.
        QCOMPARE(handed.first().first().toLongLong(), QCoreApplication::applicationPid());
        // The sender's signal and the receiver's are separate events, so the links may arrive a
        // little after handedOver.
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().value<QList<QUrl>>(), QList<QUrl>{link});
        QCOMPARE(secondFirst.count(), 0);
    }

    void leftoverSocketOfADeadCopyDoesNotStopTheStart()
    {
        QTemporaryDir folder;
        SingleInstance instance(folder.path());
        // A plain file at the socket's path plays the leftover. Nobody answers behind it, so the
        // new copy must become the first instead of handing over.
        QFile stale(instance.socketPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QSignalSpy first(&instance, &SingleInstance::first);
        instance.start({});
        QCOMPARE(first.count(), 1);
    }

    void laterCopyHandsItsLinkToTheRunningOne_data()
    {
        QTest::addColumn<bool>("throughDesktopEntry");
        QTest::newRow("command line") << false;
        QTest::newRow("desktop entry's Exec line") << true;
    }
    void laterCopyHandsItsLinkToTheRunningOne()
    {
        QFETCH(bool, throughDesktopEntry);
        StandinHarness standin;
        const QString app = QStringLiteral(VEZARU_APP);
        auto first = startApp(app, {QStringLiteral("-VezaruBaseURL"), standin.baseUrl().toString()});
        QString firstLog;
        connect(first.get(), &QProcess::readyReadStandardError, this,
                [&] { firstLog += QString::fromUtf8(first->readAllStandardError()); });
        QVERIFY(first->waitForStarted());
        const QString socket = home.filePath(QStringLiteral("XDG_RUNTIME_DIR/vezaru.socket"));
        // The socket's appearance shows that the first copy can take links. An early end also
        // stops the wait, so the next check fails at once with the log instead of after 60 s.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket) || first->state() == QProcess::NotRunning, 60000);
        QVERIFY2(first->state() == QProcess::Running, qPrintable(firstLog));

        const QString link = QStringLiteral("vezaru://connections");
        QStringList command{app, link};
        if (throughDesktopEntry)
            command = desktopCommand(link);
        // desktopCommand gives an empty list when the entry cannot be opened or has no Exec line,
        // and takeFirst() needs at least one element.
        QVERIFY(!command.isEmpty());
        // startApp takes the list by reference, so it sees the arguments with the program already
        // removed, whichever of the two is evaluated first.
        auto second = startApp(command.takeFirst(), command);
        QVERIFY(ended(*second));
        const QString said = QString::fromUtf8(second->readAllStandardError());
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QVERIFY2(second->exitCode() == 0, qPrintable(said));
        QVERIFY2(
            said.contains(QStringLiteral("another copy is running (pid %1); handing over").arg(first->processId())),
            qPrintable(said));
        // The later copy never got as far as a window or the launch check.
        QVERIFY(!said.contains(QStringLiteral("window")));

        // The first copy took the link, and ends cleanly when asked to (nothing pending).
        QTRY_VERIFY_WITH_TIMEOUT(firstLog.contains(QStringLiteral("a later copy handed over 1 link(s)")), 20000);
        // Taking a link must not end the first copy. This also guards the kill below: processId()
        // is 0 for a process that is not running, and signalling 0 would reach the test's own
        // process group.
        QVERIFY(first->state() == QProcess::Running);
        ::kill(pid_t(first->processId()), SIGTERM);
        QVERIFY(ended(*first));
        // A process that SIGTERM had killed outright would report CrashExit, so NormalExit shows
        // that the app handled the signal and shut itself down.
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
    }
};

VEZARU_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
