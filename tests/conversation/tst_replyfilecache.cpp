// Reply files on disk: safe names, where each file lives, usable copies,
// owner-only writes, pruning by age and clearing; ids that are not file ids
// never reach the disk.
#include "TestMain.h"
#include "conversation/ReplyFileCache.h"
#include "store/SnapshotCache.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two ids in the accepted form, 32 lower-case hexadecimal digits. They differ so that two files in
// one test get separate folders.
const QString kId = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kOtherId = QStringLiteral("fedcba9876543210fedcba9876543210");

// The size is what the thread announces, not what store() is given; the cache does not compare the
// two.
ThreadAttachment attachment(const QString &name, const QString &id = kId, qint64 size = 10)
{
    ThreadAttachment file;
    file.name = name;
    file.id = id; // set directly: the cache must not trust it
    file.size = size;
    return file;
}

// Sets a file's age for the pruning test. A failed QVERIFY leaves only this helper; the test is
// marked as failed, but its caller carries on.
void touch(const QString &path, const QDateTime &at)
{
    QFile file(path);
    // ReadWrite rather than WriteOnly, which would empty the file, and an empty file no longer
    // counts as a cached copy. The file has to be open for its time to be set.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(at, QFileDevice::FileModificationTime));
}

} // namespace

// Each test gets its own temporary folder and builds a cache on a root below it. The tests use
// store(), cachedPath() and the path functions, and then inspect the disk directly, so a wrong
// result cannot hide behind the cache's own answers.
class TestReplyFileCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_temp;
    // A path inside the temporary folder that init() does not create, so tests can check whether
    // the cache made it or left the disk alone.
    QString m_root;

private Q_SLOTS:
    void init()
    {
        // Replacing the pointer deletes the previous test's folder with its contents, since
        // QTemporaryDir removes its folder when destroyed.
        m_temp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid());
        m_root = m_temp->filePath(QStringLiteral("reply-files"));
    }

    // The last part of the path is kept, then unwanted characters, outer spaces and leading dots
    // are removed. If nothing is left, the name becomes file.
    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("climbing") << "../../etc/passwd"
                                  << "passwd";
        // A backslash separates folders here on each platform, so a Windows path does not become
        // one long name.
        QTest::newRow("windows path") << "C:\\Users\\x\\report.pdf"
                                      << "report.pdf";
        QTest::newRow("hidden") << ".hidden"
                                << "hidden";
        QTest::newRow("dots") << "..x"
                              << "x";
        QTest::newRow("only dots") << "..."
                                   << "file";
        QTest::newRow("slash") << "/"
                               << "file";
        QTest::newRow("empty") << ""
                               << "file";
        // Names are cut at 120 letters.
        QTest::newRow("200 letters") << QString(200, u'a') << QString(120, u'a');
        // Control characters are removed, not replaced by spaces, so the parts close up.
        QTest::newRow("tab and line break") << "no\ttes\n.txt"
                                            << "notes.txt";
        // U+202E reverses the display order and U+200B has no width. Both are invisible and could
        // make a name look like another.
        QTest::newRow("format characters") << "in\u202Ev\u200Boice.pdf"
                                           << "invoice.pdf";
        QTest::newRow("spaces at the ends") << "  notes.txt  "
                                            << "notes.txt";
        // Spaces, umlauts and brackets within a name are left alone.
        QTest::newRow("inside kept") << "Rechnung März (2).pdf"
                                     << "Rechnung März (2).pdf";
        // A separator at the end does not make the name empty; the last real part is used.
        QTest::newRow("trailing slash") << "a/b/"
                                        << "b";
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(ReplyFileCache::safeName(name), safe);
    }

    // A file lives at root, scope, id and name, in that order. The id has a folder to itself, so
    // two files with the same name in one scope do not collide.
    void layout()
    {
        const ReplyFileCache cache(m_root);
        QCOMPARE(cache.filePath(attachment(QStringLiteral("a.pdf")), QStringLiteral("c-1")),
                 std::optional<QString>(m_root + QStringLiteral("/c-1/") + kId + QStringLiteral("/a.pdf")));
        QCOMPARE(cache.folderPath(attachment(QStringLiteral("a.pdf")), QStringLiteral("c-1")),
                 std::optional<QString>(m_root + QStringLiteral("/c-1/") + kId));
        // Hostile scopes and names stay inside the cache.
        const auto path = cache.filePath(attachment(QStringLiteral("../../../x")), QStringLiteral("../.."));
        // Scope and name both try to climb here. The path must still begin with the root and
        // contain no double dots, or a later write could land elsewhere.
        QVERIFY(path && path->startsWith(m_root + u'/'));
        QVERIFY(!path->contains(QLatin1String("..")));

        const QString defaults = ReplyFileCache::defaultDirectory();
        QVERIFY(defaults.endsWith(QLatin1String("/reply-files")));
        // Both folders must share a parent. cleanPath() drops a separator at the end, without
        // which path() would return the snapshot folder itself.
        QCOMPARE(QFileInfo(defaults).path(), QFileInfo(QDir::cleanPath(SnapshotCache::defaultDirectory())).path());
    }

    // Only the 32-character file-id form gets a place on disk.
    void idsThatAreNotFileIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << "";
        QTest::newRow("short") << "f1";
        QTest::newRow("climbing") << "../../../../tmp/x";
        // The same digits in upper case are refused, so one file cannot have two folders that
        // differ in case.
        QTest::newRow("upper case") << kId.toUpper();
        QTest::newRow("31") << kId.left(31);
        QTest::newRow("33") << kId + u'0';
        // The length is right at 32, so only a check of each character catches the separator.
        QTest::newRow("separator") << kId.left(31) + u'/';
    }
    void idsThatAreNotFileIds()
    {
        QFETCH(QString, id);
        const ReplyFileCache cache(m_root);
        const ThreadAttachment file = attachment(QStringLiteral("a.pdf"), id);
        QCOMPARE(cache.folderPath(file, QStringLiteral("c-1")), std::nullopt);
        QCOMPARE(cache.filePath(file, QStringLiteral("c-1")), std::nullopt);
        QCOMPARE(cache.cachedPath(file, QStringLiteral("c-1")), std::nullopt);
        // Reported as NoId rather than Write, so a caller can tell an unusable id from a disk
        // problem.
        QCOMPARE(cache.store("bytes", file, QStringLiteral("c-1")), std::optional(ReplyFileCache::Failure::NoId));
        // Not even the root was created, which shows the id is checked before the disk is touched.
        QVERIFY(!QFileInfo::exists(m_root));
    }

    void storeAndFind()
    {
        const ReplyFileCache cache(m_root);
        // Announces 999 bytes while six are stored, so the lookup below would fail if it compared
        // sizes.
        const ThreadAttachment file = attachment(QStringLiteral("report.pdf"), kId, 999);
        QCOMPARE(cache.cachedPath(file, QStringLiteral("c-1")), std::nullopt);
        QCOMPARE(cache.store("%PDF-1", file, QStringLiteral("c-1")), std::nullopt);
        const auto found = cache.cachedPath(file, QStringLiteral("c-1"));
        QVERIFY(found); // the announced size is not compared
        QCOMPARE(cache.cachedURL(file, QStringLiteral("c-1")), std::optional(QUrl::fromLocalFile(*found)));
        QFile stored(*found);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), QByteArray("%PDF-1"));
        // Qt keeps one group of four bits each for owner, current user, group and others. The mask
        // covers them all, so the comparison also requires the group and others bits to be clear.
        QCOMPARE(QFileInfo(*found).permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // Folders need the execute bit as well, since without it their owner could not enter them.
        const QFile::Permissions folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
            | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFileInfo(m_root + QStringLiteral("/c-1/") + kId).permissions() & 0x7777, folder);
        QCOMPARE(QFileInfo(m_root + QStringLiteral("/c-1")).permissions() & 0x7777, folder);
        // Other accounts do not see it.
        QCOMPARE(cache.cachedPath(file, QStringLiteral("c-2")), std::nullopt);
        // Writing again replaces it.
        QCOMPARE(cache.store("%PDF-2", file, QStringLiteral("c-1")), std::nullopt);
        // Opened again by path: the first handle has been read to its end and may still refer to
        // the file that was replaced.
        QFile again(*found);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("%PDF-2"));
    }

    void onlyNonEmptyPlainFilesCount()
    {
        const ReplyFileCache cache(m_root);
        const ThreadAttachment empty = attachment(QStringLiteral("empty.txt"));
        // Built by hand, because the test needs a state that does not come from store().
        QVERIFY(QDir().mkpath(*cache.folderPath(empty, QStringLiteral("c"))));
        // Opening for writing creates the file with no bytes in it, like a write that never got
        // going.
        QFile(*cache.filePath(empty, QStringLiteral("c"))).open(QIODevice::WriteOnly);
        QCOMPARE(cache.cachedPath(empty, QStringLiteral("c")), std::nullopt);

        // A link planted at the file's place could lead anywhere: not a copy.
        const ThreadAttachment linked = attachment(QStringLiteral("linked.txt"), kOtherId);
        // Uses the second id, so the link has a folder of its own, apart from the empty file.
        QVERIFY(QDir().mkpath(*cache.folderPath(linked, QStringLiteral("c"))));
        QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), *cache.filePath(linked, QStringLiteral("c"))));
        QCOMPARE(cache.cachedPath(linked, QStringLiteral("c")), std::nullopt);
    }

    void writeFailures()
    {
        QFile blocker(m_root);
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a plain file where the root folder should be
        blocker.close();
        const ReplyFileCache cache(m_root);
        QCOMPARE(cache.store("x", attachment(QStringLiteral("a")), QStringLiteral("c")),
                 std::optional(ReplyFileCache::Failure::Write));
    }

    // A full disk must not leave a cut-off copy that later counts as cached.
    void cutShortWriteIsNotACopy()
    {
        const ReplyFileCache cache(m_root);
        const ThreadAttachment fresh = attachment(QStringLiteral("fresh.pdf"), kId);
        const ThreadAttachment kept = attachment(QStringLiteral("kept.pdf"), kOtherId);
        // Stored before the limit applies, so there is a good copy for the failed write to
        // endanger.
        QCOMPARE(cache.store("%PDF-old", kept, QStringLiteral("c")), std::nullopt);
        {
            const FileSizeLimit limit(512);
            // Without an active limit both writes below would succeed and the test would check
            // nothing.
            QVERIFY(limit.isActive());
            // Small enough to sit in Qt's buffer until the last flush.
            QCOMPARE(cache.store(QByteArray(2048, 'x'), fresh, QStringLiteral("c")),
                     std::optional(ReplyFileCache::Failure::Write));
            QCOMPARE(cache.store(QByteArray(2048, 'y'), kept, QStringLiteral("c")),
                     std::optional(ReplyFileCache::Failure::Write));
        }
        // The limit's scope has ended here, so these checks look at what the failed writes left
        // behind.
        QCOMPARE(cache.cachedPath(fresh, QStringLiteral("c")), std::nullopt);
        const auto old = cache.cachedPath(kept, QStringLiteral("c"));
        QVERIFY(old);
        QFile stored(*old);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), QByteArray("%PDF-old"));
        // Hidden files are listed too, because a leftover temporary file may begin with a dot.
        // Just the old copy may remain.
        QCOMPARE(QDir(*cache.folderPath(kept, QStringLiteral("c"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("kept.pdf")});
    }

    // A file folder planted as a link could lead out of the cache.
    void linkedFolderIsRefused()
    {
        QTemporaryDir elsewhere;
        const ReplyFileCache cache(m_root);
        const ThreadAttachment file = attachment(QStringLiteral("a.pdf"));
        // The scope folder is a real one; only the id folder below it is a link, so the check must
        // cover that level as well.
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/c")));
        QVERIFY(QFile::link(elsewhere.path(), *cache.folderPath(file, QStringLiteral("c"))));
        QCOMPARE(cache.store("x", file, QStringLiteral("c")), std::optional(ReplyFileCache::Failure::Write));
        // The error alone is not enough: nothing may have been written through the link before it
        // was returned.
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    // The path is cleaned first and then its last part is replaced, so a separator at the end or a
    // doubled one gives the same folder.
    void directoryBeside_data()
    {
        QTest::addColumn<QString>("snapshots");
        QTest::addColumn<QString>("replies");
        QTest::newRow("plain") << "/home/ada/.local/share/Vezaru/cache"
                               << "/home/ada/.local/share/Vezaru/reply-files";
        QTest::newRow("trailing separator") << "/data/Vezaru/cache/"
                                            << "/data/Vezaru/reply-files";
        QTest::newRow("untidy") << "/data//Vezaru/./cache"
                                << "/data/Vezaru/reply-files";
        // No snapshot folder means no reply folder. An empty path must not turn into a relative
        // one below the working directory.
        QTest::newRow("none") << ""
                              << "";
    }
    void directoryBeside()
    {
        QFETCH(QString, snapshots);
        QFETCH(QString, replies);
        QCOMPARE(ReplyFileCache::directoryBeside(snapshots), replies);
    }

    void prune()
    {
        const ReplyFileCache cache(m_root);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const ThreadAttachment old = attachment(QStringLiteral("old.txt"), kId);
        const ThreadAttachment recent = attachment(QStringLiteral("recent.txt"), kOtherId);
        QCOMPARE(cache.store("o", old, QStringLiteral("c")), std::nullopt);
        QCOMPARE(cache.store("r", recent, QStringLiteral("c")), std::nullopt);
        // One file on either side of the age limit, at 31 and 29 days, with the time taken from
        // the same now that prune() receives.
        touch(*cache.filePath(old, QStringLiteral("c")), now.addDays(-31));
        touch(*cache.filePath(recent, QStringLiteral("c")), now.addDays(-29));
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/c/emptyfolder")));
        // A plain file where id folders belong. It is brand new, so its removal below does not
        // depend on age.
        QFile stray(m_root + QStringLiteral("/c/stray"));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/empty-scope")));

        cache.prune(now);
        // The whole id folder goes, not just the old file in it.
        QVERIFY(!QFileInfo::exists(*cache.folderPath(old, QStringLiteral("c"))));
        QVERIFY(cache.cachedPath(recent, QStringLiteral("c")));
        QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/c/emptyfolder")));
        QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/c/stray")));
        QVERIFY(QFileInfo(m_root + QStringLiteral("/empty-scope")).isDir()); // scope folders stay
    }

    // Neither pruning nor clearing may fail on a missing root or create it. Storing afterwards
    // still works, so clearing does not use up the cache object, and the second clear() removes
    // the root itself.
    void pruneAndClearWithoutRoot()
    {
        const ReplyFileCache cache(m_root);
        cache.prune(QDateTime::currentDateTimeUtc());
        cache.clear();
        QVERIFY(!QFileInfo::exists(m_root));
        QCOMPARE(cache.store("x", attachment(QStringLiteral("a")), QStringLiteral("c")), std::nullopt);
        cache.clear();
        QVERIFY(!QFileInfo::exists(m_root));
    }
};

VEZARU_TEST_MAIN(TestReplyFileCache)
#include "tst_replyfilecache.moc"
