/*
 * Decides whether the window lock can be offered, from the present state of biometrics and flags
 * kept in the settings. classifyFailure() turns an error code into a state, the mark functions
 * record what happened on this computer, and offered() weighs both. An unset flag reads as false.
 */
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
    // An unlisted code counts as no biometry, so applies() refuses the lock.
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

bool proven(const QSettings &settings)
{
    return settings.value(QLatin1String(provenKey), false).toBool();
}

void markProven(QSettings &settings)
{
    settings.setValue(QLatin1String(provenKey), true);
    // Once a password has worked, an earlier giving up no longer counts. offered() would ignore it
    // anyway, as proven outweighs it.
    settings.remove(QLatin1String(givenUpKey));
}

bool givenUp(const QSettings &settings)
{
    return settings.value(QLatin1String(givenUpKey), false).toBool();
}

void markGivenUp(QSettings &settings)
{
    settings.setValue(QLatin1String(givenUpKey), true);
}

bool offered(Biometry biometry, const QSettings &settings)
{
    // A lock that no password of this person ever opened stays off once they
    // had to sign out to get past it.
    if (givenUp(settings) && !proven(settings))
        return false;
    return applies(biometry, seen(settings));
}

} // namespace LockPolicy
