/*
 * Drives the application model's reply-file downloads against a scripted local server and checks
 * what ends up on disk. Tests start signed in with an emptied request log; where an answer is
 * needed, it is scripted for one file id before the download is started. A stored copy is found
 * again by id, size and client, so the tests change one of these at a time and count file requests
 * to tell a reused copy from a fetched one. The last tests sign out around a download and expect
 * the whole cache folder to be absent.
 */
#include "AppModelFixture.h"
#include "TestMain.h"
#include "conversation/ReplyFileCache.h"
#include "conversation/ThreadAttachment.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString fileId = QStringLiteral("0123456789abcdef0123456789abcdef");
const QByteArray bytes = QByteArrayLiteral("quarterly numbers");

// The default size is the 17 bytes of `bytes`, so a plain attachment() describes what serveFile()
// serves by default; another size or id makes a deliberate mismatch.
ThreadAttachment attachment(qint64 size = bytes.size(), const QString &id = fileId)
{
    return ThreadAttachment::make(QStringLiteral("report.pdf"), QStringLiteral("file"), id, size);
}

// Adds one for each logged path under the file route, so requests the model makes for other data
// do not disturb the count.
int fileRequests(const StandinServer &server)
{
    int count = 0;
    for (const auto &entry : server.requestLog())
        count += entry.path.startsWith(QStringLiteral("/api/dash/file/"));
    return count;
}

// A file that cannot be opened gives an empty array, which then fails the comparison with the
// non-empty bytes a test expects.
QByteArray contents(const QUrl &url)
{
    QFile file(url.toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Reply files fetched into the per-client cache through the application model.
class TestAppModelReplyFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;

    AppModel &model() { return *f->model; }
    QString replyFolder() const { return f->dir.filePath(QStringLiteral("reply-files")); }
    // Scripts the answer for fileId alone and has to run before the download that should receive
    // it.
    void serveFile(const QByteArray &data = bytes)
    {
        f->server->scriptReply(QStringLiteral("/api/dash/file/") + fileId, 200, data);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        f->server->clearRequestLog();
    }
    void cleanup() { f.reset(); }

    void downloadIsKeptAndReusedWhileItsSizeHolds()
    {
        QVERIFY(!model().localReplyFile(attachment()));
        serveFile();
        const APIResult<QUrl> first = awaitTask(model().downloadReplyFile(attachment()));
        QVERIFY(first);
        QCOMPARE(contents(*first), bytes);
        QVERIFY(first->toLocalFile().startsWith(replyFolder() + QStringLiteral("/c-ada/")));
        // The lookup that found nothing at the start must now give the very URL the download
        // returned.
        QCOMPARE(model().localReplyFile(attachment()), std::optional<QUrl>(*first));

        const APIResult<QUrl> again = awaitTask(model().downloadReplyFile(attachment()));
        QCOMPARE(*again, *first);
        // Still one request after two downloads: the second was answered from the stored copy.
        QCOMPARE(fileRequests(*f->server), 1);

        // The service's file changed size: the old copy is not used.
        const QByteArray longer = bytes + QByteArrayLiteral(", revised");
        // The stored copy has 17 bytes and the attachment now says 26, so the lookup must miss
        // although the id is unchanged.
        QVERIFY(!model().localReplyFile(attachment(longer.size())));
        serveFile(longer);
        const APIResult<QUrl> fresh = awaitTask(model().downloadReplyFile(attachment(longer.size())));
        QCOMPARE(contents(*fresh), longer);
        QCOMPARE(fileRequests(*f->server), 2);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        // The error kind is kept as an int, and failures() casts the actual kind the same way, so
        // both sides compare as plain numbers.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("requests");
        // Not a file id: refused before any request.
        QTest::newRow("bad id") << "../../prefs" << 0 << int(APIError::Kind::Rejected) << "bad-id" << 0;
        QTest::newRow("not there") << fileId << 404 << int(APIError::Kind::Rejected) << "http404" << 1;
        QTest::newRow("server fault") << fileId << 503 << int(APIError::Kind::Server) << "" << 1;
    }
    void failures()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        QFETCH(int, requests);
        // Status 0 marks the row that must not reach the server, so no answer is scripted for it.
        if (status)
            f->server->scriptReply(QStringLiteral("/api/dash/file/") + fileId, status, "{}");
        const APIResult<QUrl> got = awaitTask(model().downloadReplyFile(attachment(bytes.size(), id)));
        QVERIFY(!got);
        QCOMPARE(int(got.error().kind()), kind);
        QCOMPARE(got.error().reason(), reason);
        QCOMPARE(fileRequests(*f->server), requests);
        // A failed download must not leave even an empty client folder behind.
        QVERIFY(!QDir(replyFolder() + QStringLiteral("/c-ada")).exists());
    }

    void unwritableCacheSaysSo()
    {
        // A plain file where the client's folder should be.
        QDir().mkpath(replyFolder());
        // While a file named c-ada exists, no folder of that name can be created, so the fetch
        // works and only the saving fails.
        QFile blocker(replyFolder() + QStringLiteral("/c-ada"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        serveFile();
        const APIResult<QUrl> got = awaitTask(model().downloadReplyFile(attachment()));
        QVERIFY(!got);
        QCOMPARE(got.error().reason(), QStringLiteral("save"));
        QCOMPARE(got.error().message(), QStringLiteral("The file could not be saved on this device."));
    }

    void copiesBelongToTheirClient()
    {
        // Root folder, id and size are the same as in the lookup below; only the client differs.
        ReplyFileCache(replyFolder()).store(bytes, attachment(), QStringLiteral("c-someone-else"));
        QVERIFY(!model().localReplyFile(attachment()));
    }

    void signedOutFindsNothingAndFetchesNothing()
    {
        serveFile();
        // Fetched once while signed in, so that there is a copy on disk for the reset to remove.
        QVERIFY(awaitTask(model().downloadReplyFile(attachment())));
        awaitTask(model().resetAfterSignOut(std::nullopt));
        QVERIFY(!model().localReplyFile(attachment()));
        const APIResult<QUrl> got = awaitTask(model().downloadReplyFile(attachment()));
        QCOMPARE(got.error().kind(), APIError::Kind::Unauthorized);
        // The reset removed the folder, and the refused download must not have created it again.
        QVERIFY(!QDir(replyFolder()).exists());
    }

    void downloadLandingAfterSignOutWritesNothing()
    {
        serveFile();
        // Started but not awaited, so its answer is still outstanding when the reset begins.
        auto download = model().downloadReplyFile(attachment());
        // The reset runs before the answer is read.
        auto reset = model().resetAfterSignOut(std::nullopt);
        const APIResult<QUrl> got = awaitTask(download);
        awaitTask(reset);
        QVERIFY(!got);
        QVERIFY(!QDir(replyFolder()).exists());
    }
};

VEZARU_TEST_MAIN(TestAppModelReplyFiles)
#include "tst_appmodelreplyfiles.moc"
