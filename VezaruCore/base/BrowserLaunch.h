#pragma once
#include <QCoroTask>
#include <QUrl>

#include <functional>

// Opens a web page in the person's browser and tells whether that worked, for
// a caller that must say so when it did not. Injected so tests never start one.
using BrowserLauncher = std::function<QCoro::Task<bool>(QUrl)>;

namespace BrowserLaunch {
// How long the opener may run before a browser counts as having the page: a
// browser it started may keep it running for as long as the browser is open.
inline constexpr int graceMs = 5000;
// http and https pages only. Runs xdg-open when there is one: false when it
// cannot start, crashes or ends with a failure within `graceMs`. Elsewhere
// the platform's own opener answers.
QCoro::Task<bool> open(QUrl url, int graceMs = BrowserLaunch::graceMs);
} // namespace BrowserLaunch
