// Opening a web page through xdg-open, and knowing when that did not work.
#include "TaskWait.h"
#include "TestMain.h"
#include "base/BrowserLaunch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Plays the system's opener with a shell script, so the outcome of each row is set by the script's
// exit and no real browser starts.
class TestBrowserLaunch : public QObject
{
    Q_OBJECT

    QTemporaryDir bin;
    // The PATH as it was before the test, put back by cleanupTestCase.
    QByteArray path;

    // An xdg-open of our own, first on the PATH: it writes what it was given
    // beside itself and runs `body`.
    void opener(const QByteArray &body)
    {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/asked\"\n" + body + "\n");
        script.close();
        // Without the execute bit the PATH search would pass over this script and could reach a
        // real xdg-open.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString asked() const
    {
        // A missing file reads as empty, which is how a script that never ran shows up.
        QFile file(bin.filePath(QStringLiteral("asked")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(bin.isValid());
        path = qgetenv("PATH");
        // The old PATH stays behind ours because the script still needs dirname and sleep.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    }
    void cleanupTestCase() { qputenv("PATH", path); }
    // Runs after every row, so no row reads the address left by the one before.
    void cleanup() { QFile::remove(bin.filePath(QStringLiteral("asked"))); }

    void theOpenersAnswerCounts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a browser took it") << QByteArray("exit 0") << true;
        QTest::newRow("no method available") << QByteArray("echo 'no method available' >&2; exit 3") << false;
        QTest::newRow("the opener crashed") << QByteArray("kill -SEGV $$") << false;
        // A browser the opener started in its place keeps it running.
        QTest::newRow("still running") << QByteArray("exec sleep 4") << true;
    }
    void theOpenersAnswerCounts()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, opened);
        opener(body);
        // Has to be set before the call. The row also fails if the warning never comes, so a
        // failed opening must be logged.
        if (!opened)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("xdg-open"));
        // The ampersand shows that the address arrives whole as one argument; an unquoted shell
        // command would cut it there.
        const QUrl page(QStringLiteral("https://vezaru.example/signin?state=a&challenge=b"));
        QCOMPARE(awaitTask(BrowserLaunch::open(page, 1500), 10000), opened);
        QCOMPARE(asked(), page.toString(QUrl::FullyEncoded));
    }

    void onlyWebPagesAreOpened_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("app link") << QStringLiteral("vezaru://signin?k=1");
        QTest::newRow("nothing") << QString();
    }
    void onlyWebPagesAreOpened()
    {
        QFETCH(QString, address);
        // This opener would report success, so a false result has to come from the address being
        // refused before the script runs.
        opener("exit 0");
        QVERIFY(!awaitTask(BrowserLaunch::open(QUrl(address), 1500)));
        QVERIFY(asked().isEmpty());
    }
};

VEZARU_TEST_MAIN(TestBrowserLaunch)
#include "tst_browserlaunch.moc"
