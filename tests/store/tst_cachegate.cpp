/*
 * Checks that closing a gate reaches its copies, and that the snapshot cache and the reply file
 * cache both obey it. The second test runs once with the gate left open and once with it closed
 * before the first write, then compares what each cache can give back.
 */
#include "TestMain.h"
#include "conversation/ReplyFileCache.h"
#include "store/CacheGate.h"
#include "store/SnapshotCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Caches of a session that ended take no more writes, whichever copy of the
// gate the writer holds.
class TestCacheGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copiesShareTheClosing()
    {
        QVERIFY(CacheGate().isOpen());
        const CacheGate gate = CacheGate::open();
        const CacheGate copy = gate;
        QVERIFY(copy.isOpen());
        gate.close();
        QVERIFY(!copy.isOpen());
        // A fresh gate for the next session starts open.
        QVERIFY(CacheGate::open().isOpen());
        // A default gate has nothing to close.
        CacheGate().close();
        // The close above left no mark that a later default gate could pick up.
        QVERIFY(CacheGate().isOpen());
    }

    void writesLandOnlyWhileOpen_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("open") << false;
        QTest::newRow("closed") << true;
    }
    void writesLandOnlyWhileOpen()
    {
        QFETCH(bool, closed);
        QTemporaryDir dir;
        const CacheGate gate = CacheGate::open();
        const SnapshotCache snapshots(dir.filePath(QStringLiteral("cache")), gate);
        const ReplyFileCache replies(dir.filePath(QStringLiteral("reply-files")), gate);
        if (closed)
            gate.close();

        snapshots.write(QStringLiteral("c-ada"), QStringLiteral("goals"), "{}", QStringLiteral("e1"),
                        QDateTime::currentDateTimeUtc());
        // The write is judged by reading it back: a value while open, none once closed.
        QCOMPARE(snapshots.read(QStringLiteral("c-ada"), QStringLiteral("goals")).has_value(), !closed);

        ThreadAttachment file;
        file.id = QStringLiteral("0123456789abcdef0123456789abcdef");
        file.name = QStringLiteral("notes.txt");
        // The length of "hello", the content stored below.
        file.size = 5;
        const auto failure = replies.store("hello", file, QStringLiteral("c-ada"));
        // store returns a failure, so it holds a value exactly when the gate is closed, the
        // reverse of the lookups around it.
        QCOMPARE(failure.has_value(), closed);
        QCOMPARE(replies.cachedPath(file, QStringLiteral("c-ada")).has_value(), !closed);
    }
};

VEZARU_TEST_MAIN(TestCacheGate)
#include "tst_cachegate.moc"
