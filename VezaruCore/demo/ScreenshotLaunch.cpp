/*
 * Decides from the launch arguments whether this is a screenshot run, and holds a flag back during
 * one.
 */
#include "demo/ScreenshotLaunch.h"

namespace ScreenshotLaunch {

const QSet<QString> &arguments()
{
    // Made once, on first use, whichever thread comes first.
    static const QSet<QString> switches{QStringLiteral("-VezaruShowSignIn")};
    return switches;
}

bool isScreenshotRun(const QStringList &arguments)
{
    // The parameter hides the function of the same name, so the call has to be qualified.
    const QSet<QString> &switches = ScreenshotLaunch::arguments();
    return std::any_of(arguments.cbegin(), arguments.cend(),
                       [&](const QString &argument) { return switches.contains(argument); });
}

bool allows(const QStringList &arguments, bool flag)
{
    return !flag || !isScreenshotRun(arguments);
}

} // namespace ScreenshotLaunch
