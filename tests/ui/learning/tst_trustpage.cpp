// The trust page against the stand-in: its header, promises with their tests,
// the watchers, and the activity record and its key saved through the save
// dialog to files that verify, with a failed write saying so.
#include "FileDialogs.h"
#include "KeyboardReach.h"
#include "LearningViewFixture.h"
#include "Shell/DialogFileChooser.h"
#include "StandinSigner.h"
#include "TestMain.h"
#include "base/PortalFileChooser.h"
#include "learning/Trust.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

// Checks what the trust page shows, how the keyboard reaches it, and what it writes to disk. Each
// test makes its own fixture, but the file chooser and the downloads folder belong to the class
// and outlive a single test. The two saving tests hand that chooser to the fixture. Saving then
// runs in a fixed order: a click starts the download, a finished download opens the save dialog, a
// chosen path is written, and the trustNote line tells the outcome, so each step waits for the one
// before.
class TestTrustPage : public QObject
{
    Q_OBJECT

    // The file chooser the program uses: the portal's when one answers, Qt's dialog here.
    DialogFileChooser dialogs;
    // Keeps a pointer to dialogs, so dialogs has to be declared first: members are built in order
    // and destroyed in reverse.
    PortalFileChooser chooser{QDBusConnection::sessionBus(), &dialogs};
    // Files saved by one test are still here in the next, and the folder is deleted with the test
    // object.
    QTemporaryDir downloads;

private Q_SLOTS:
    // Points the dialogs at the temporary folder before any test runs, which keeps saved files out
    // of the real Downloads.
    void initTestCase() { QVERIFY(FileDialogs::setDownloads(downloads.path())); }
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }
    // Runs after a failed test too. A failed check returns at once and may leave a dialog open,
    // which the next test would otherwise find.
    void cleanup()
    {
        if (FileDialogs::isOpen())
            FileDialogs::cancel();
    }

    void showsPromisesAndTheirTests()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("TrustPage", 720, 2600), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("trustContent")));
        QCOMPARE(v.text(QStringLiteral("learningTitle")), QStringLiteral("How your assistant is protected"));
        QVERIFY(v.text(QStringLiteral("trustChecked"))
                    .startsWith(QStringLiteral("12 pinned tests ran on the live system ")));
        QCOMPARE(v.text(QStringLiteral("promiseStatus_asks-first")), QStringLiteral("Holding"));
        QCOMPARE(v.text(QStringLiteral("promiseStatus_own-folder")), QStringLiteral("Failing"));
        // The colour is compared with the theme's own alert colour, so a changed palette does not
        // break the test.
        QCOMPARE(v.item(QStringLiteral("promiseStatus_own-folder"))->property("color").value<QColor>(),
                 v.calm()->alert());
        QCOMPARE(v.text(QStringLiteral("promiseLive_asks-first")),
                 QStringLiteral("Live check of your container: Running. It can write to 2 places, all inside your own "
                                "folder."));
        // The live line belongs to a promise that has a live check to report; the other promise
        // shows none.
        QVERIFY(!v.shows(QStringLiteral("promiseLive_own-folder")));
        QCOMPARE(v.text(QStringLiteral("promiseTests_asks-first")),
                 QStringLiteral("The tests that prove it (2 of 2 tests passed on the last run)"));
        QVERIFY(v.shows(QStringLiteral("trustWatchers")));
        QVERIFY(v.shows(QStringLiteral("trustNotYet")));
        v.pictures(QStringLiteral("trust"));

        QVERIFY(v.click(QStringLiteral("promiseTests_own-folder")));
        // The first 14 characters are exactly "Hide the tests", and the 9 compared after closing
        // are "The tests". Cutting there leaves the counts that follow out of the comparison.
        QTRY_COMPARE(v.text(QStringLiteral("promiseTests_own-folder")).left(14), QStringLiteral("Hide the tests"));
        // Each test by its name, then its file and how it went.
        QCOMPARE(v.text(QStringLiteral("pinTest_own-folder_0")), QStringLiteral("test_no_foreign_mounts"));
        QCOMPARE(v.text(QStringLiteral("pinLine_own-folder_0")),
                 QStringLiteral("tests/container/test_mounts.py \u00B7 failed"));
        // A test with no result is named as such, and counted neither as passed nor as failed in
        // its line.
        QCOMPARE(v.text(QStringLiteral("pinLine_own-folder_1")),
                 QStringLiteral("tests/container/test_mounts.py \u00B7 did not report this test"));
        // Opening one promise's tests must not open the other's: the rows of the closed list do
        // not exist.
        QVERIFY(!v.item(QStringLiteral("pinLine_asks-first_0")));
        v.pictures(QStringLiteral("trust-tests"));
        QVERIFY(v.click(QStringLiteral("promiseTests_own-folder")));
        QTRY_COMPARE(v.text(QStringLiteral("promiseTests_own-folder")).left(9), QStringLiteral("The tests"));
    }

    // Tab reaches each promise's tests switch, in the order the page reads,
    // and Space on it shows the tests.
    void theTestsSwitchesAreTabStops()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("TrustPage", 720, 1200), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("trustContent")));
        QQuickWindow *window = v.harness->window();
        // Gives the walk a known starting point, so the order of stops does not depend on where
        // focus happened to be.
        v.item(QStringLiteral("learningDone"))->forceActiveFocus(Qt::TabFocusReason);
        QStringList stops;
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *at = window->activeFocusItem();
            // A placeholder for lost focus keeps the list the same length as the key presses and
            // makes the gap visible in the failure message.
            stops << (at ? at->objectName() : QStringLiteral("<nothing>"));
        }
        const qsizetype first = stops.indexOf(QStringLiteral("promiseTests_asks-first"));
        const qsizetype second = stops.indexOf(QStringLiteral("promiseTests_own-folder"));
        // One condition covers both absences: a missing first gives -1 and fails the left side,
        // and a missing second gives -1, which cannot be greater than first.
        QVERIFY2(first >= 0 && second > first, qPrintable(stops.join(QStringLiteral(", "))));
        // The twelve presses have moved focus on, so it is brought back to the switch before Space
        // is tried.
        QVERIFY(KeyboardReach::tabTo(window, v.item(QStringLiteral("promiseTests_own-folder"))));
        QCOMPARE(KeyboardReach::saidFocused(window),
                 QStringList{KeyboardReach::spokenName(v.item(QStringLiteral("promiseTests_own-folder")))});
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(v.text(QStringLiteral("promiseTests_own-folder")).left(14), QStringLiteral("Hide the tests"));
    }

    void notSwitchedOnOrUnreadable()
    {
        LearningViewFixture v;
        // Changed before load so that the page's first answer already says the record is not
        // switched on.
        v.served(QStringLiteral("trust")).insert(QStringLiteral("armed"), false);
        QVERIFY2(v.load("TrustPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("trustOff")));
        QVERIFY(!v.shows(QStringLiteral("trustContent")));
        v.pictures(QStringLiteral("trust-off"));
    }

    void savesTheRecordAndKeyThatVerify()
    {
        LearningViewFixture v(&chooser);
        QVERIFY2(v.load("TrustPage", 720, 2600), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("saveTrustKey")));

        QVERIFY(v.click(QStringLiteral("saveRecord30")));
        // Read before waiting, since the label lasts only until the download is done. The key
        // button is disabled for the same time, which keeps two saves from overlapping.
        QCOMPARE(v.text(QStringLiteral("saveRecord30")), QStringLiteral("Preparing..."));
        QVERIFY(!v.item(QStringLiteral("saveTrustKey"))->isEnabled());
        // Once the record is here the save dialog asks where, in the person's
        // Downloads, under the suggested name; the page is no longer busy.
        QVERIFY(FileDialogs::waitForOne());
        QVERIFY(FileDialogs::saving());
        QCOMPARE(FileDialogs::folder(), downloads.path());
        QCOMPARE(FileDialogs::typedName(), QStringLiteral("activity-record-last-30-days.json"));
        QCOMPARE(v.text(QStringLiteral("saveRecord30")), QStringLiteral("Save the last 30 days"));
        const QString recordPath = downloads.filePath(QStringLiteral("activity-record-last-30-days.json"));
        QVERIFY(FileDialogs::choose({recordPath}));
        // The expected sentence is built by Trust::savedLine, so this checks that the page reports
        // the chosen path, not how the sentence is worded.
        QTRY_COMPARE(v.text(QStringLiteral("trustNote")),
                     Trust::savedLine(recordPath, QDir::homePath()));
        // It says so on the record's card, where the person pressed.
        QVERIFY(v.item(QStringLiteral("trustRecord"))->isAncestorOf(v.item(QStringLiteral("trustNote"))));

        QVERIFY(v.click(QStringLiteral("saveTrustKey")));
        QVERIFY(FileDialogs::waitForOne());
        QCOMPARE(FileDialogs::typedName(), QStringLiteral("activity-record-public-key.pem"));
        const QString keyPath = downloads.filePath(QStringLiteral("activity-record-public-key.pem"));
        QVERIFY(FileDialogs::choose({keyPath}));
        QTRY_VERIFY(QFile::exists(keyPath));
        // The note still held the record's sentence, so it has to change to the key's path and not
        // just be present.
        QTRY_COMPARE(v.text(QStringLiteral("trustNote")), Trust::savedLine(keyPath, QDir::homePath()));

        // The files are the bytes the service sent: the record verifies with the key.
        QFile recordFile(recordPath), keyFile(keyPath);
        QVERIFY(recordFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QJsonObject record = QJsonDocument::fromJson(recordFile.readAll()).object();
        const QByteArray signature
            = QByteArray::fromBase64(record.value(QLatin1String("signature")).toString().toLatin1());
        // The payload is a string inside the JSON. The signature covers that decoded string's
        // UTF-8 bytes, not the file around it, so reformatting the outer JSON would not matter but
        // touching the payload would.
        const QByteArray payload = record.value(QLatin1String("payload")).toString().toUtf8();
        const QByteArray key = keyFile.readAll();
        QVERIFY(key.startsWith("-----BEGIN PUBLIC KEY-----"));
        QVERIFY(StandinSigner::verify(key, payload, signature));
        // A single added space must break the signature, which shows that the check above can
        // fail.
        QVERIFY(!StandinSigner::verify(key, payload + " ", signature));
        v.pictures(QStringLiteral("trust-saved"));
    }

    void aFailedDownloadOrWriteSaysSo()
    {
        LearningViewFixture v(&chooser);
        QTemporaryDir dir;
        QVERIFY2(v.load("TrustPage", 720, 2600), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("saveRecord90")));
        // The path includes the query, so the failure is tied to the 90-day record. It serves one
        // request: the second click on the same button below gets its download.
        v.f.server->scriptReply(QStringLiteral("/api/dash/trust-export?days=90"), 503, "{}");
        QVERIFY(v.click(QStringLiteral("saveRecord90")));
        QTRY_COMPARE(v.text(QStringLiteral("trustNote")),
                     QStringLiteral("The record could not be downloaded. Try again."));
        // With no record to write there is nothing to ask a place for.
        QVERIFY(!FileDialogs::isOpen());

        // A place in a folder that is not there: the write fails and says so.
        QVERIFY(v.click(QStringLiteral("saveRecord90")));
        QVERIFY(FileDialogs::waitForOne());
        // The earlier failure is cleared by the time the dialog asks, so the sentence checked next
        // can only come from the write.
        QVERIFY(v.text(QStringLiteral("trustNote")).isEmpty());
        QVERIFY(FileDialogs::choose({dir.filePath(QStringLiteral("missing/record.json"))}));
        QTRY_COMPARE(v.text(QStringLiteral("trustNote")), QStringLiteral("That did not save. Try again."));

        // Cancelling writes nothing; the next download starts afresh.
        const QStringList before = QDir(downloads.path()).entryList(QDir::Files);
        QVERIFY(v.click(QStringLiteral("saveRecord30")));
        QVERIFY(FileDialogs::waitForOne());
        QVERIFY(v.text(QStringLiteral("trustNote")).isEmpty());
        QVERIFY(FileDialogs::cancel());
        QTRY_VERIFY(!FileDialogs::isOpen());
        // Cancelling is the person's choice and is not reported as a failure.
        QVERIFY(v.text(QStringLiteral("trustNote")).isEmpty());
        QCOMPARE(QDir(downloads.path()).entryList(QDir::Files), before);

        // Replacing a file the folder will not take leaves the old one.
        const QString oldPath = dir.filePath(QStringLiteral("old.json"));
        {
            // The inner scope closes the file, which puts its contents on disk before the page
            // tries to replace it.
            QFile old(oldPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Without write permission on the folder, entries in it cannot be created, renamed or
        // removed, while the file itself keeps its own permissions.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(v.click(QStringLiteral("saveRecord30")));
        QVERIFY(FileDialogs::waitForOne());
        QVERIFY(FileDialogs::choose({oldPath}));
        // Waits for any sentence and not a particular one, since the outcome depends on the user
        // running the test.
        QTRY_VERIFY(!v.text(QStringLiteral("trustNote")).isEmpty());
        // Restored before the checks that can return early, so the temporary folder can still be
        // deleted.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile old(oldPath);
        QVERIFY(old.open(QIODevice::ReadOnly));
        if (old.readAll() == "old") // root may write anyway; then only the message is checked elsewhere
            QCOMPARE(v.text(QStringLiteral("trustNote")), QStringLiteral("That did not save. Try again."));
    }
};

VEZARU_TEST_WIDGETS_MAIN(TestTrustPage)
#include "tst_trustpage.moc"
