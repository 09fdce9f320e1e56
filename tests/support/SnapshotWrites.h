#pragma once
#include "store/SnapshotCache.h"

#include <QFuture>
#include <QTest>

// Test-only: runs the event loop until every snapshot write queued so far has
// landed (stores queue theirs on the writer thread); false when that takes
// longer than `timeoutMs`.
inline bool snapshotsWritten(int timeoutMs = 10000)
{
    const QFuture<void> done = SnapshotCache::written();
    return QTest::qWaitFor([&done] { return done.isFinished(); }, timeoutMs);
}
