#pragma once
#include <QUrl>

#include <functional>

// Opens a web page outside the application. Injected so tests never start a browser.
using UrlOpener = std::function<bool(const QUrl &)>;

// The default browser, for http and https pages only.
bool openInDefaultBrowser(const QUrl &url);
