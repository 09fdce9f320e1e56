// Test-only: writes one kind of local file over and over, each version
// self-describing, until it is killed. tst_crashsafety kills it with SIGKILL
// at random moments and checks what a reader finds.
//   crash_writer snapshot|widget|reply|settings FOLDER
#include "CrashVersions.h"
#include "base/SafeFiles.h"
#include "conversation/ReplyFileCache.h"
#include "devices/WidgetSnapshot.h"
#include "store/SnapshotCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString kind = args.at(1);
    const QString folder = args.at(2);
    // Each run carries on from where the last one was cut off.
    qint64 n = CrashVersions::startFrom(QCoreApplication::applicationPid());
    bool announced = false;
    for (;; ++n) {
        if (kind == QLatin1String("snapshot")) {
            SnapshotCache(folder).write(CrashVersions::client, CrashVersions::key, CrashVersions::payload(n),
                                        CrashVersions::etag(n), QDateTime::currentDateTimeUtc());
        } else if (kind == QLatin1String("widget")) {
            CrashVersions::widget(n).write(folder + QLatin1Char('/') + QLatin1String(WidgetSnapshot::fileName));
        } else if (kind == QLatin1String("reply")) {
            if (ReplyFileCache(folder).store(CrashVersions::payload(n), CrashVersions::replyFile(),
                                             CrashVersions::client))
                return 3;
        } else if (kind == QLatin1String("settings")) {
            QSettings settings(folder + QStringLiteral("/settings.conf"), QSettings::NativeFormat);
            CrashVersions::fillSettings(settings, n);
            settings.sync();
        } else {
            return 2;
        }
        if (!announced) {
            std::printf("writing\n");
            std::fflush(stdout);
            announced = true;
        }
    }
}
