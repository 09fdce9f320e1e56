// Test-only: queues long snapshot writes and returns from main at once, as a
// quit with writes still waiting does. tst_snapshotcache checks it ends quietly.
//   snapshot_exit FOLDER
#include "store/SnapshotCache.h"

#include <QCoreApplication>
#include <QDateTime>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    const SnapshotCache cache(app.arguments().at(1));
    const QByteArray payload(16 << 20, 'x');
    for (int i = 0; i < 32; ++i)
        cache.writeLater(QStringLiteral("c-1"), QStringLiteral("k%1").arg(i), payload, QStringLiteral("e"),
                         QDateTime::currentDateTimeUtc());
    return 0;
}
