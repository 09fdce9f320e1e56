#include "MissingDependency.h"
#include "TestMain.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The desktop entries that make "vezaru:" links open this program: the one
// cmake --install puts in place and the build's own (./run registers it).
// With xdg-utils present, registering the entry makes it the links' handler.
class TestDesktopEntry : public QObject
{
    Q_OBJECT

    static QMap<QString, QString> keys(const QString &path)
    {
        QMap<QString, QString> found;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return found;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (lines.value(0) != QLatin1String("[Desktop Entry]"))
            return found;
        for (const QString &line : lines) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0)
                found.insert(line.left(equals), line.mid(equals + 1));
        }
        return found;
    }

private Q_SLOTS:
    void entriesDeclareTheLinkScheme_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("program");
        QTest::newRow("installed") << QStringLiteral(VEZARU_INSTALL_DESKTOP_FILE)
                                   << QStringLiteral(VEZARU_INSTALL_PROGRAM);
        QTest::newRow("build") << QStringLiteral(VEZARU_DESKTOP_FILE) << QStringLiteral(VEZARU_APP);
    }
    void entriesDeclareTheLinkScheme()
    {
        QFETCH(QString, path);
        QFETCH(QString, program);
        const QMap<QString, QString> entry = keys(path);
        QVERIFY2(!entry.isEmpty(), qPrintable(path));
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Vezaru"));
        // One link per start, handed over as the program's argument.
        QCOMPARE(entry.value(QStringLiteral("Exec")), program + QStringLiteral(" %u"));
        QVERIFY(entry.value(QStringLiteral("MimeType"))
                    .split(u';', Qt::SkipEmptyParts)
                    .contains(QStringLiteral("x-scheme-handler/vezaru")));
        QCOMPARE(entry.value(QStringLiteral("Terminal")), QStringLiteral("false"));
    }

    // What ./run does, in folders of the test's own.
    void registeringMakesItTheLinksHandler()
    {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty())
            VEZARU_SKIP_MISSING("xdg-mime (xdg-utils): registering the link handler is not checked");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("data/applications")));
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
        QVERIFY(QFile::copy(QStringLiteral(VEZARU_DESKTOP_FILE),
                            home.filePath(QStringLiteral("data/applications/vezaru.desktop"))));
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
        QCOMPARE(run({QStringLiteral("default"), QStringLiteral("vezaru.desktop"),
                      QStringLiteral("x-scheme-handler/vezaru")}),
                 QString());
        QCOMPARE(run({QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/vezaru")}),
                 QStringLiteral("vezaru.desktop"));
    }
};

VEZARU_TEST_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
