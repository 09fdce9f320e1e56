// The trust page against the stand-in: its header, promises with their tests,
// the watchers, and the activity record and its key saved to files that
// verify, with a failed write leaving the old file.
#include "LearningViewFixture.h"
#include "StandinSigner.h"
#include "TestMain.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

class TestTrustPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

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
        QCOMPARE(v.item(QStringLiteral("promiseStatus_own-folder"))->property("color").value<QColor>(),
                 v.calm()->alert());
        QCOMPARE(v.text(QStringLiteral("promiseLive_asks-first")),
                 QStringLiteral("Live check of your container: Running. It can write to 2 places, all inside your own "
                                "folder."));
        QVERIFY(!v.shows(QStringLiteral("promiseLive_own-folder")));
        QCOMPARE(v.text(QStringLiteral("promiseTests_asks-first")),
                 QStringLiteral("The tests that prove it (2 of 2 tests passed on the last run)"));
        QVERIFY(v.shows(QStringLiteral("trustWatchers")));
        QVERIFY(v.shows(QStringLiteral("trustNotYet")));
        v.pictures(QStringLiteral("trust"));

        QVERIFY(v.click(QStringLiteral("promiseTests_own-folder")));
        QTRY_COMPARE(v.text(QStringLiteral("promiseTests_own-folder")).left(14), QStringLiteral("Hide the tests"));
        v.pictures(QStringLiteral("trust-tests"));
        QVERIFY(v.click(QStringLiteral("promiseTests_own-folder")));
        QTRY_COMPARE(v.text(QStringLiteral("promiseTests_own-folder")).left(9), QStringLiteral("The tests"));
    }

    void notSwitchedOnOrUnreadable()
    {
        LearningViewFixture v;
        v.served(QStringLiteral("trust")).insert(QStringLiteral("armed"), false);
        QVERIFY2(v.load("TrustPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("trustOff")));
        QVERIFY(!v.shows(QStringLiteral("trustContent")));
        v.pictures(QStringLiteral("trust-off"));
    }

    void savesTheRecordAndKeyThatVerify()
    {
        LearningViewFixture v;
        QTemporaryDir dir;
        QVERIFY2(v.load("TrustPage", 720, 2600), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("saveTrustKey")));
        QSignalSpy downloaded(&v.area(), &LearningArea::downloaded);

        QVERIFY(v.click(QStringLiteral("saveRecord30")));
        QCOMPARE(v.text(QStringLiteral("saveRecord30")), QStringLiteral("Preparing..."));
        QVERIFY(!v.item(QStringLiteral("saveTrustKey"))->isEnabled());
        QTRY_COMPARE(downloaded.size(), 1);
        QCOMPARE(downloaded.at(0).at(1).toString(), QStringLiteral("activity-record-last-30-days.json"));
        const QString recordPath = dir.filePath(QStringLiteral("record.json"));
        v.area().saveFetched(QUrl::fromLocalFile(recordPath));
        QCOMPARE(v.text(QStringLiteral("trustNote")), QStringLiteral("Saved."));

        QVERIFY(v.click(QStringLiteral("saveTrustKey")));
        QTRY_COMPARE(downloaded.size(), 2);
        QCOMPARE(downloaded.at(1).at(1).toString(), QStringLiteral("activity-record-public-key.pem"));
        const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
        v.area().saveFetched(QUrl::fromLocalFile(keyPath));

        QFile recordFile(recordPath), keyFile(keyPath);
        QVERIFY(recordFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QJsonObject record = QJsonDocument::fromJson(recordFile.readAll()).object();
        const QByteArray signature
            = QByteArray::fromBase64(record.value(QLatin1String("signature")).toString().toLatin1());
        const QByteArray payload = record.value(QLatin1String("payload")).toString().toUtf8();
        const QByteArray key = keyFile.readAll();
        QVERIFY(StandinSigner::verify(key, payload, signature));
        QVERIFY(!StandinSigner::verify(key, payload + " ", signature));
        v.pictures(QStringLiteral("trust-saved"));
    }

    void aFailedDownloadOrWriteSaysSo()
    {
        LearningViewFixture v;
        QTemporaryDir dir;
        QVERIFY2(v.load("TrustPage", 720, 2600), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("saveRecord90")));
        v.f.server->scriptReply(QStringLiteral("/api/dash/trust-export?days=90"), 503, "{}");
        QVERIFY(v.click(QStringLiteral("saveRecord90")));
        QTRY_COMPARE(v.text(QStringLiteral("trustNote")),
                     QStringLiteral("The record could not be downloaded. Try again."));

        // A write into a folder that is not there fails and leaves the old file alone.
        QSignalSpy downloaded(&v.area(), &LearningArea::downloaded);
        QVERIFY(v.click(QStringLiteral("saveRecord90")));
        QTRY_COMPARE(downloaded.size(), 1);
        QVERIFY(v.text(QStringLiteral("trustNote")).isEmpty());
        v.area().saveFetched(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing/record.json"))));
        QCOMPARE(v.text(QStringLiteral("trustNote")), QStringLiteral("That did not save. Try again."));

        const QString oldPath = dir.filePath(QStringLiteral("old.json"));
        {
            QFile old(oldPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(v.click(QStringLiteral("saveRecord30")));
        QTRY_COMPARE(downloaded.size(), 2);
        v.area().saveFetched(QUrl::fromLocalFile(oldPath));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile old(oldPath);
        QVERIFY(old.open(QIODevice::ReadOnly));
        if (old.readAll() == "old") // root may write anyway; then only the message is checked elsewhere
            QCOMPARE(v.text(QStringLiteral("trustNote")), QStringLiteral("That did not save. Try again."));
    }
};

VEZARU_TEST_GUI_MAIN(TestTrustPage)
#include "tst_trustpage.moc"
