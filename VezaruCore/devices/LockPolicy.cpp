#include "devices/LockPolicy.h"

#include <QSettings>

namespace LockPolicy {

bool applies(Biometry biometry, bool touchIDSeen)
{
    switch (biometry) {
    case Biometry::ready:
        return true;
    case Biometry::unavailableNow:
        return touchIDSeen;
    case Biometry::notEnrolled:
    case Biometry::none:
        return false;
    }
    return false;
}

Biometry classifyFailure(std::optional<int> authErrorCode)
{
    if (!authErrorCode)
        return Biometry::none;
    switch (*authErrorCode) {
    case -7:
        return Biometry::notEnrolled;
    case -8:
    case -6:
    case -13:
        return Biometry::unavailableNow;
    default:
        return Biometry::none;
    }
}

bool seen(const QSettings &settings)
{
    return settings.value(QLatin1String(seenKey), false).toBool();
}

void markSeen(QSettings &settings)
{
    settings.setValue(QLatin1String(seenKey), true);
}

} // namespace LockPolicy
