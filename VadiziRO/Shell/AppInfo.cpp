/*
 * Returns a literal title and the configured version, converted from Latin-1.
 */
#include "Shell/AppInfo.h"
#include "base/Config.h"

QString AppInfo::title() const
{
    return QStringLiteral("Vezaru");
}

QString AppInfo::version() const
{
    return QString::fromLatin1(Config::appVersion);
}
