/*
 * Hands a web page to xdg-open and turns the fate of that process into one answer. Its end, its
 * failure to start and a grace timer all report to the same OneShot, which the coroutine awaits.
 * Addresses other than http and https are refused before any process is made, and
 * openInDefaultBrowser answers where xdg-open is not found.
 */
#include "base/BrowserLaunch.h"

#include "base/Log.h"
#include "base/OneShot.h"
#include "base/UrlOpener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace BrowserLaunch {

QCoro::Task<bool> open(QUrl url, int graceMs)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        co_return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        co_return openInDefaultBrowser(url);

    // No parent, and deleted only once it has ended: a browser that the opener
    // started in its place must not be ended with it.
    auto *process = new QProcess;
    process->setProgram(opener);
    // The encoded form is plain ASCII, so the Latin-1 conversion loses nothing. No shell reads the
    // argument, so an "&" in a query needs no quoting.
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    OneShot<bool> opened;
    QObject::connect(process, &QProcess::finished, process,
                     [process, opened](int code, QProcess::ExitStatus status) mutable {
                         const bool ok = status == QProcess::NormalExit && code == 0;
                         if (!ok)
                             qCWarning(logAuth) << "xdg-open could not open the page; exit status" << code;
                         opened.set(ok);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, opened](QProcess::ProcessError error) mutable {
        // Other errors, a crash for one, are followed by finished(), which reports and deletes. A
        // process that never started sends no finished(), so both must happen here.
        if (error != QProcess::FailedToStart)
            return;
        qCWarning(logAuth) << "xdg-open did not start";
        opened.set(false);
        process->deleteLater();
    });
    // With the process as context, a pending timeout goes away when the process is deleted. Firing
    // does not stop the process; finished() still deletes it later.
    QTimer::singleShot(graceMs, process, [opened]() mutable { opened.set(true); });
    process->start();
    co_return co_await opened;
}

} // namespace BrowserLaunch
