/*
 * Turns a total length into a list of timed steps, and keeps the record of which parts are done.
 * The steps are laid out for a length of 1.1 s and stretched or squeezed to the total asked for.
 * Their times stay in seconds until milliseconds converts them for a clock.
 */
#include "MeetTimeline.h"

#include <algorithm>
#include <cmath>

namespace MeetParts {

QString rawValue(MeetPart part)
{
    switch (part) {
    case MeetPart::outline:
        return QStringLiteral("outline");
    case MeetPart::fill:
        return QStringLiteral("fill");
    case MeetPart::leftEye:
        return QStringLiteral("leftEye");
    case MeetPart::rightEye:
        return QStringLiteral("rightEye");
    case MeetPart::mouth:
        return QStringLiteral("mouth");
    case MeetPart::badge:
        return QStringLiteral("badge");
    case MeetPart::chiefPulse:
        return QStringLiteral("chiefPulse");
    }
    return {};
}

// Compares against rawValue, so each name is written once; a new part must also join this list to
// be found.
std::optional<MeetPart> fromRaw(const QString &raw)
{
    for (MeetPart part : {MeetPart::outline, MeetPart::fill, MeetPart::leftEye, MeetPart::rightEye, MeetPart::mouth,
                          MeetPart::badge, MeetPart::chiefPulse})
        if (rawValue(part) == raw)
            return part;
    return std::nullopt;
}

} // namespace MeetParts

void MeetProgress::complete(MeetPart part)
{
    switch (part) {
    case MeetPart::outline:
        outline = 1;
        break;
    case MeetPart::fill:
        fill = 1;
        outlineOpacity = 0; // the traced line gives way to the filled body
        break;
    case MeetPart::leftEye:
        leftEye = 1;
        break;
    case MeetPart::rightEye:
        rightEye = 1;
        break;
    case MeetPart::mouth:
        mouth = 1;
        break;
    case MeetPart::badge:
        badge = true;
        break;
    case MeetPart::chiefPulse:
        chiefPulse = true;
        break;
    }
}

namespace MeetTimeline {

QList<MeetStep> steps(double total)
{
    // The floor of 0.1 also covers zero, negative and NaN totals.
    const double t = std::isnan(total) ? 0.1 : std::max(total, 0.1);
    // A total so large that it is no longer finite still gives finite steps.
    const double u = std::isfinite(t) ? t / 1.1 : 1e9;
    // Steps overlap on purpose of the layout: at a total of 2.2, u is 2, so the outline runs from
    // 0.2 to 1.2 s and the fill starts at 0.9 s.
    QList<MeetStep> out = {
        {MeetPart::outline, 0.1 * u, 0.5 * u},  {MeetPart::fill, 0.45 * u, 0.3 * u},
        {MeetPart::leftEye, 0.7 * u, 0.12 * u}, {MeetPart::rightEye, 0.76 * u, 0.12 * u},
        {MeetPart::mouth, 0.78 * u, 0.17 * u},  {MeetPart::badge, 0.9 * u, 0.35 * u},
    };
    // The pulse is not scaled by u, and shorter totals leave it out.
    if (t >= 1.1)
        out.append({MeetPart::chiefPulse, 1.1, 0.3});
    return out;
}

qint64 milliseconds(double seconds)
{
    constexpr double day = 24 * 3600;
    if (std::isnan(seconds) || seconds <= 0)
        return 0;
    // Capping before the multiplication keeps the conversion in range, even for the steps of an
    // infinite total.
    return qint64(std::min(seconds, day) * 1000);
}

} // namespace MeetTimeline
