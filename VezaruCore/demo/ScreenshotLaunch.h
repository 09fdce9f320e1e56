#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

// The launch switch of screenshot runs, which show the demo team service.
namespace ScreenshotLaunch {
// Exactly "-VezaruShowSignIn".
const QSet<QString> &arguments();
// Some argument is a switch, whole and in the same letter case.
bool isScreenshotRun(const QStringList &arguments);
// Always with the flag off; with it on, only outside screenshot runs.
bool allows(const QStringList &arguments, bool flag);
} // namespace ScreenshotLaunch
