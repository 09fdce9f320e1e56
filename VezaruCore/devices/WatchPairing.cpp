/*
 * Decides what a phone should do next about its paired watch, and supplies the rules around that
 * decision. step() turns gathered facts into one action and carries nothing out itself; its checks
 * run in a fixed order, and the first that applies wins. The remaining functions merge the two
 * sessions, limit repeated attempts and pick out newly created watch devices.
 */
#include "devices/WatchPairing.h"

#include "base/WirePlatform.h"

namespace WatchPairing {

Step step(const Facts &facts)
{
    // This comes before the pairing checks, so a kept record leads to a sign-out even while the
    // watch is unpaired or lacks the app.
    if (!facts.phone)
        return facts.record ? Step::signOutWatch(false) : Step::nothing();
    if (!facts.paired || !facts.installed)
        return Step::nothing();
    if (!facts.record)
        return !facts.paused && facts.unlocked ? Step::pair() : Step::nothing();
    const WatchRecord &record = *facts.record;
    // The record belongs to another client than the phone's current one. An unlocked phone
    // replaces it; a locked one signs the watch out without a pause, so pairing can follow after
    // unlocking.
    if (record.session.client != facts.phone->client)
        return facts.unlocked ? Step::pair() : Step::signOutWatch(false);
    // A device list fetched after the watch session was made no longer lists
    // the watch: it was signed out elsewhere.
    if (facts.devices && facts.devices->fetchedAt > record.mintedAt
        && !facts.devices->ids.contains(record.session.deviceId))
        return Step::signOutWatch(true);
    return Step::resend(record);
}

Session watchSession(const Session &watch, const Session &phone)
{
    Session merged = phone;
    merged.token = watch.token;
    merged.deviceId = watch.deviceId;
    return merged;
}

bool mayTry(const QList<QDateTime> &attempts, const QDateTime &now)
{
    int recent = 0;
    for (const QDateTime &attempt : attempts) {
        const qint64 ageMs = attempt.msecsTo(now);
        // An attempt exactly one hour old no longer counts, while one dated up to a minute ahead
        // does.
        if (ageMs < 3600 * 1000 && ageMs >= -60 * 1000)
            ++recent;
    }
    return recent < maxTries;
}

QStringList newWatchIds(const QList<DeviceInfo> &devices, const QSet<QString> &known,
                        const std::optional<QDateTime> &since)
{
    if (!since)
        return {};
    // The window is worked out in milliseconds with both ends included: a moment 1000 s after 1970
    // accepts creation times from 995000 to 1120000.
    const double seconds = double(since->toMSecsSinceEpoch()) / 1000.0;
    const double from = (seconds - 5) * 1000;
    const double to = (seconds + 120) * 1000;
    QStringList ids;
    for (const DeviceInfo &device : devices) {
        if (device.platform == WirePlatform::watch && !known.contains(device.id) && device.created >= from
            && device.created <= to)
            ids.append(device.id);
    }
    return ids;
}

} // namespace WatchPairing
