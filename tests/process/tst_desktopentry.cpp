#include "DesktopEntry.h"
#include "MissingDependency.h"
#include "TestMain.h"
#include "base/Config.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The build's own desktop entry, which ./run registers so "vezaru:" links open
// this build's program (the installed one is checked by journeys/tst_installed).
// With xdg-utils present, registering the entry makes it the links' handler.
class TestDesktopEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBuildsEntryStartsTheBuildsProgram()
    {
        const QString path = QStringLiteral(VEZARU_DESKTOP_FILE);
        // Named as the window names itself to the desktop.
        QCOMPARE(QFileInfo(path).fileName(), QString::fromLatin1(Config::bundleID) + QStringLiteral(".desktop"));
        const QMap<QString, QString> entry = desktopEntryKeys(path);
        QVERIFY2(!entry.isEmpty(), qPrintable(path));
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Vezaru"));
        // One link per start, handed over as the program's argument.
        QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral(VEZARU_APP " %u"));
        QVERIFY(entry.value(QStringLiteral("MimeType"))
                    .split(u';', Qt::SkipEmptyParts)
                    .contains(QStringLiteral("x-scheme-handler/vezaru")));
        QCOMPARE(entry.value(QStringLiteral("Terminal")), QStringLiteral("false"));
        // Nothing of the build is installed: its icon is the source's drawing.
        const QString icon = entry.value(QStringLiteral("Icon"));
        QVERIFY2(QFileInfo(icon).isAbsolute() && QFileInfo::exists(icon), qPrintable(icon));
    }

    // What the desktop's own checker says of it: ./run puts it among the person's entries.
    void theBuildsEntryIsValid()
    {
        // It passes what it only warns of; here a warning fails too.
        const CheckerVerdict verdict
            = runChecker(QStringLiteral("desktop-file-validate"), {QStringLiteral(VEZARU_DESKTOP_FILE)});
        QVERIFY2(verdict.passed && verdict.said.isEmpty(), qPrintable(verdict.said));
    }

    // What ./run does, in folders of the test's own.
    void registeringMakesItTheLinksHandler()
    {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty())
            VEZARU_SKIP_MISSING("xdg-mime (xdg-utils): registering the link handler is not checked");
        const QString name = QFileInfo(QStringLiteral(VEZARU_DESKTOP_FILE)).fileName();
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("data/applications")));
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
        QVERIFY(QFile::copy(QStringLiteral(VEZARU_DESKTOP_FILE),
                            home.filePath(QStringLiteral("data/applications/") + name)));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        const auto run = [&](const QStringList &arguments) -> QString {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(xdgMime, arguments);
            if (!process.waitForFinished(30'000) || process.exitCode() != 0)
                return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
            return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        };
        QCOMPARE(run({QStringLiteral("default"), name, QStringLiteral("x-scheme-handler/vezaru")}), QString());
        QCOMPARE(run({QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/vezaru")}),
                 name);
    }
};

VEZARU_TEST_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
