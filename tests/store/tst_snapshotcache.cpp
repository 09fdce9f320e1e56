#include "TestMain.h"
#include "store/SnapshotCache.h"

#include "FileSizeLimit.h"
#include "SnapshotLockHold.h"
#include "SnapshotWrites.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {
const QDateTime kSaved = QDateTime::fromMSecsSinceEpoch(1'741'340'400'250, Qt::UTC); // a quarter second past

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QFile::Permissions ownerOnly()
{
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
}

// Permission bits without the duplicated "user" flags Qt adds for the current user.
QFile::Permissions modeOf(const QString &path)
{
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo(path).permissions() & all;
}
} // namespace

class TestSnapshotCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip()
    {
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path() + "/Vezaru/cache");
        const QByteArray body = R"({"ok":true,"data":{"items":[]}})";
        cache.write("c-1", "approvals", body, QStringLiteral("W/\"abc\""), kSaved);

        const auto snapshot = cache.read("c-1", "approvals");
        QVERIFY(snapshot);
        QCOMPARE(snapshot->data, body);
        QCOMPARE(snapshot->etag, std::optional<QString>(QStringLiteral("W/\"abc\"")));
        QCOMPARE(snapshot->savedAt, kSaved); // with its fraction of a second

        // The files are where other readers expect them, the bytes unchanged.
        const QString folder = tmp.path() + "/Vezaru/cache/c-1";
        QCOMPARE(readFile(folder + "/approvals.json"), body);
        const QJsonObject meta = QJsonDocument::fromJson(readFile(folder + "/approvals.meta")).object();
        QCOMPARE(meta.value("etag").toString(), QStringLiteral("W/\"abc\""));
        QCOMPARE(meta.value("savedAt").toDouble(), 1'741'340'400.25);
    }

    void createsEveryFolderAndFileOwnerOnly()
    {
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path() + "/Vezaru/cache");
        cache.write("c-1", "goals", "{}", std::nullopt, kSaved);
        // A file left readable by others is replaced by an owner-only one.
        QVERIFY(QFile::setPermissions(tmp.path() + "/Vezaru/cache/c-1/goals.json",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        cache.write("c-1", "goals", "{}", std::nullopt, kSaved);
        cache.write("c-1", "approvals", "{}", QStringLiteral("\"t\""), kSaved);
        for (const char *folder : {"/Vezaru", "/Vezaru/cache", "/Vezaru/cache/c-1"})
            QCOMPARE(modeOf(tmp.path() + folder), ownerOnly());
        for (const char *file : {"goals.json", "goals.meta", "approvals.json", "approvals.meta"})
            QCOMPARE(modeOf(tmp.path() + "/Vezaru/cache/c-1/" + file), QFile::ReadOwner | QFile::WriteOwner);
        // The folder that was there already keeps its mode.
        QVERIFY(modeOf(tmp.path()) != QFile::Permissions());
    }

    void noEntityTag()
    {
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path());
        cache.write("c-1", "events", "[]", std::nullopt, kSaved);
        const QJsonObject meta = QJsonDocument::fromJson(readFile(tmp.path() + "/c-1/events.meta")).object();
        QCOMPARE(meta.keys(), QStringList{"savedAt"});
        const auto snapshot = cache.read("c-1", "events");
        QVERIFY(snapshot);
        QCOMPARE(snapshot->etag, std::nullopt);
    }

    void unreadablePairs_data()
    {
        QTest::addColumn<bool>("json");
        QTest::addColumn<QByteArray>("meta"); // "-": no meta file
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("etag");
        QTest::newRow("json without meta") << true << QByteArray("-") << false << "";
        QTest::newRow("meta without json") << false << QByteArray(R"({"savedAt":1})") << false << "";
        QTest::newRow("no savedAt") << true << QByteArray(R"({"etag":"x"})") << false << "";
        QTest::newRow("savedAt as text") << true << QByteArray(R"({"savedAt":"1"})") << false << "";
        QTest::newRow("etag as number") << true << QByteArray(R"({"savedAt":1,"etag":5})") << false << "";
        QTest::newRow("not JSON") << true << QByteArray("\x00\xff garbage", 10) << false << "";
        QTest::newRow("an array") << true << QByteArray("[1]") << false << "";
        QTest::newRow("empty meta") << true << QByteArray("") << false << "";
        QTest::newRow("etag null") << true << QByteArray(R"({"savedAt":1,"etag":null})") << true << "";
        QTest::newRow("other members ignored")
            << true << QByteArray(R"({"savedAt":1,"etag":"e","x":[]})") << true << "e";
    }
    void unreadablePairs()
    {
        QFETCH(bool, json);
        QFETCH(QByteArray, meta);
        QFETCH(bool, readable);
        QFETCH(QString, etag);
        QTemporaryDir tmp;
        const QString base = tmp.path() + "/c-1/goals";
        if (json)
            writeFile(base + ".json", "{}");
        if (meta != "-")
            writeFile(base + ".meta", meta);
        const auto snapshot = SnapshotCache(tmp.path()).read("c-1", "goals");
        QCOMPARE(bool(snapshot), readable);
        if (snapshot) {
            QCOMPARE(snapshot->etag.value_or(QString()), etag);
            QCOMPARE(snapshot->etag.has_value(), !etag.isEmpty());
            QCOMPARE(snapshot->savedAt, QDateTime::fromSecsSinceEpoch(1, Qt::UTC));
        }
    }

    void secondWriteReplacesTheFirst()
    {
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path());
        cache.write("c-1", "role", "first", QStringLiteral("e1"), kSaved);
        cache.write("c-1", "role", "second", std::nullopt, kSaved.addSecs(60));
        const auto snapshot = cache.read("c-1", "role");
        QVERIFY(snapshot);
        QCOMPARE(snapshot->data, QByteArray("second"));
        QCOMPARE(snapshot->etag, std::nullopt);
        QCOMPARE(snapshot->savedAt, kSaved.addSecs(60));
        // Nothing but the pair is left behind (no temporary files).
        QCOMPARE(QDir(tmp.path() + "/c-1").entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"role.json", "role.meta"}));
    }

    void clientsAreKeptApart()
    {
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path());
        cache.write("c-1", "crew", "one", QStringLiteral("a"), kSaved);
        cache.write("c-2", "crew", "two", QStringLiteral("b"), kSaved);
        QCOMPARE(cache.read("c-1", "crew")->data, QByteArray("one"));
        QCOMPARE(cache.read("c-2", "crew")->data, QByteArray("two"));
        QVERIFY(!cache.read("c-3", "crew"));
    }

    void keysInUseAreAccepted_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *key : {"approvals", "goals", "events", "devices", "role", "crew", "crew.home",
                                "goal-thread.g_4f2a", "goal-thread.0123456789abcdef0123456789abcdef"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void keysInUseAreAccepted()
    {
        QFETCH(QString, key);
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path());
        cache.write("d1-client_A.b", key, "x", std::nullopt, kSaved);
        QVERIFY(cache.read("d1-client_A.b", key));
    }

    // Client ids and goal ids come from the service and must never steer a
    // write (or a read) outside the cache folder.
    void unsafeNamesAreRefused_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("key");
        QTest::newRow("client climbs out") << ".."
                                           << "approvals";
        QTest::newRow("client with a slash") << "a/../../outside"
                                             << "approvals";
        QTest::newRow("client absolute") << "/tmp/outside"
                                         << "approvals";
        QTest::newRow("client is the cache itself") << "."
                                                    << "approvals";
        QTest::newRow("client empty") << ""
                                      << "approvals";
        QTest::newRow("key climbs out") << "c-1"
                                        << "../../outside";
        QTest::newRow("goal id climbs out") << "c-1"
                                            << "goal-thread.../../x";
        QTest::newRow("goal id with a slash") << "c-1"
                                              << "goal-thread.a/b";
        QTest::newRow("goal id with a backslash") << "c-1"
                                                  << "goal-thread.a\\b";
        QTest::newRow("key with a NUL") << "c-1" << QString("goal-thread.a") + QChar(0) + "b";
        QTest::newRow("key with a space") << "c-1"
                                          << "goal thread";
        QTest::newRow("key with non-ASCII letters") << "c-1" << QString::fromUtf8("goal-thread.é");
        QTest::newRow("key empty") << "c-1"
                                   << "";
        QTest::newRow("key too long") << "c-1" << QString(129, QLatin1Char('k'));
    }
    void unsafeNamesAreRefused()
    {
        QFETCH(QString, client);
        QFETCH(QString, key);
        QTemporaryDir tmp;
        const QString root = tmp.path() + "/root";
        const SnapshotCache cache(root + "/cache");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unsafe|not a plain file name"));
        cache.write(client, key, "payload", QStringLiteral("e"), kSaved);
        QVERIFY(!cache.read(client, key));
        // Nothing was made anywhere: not in the cache, not beside it.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QVERIFY(!QFileInfo::exists("/tmp/outside.json"));
    }

    void safeNameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "approvals" << true;
        QTest::newRow("dots inside") << "goal-thread.g1" << true;
        QTest::newRow("trailing dot") << "goal-thread." << true;
        QTest::newRow("128 long") << QString(128, QLatin1Char('a')) << true;
        QTest::newRow("double dot") << "a..b" << false;
        QTest::newRow("dot alone") << "." << false;
        QTest::newRow("colon") << "a:b" << false;
    }
    void safeNameRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(SnapshotCache::isSafeName(name), safe);
    }

    // A payload that did not land must not be vouched for by a new record, and
    // the old record must not vouch for it either: a later 304 would confirm
    // bytes the service never sent with that tag.
    void metaOnlyAfterThePayloadLanded()
    {
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path());
        cache.write("c-1", "goals", "old", QStringLiteral("e1"), kSaved);
        QVERIFY(cache.read("c-1", "goals"));

        // Make the payload write fail: a folder now stands where the file goes.
        const QString json = tmp.path() + "/c-1/goals.json";
        QVERIFY(QFile::remove(json));
        QVERIFY(QDir().mkdir(json));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write the snapshot"));
        cache.write("c-1", "goals", "new", QStringLiteral("e2"), kSaved.addSecs(1));

        QVERIFY(!QFileInfo::exists(tmp.path() + "/c-1/goals.meta"));
        QVERIFY(!cache.read("c-1", "goals"));

        // Once the payload can be written again, both halves are back.
        QVERIFY(QDir().rmdir(json));
        cache.write("c-1", "goals", "new", QStringLiteral("e2"), kSaved.addSecs(2));
        const auto snapshot = cache.read("c-1", "goals");
        QVERIFY(snapshot);
        QCOMPARE(snapshot->data, QByteArray("new"));
        QCOMPARE(snapshot->etag, std::optional<QString>(QStringLiteral("e2")));
    }

    // A full disk: the new payload cannot be written, the old one stays. The
    // new record must not land beside the old bytes.
    void fullDiskLeavesNoStaleRecord()
    {
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path());
        cache.write("c-1", "goals", "old", QStringLiteral("e1"), kSaved);

        {
            const FileSizeLimit limit(64); // room for a record, not for the payload
            QVERIFY(limit.isActive());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write the snapshot"));
            cache.write("c-1", "goals", QByteArray(4096, 'x'), QStringLiteral("e2"), kSaved.addSecs(1));
        }

        QCOMPARE(readFile(tmp.path() + "/c-1/goals.json"), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(tmp.path() + "/c-1/goals.meta"));
        QVERIFY(!cache.read("c-1", "goals"));
        QCOMPARE(QDir(tmp.path() + "/c-1").entryList(QDir::Files | QDir::Hidden), QStringList{"goals.json"});
    }

    void unwritableCacheIsQuiet()
    {
        QTemporaryDir tmp;
        // A file where the cache folder should be: nothing can be made below it.
        writeFile(tmp.path() + "/cache", "not a folder");
        const SnapshotCache cache(tmp.path() + "/cache");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cache folder"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write the snapshot"));
        cache.write("c-1", "goals", "{}", std::nullopt, kSaved);
        QVERIFY(!cache.read("c-1", "goals"));
        QCOMPARE(readFile(tmp.path() + "/cache"), QByteArray("not a folder"));
    }

    void emptyDirectoryDoesNothing()
    {
        const SnapshotCache cache{QString()};
        cache.write("c-1", "goals", "{}", std::nullopt, kSaved);
        QVERIFY(!cache.read("c-1", "goals"));
        cache.clear();
        QVERIFY(!QFileInfo::exists("c-1"));
    }

    void clearRemovesEverySnapshot()
    {
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path() + "/cache");
        cache.write("c-1", "goals", "{}", std::nullopt, kSaved);
        cache.write("c-2", "goals", "{}", std::nullopt, kSaved);
        cache.clear();
        QVERIFY(!QFileInfo::exists(tmp.path() + "/cache"));
        QVERIFY(!cache.read("c-1", "goals"));
        QVERIFY(QFileInfo::exists(tmp.path())); // only the cache folder goes
    }

    // ---- queued writes

    // Writes queued while the lock is busy elsewhere all wait at once: run
    // side by side, each pair's writes would race for the lock when it frees.
    void queuedWritesLandInTheOrderQueued()
    {
        QTemporaryDir tmp;
        const SnapshotCache cache(tmp.path());
        SnapshotLockHold hold(tmp.path());
        QVERIFY(hold.isHeld());
        const QStringList keys{"approvals", "goals", "events", "crew", "role", "devices", "thread", "crew.home"};
        for (const QString &key : keys) {
            cache.writeLater("c-1", key, QByteArray(256 << 10, 'x'), QStringLiteral("e1"), kSaved);
            cache.writeLater("c-1", key, "second", QStringLiteral("e2"), kSaved.addSecs(1));
        }
        hold.release();
        QVERIFY(snapshotsWritten());
        for (const QString &key : keys) {
            const auto snapshot = cache.read("c-1", key);
            QVERIFY(snapshot);
            QCOMPARE(snapshot->data, QByteArray("second"));
            QCOMPARE(snapshot->etag, std::optional<QString>(QStringLiteral("e2")));
            QCOMPARE(snapshot->savedAt, kSaved.addSecs(1));
        }
        // Nothing but the pairs is left behind (no temporary files).
        QCOMPARE(QDir(tmp.path() + "/c-1").entryList(QDir::Files | QDir::Hidden).size(), 2 * keys.size());
    }

    // The gate is checked when the write runs, not only when it is queued: a
    // read that answered just before a sign-out must not land after it.
    void queuedWritesAfterTheGateClosedLandNothing_data()
    {
        QTest::addColumn<bool>("closedWhileQueued");
        QTest::newRow("closed before queuing") << false;
        QTest::newRow("closed while queued") << true;
    }
    void queuedWritesAfterTheGateClosedLandNothing()
    {
        QFETCH(bool, closedWhileQueued);
        QTemporaryDir tmp;
        const CacheGate gate = CacheGate::open();
        const SnapshotCache cache(tmp.path(), gate);
        std::optional<SnapshotLockHold> hold;
        if (closedWhileQueued) {
            hold.emplace(tmp.path());
            QVERIFY(hold->isHeld());
        } else {
            gate.close();
        }
        cache.writeLater("c-1", "approvals", "{}", QStringLiteral("e1"), kSaved);
        if (hold) {
            gate.close();
            hold->release();
        }
        QVERIFY(snapshotsWritten());
        QVERIFY(!QFileInfo::exists(tmp.path() + "/c-1"));
    }

    // Sign-out closes the gate and clears while long writes wait or run: once
    // the clear has returned, nothing comes back.
    void clearAfterClosingLeavesNothingOfQueuedWrites_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("writes queued") << true;
        QTest::newRow("a write running") << false;
    }
    void clearAfterClosingLeavesNothingOfQueuedWrites()
    {
        QFETCH(bool, held);
        QTemporaryDir tmp;
        const QString folder = tmp.path() + "/cache";
        const CacheGate gate = CacheGate::open();
        const SnapshotCache cache(folder, gate);
        std::optional<SnapshotLockHold> hold;
        if (held) {
            hold.emplace(folder);
            QVERIFY(hold->isHeld());
        }
        const QByteArray payload(6 << 20, 'x');
        for (int i = 0; i < 4; ++i)
            cache.writeLater("c-1", "k" + QString::number(i), payload, QStringLiteral("e"), kSaved);
        if (!held) {
            // The first write makes its folder inside the lock: from then on it runs.
            const QDeadlineTimer deadline(10000);
            while (!QFileInfo::exists(folder + "/c-1") && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            QVERIFY(QFileInfo::exists(folder + "/c-1"));
        }
        gate.close();
        if (hold)
            hold->release();
        cache.clear();
        QVERIFY(snapshotsWritten());
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Writes still queued at exit are dropped, without a crash or a warning:
    // the exit waits for the one running at most, and that one lands whole.
    void exitWithQueuedWritesIsQuiet()
    {
        QTemporaryDir tmp;
        QProcess child;
        child.start(QStringLiteral(VEZARU_SNAPSHOT_EXIT), {tmp.path()});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.readAllStandardError(), QByteArray());
        QCOMPARE(child.exitCode(), 0);
        // It queued 32 writes of 16 MB; the exit came long before the writer
        // could have got through them.
        const QStringList files = QDir(tmp.path() + "/c-1").entryList(QDir::Files | QDir::Hidden);
        QVERIFY(files.size() < 2 * 32);
        for (const QString &file : files) {
            const QString key = QFileInfo(file).completeBaseName();
            QVERIFY2(files.contains(key + ".json") && files.contains(key + ".meta"), qPrintable(file));
            QCOMPARE(SnapshotCache(tmp.path()).read("c-1", key)->data.size(), qsizetype(16 << 20));
        }
    }

    void defaultFolderIsUnderTheDataHome()
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString dir = SnapshotCache::defaultDirectory();
        QCOMPARE(dir, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Vezaru/cache");
        QCOMPARE(SnapshotCache().directory(), dir);
    }
};

VEZARU_TEST_MAIN(TestSnapshotCache)
#include "tst_snapshotcache.moc"
