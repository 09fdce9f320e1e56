/*
 * Hands valid http and https addresses to the desktop and refuses others with false.
 */
#include "base/UrlOpener.h"

#include <QDesktopServices>

bool openInDefaultBrowser(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(url);
}
