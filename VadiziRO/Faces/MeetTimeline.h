#pragma once
#include <QList>
#include <QString>

#include <optional>

// The parts of a newly met helper's face, in the order they are drawn.
enum class MeetPart { outline, fill, leftEye, rightEye, mouth, badge, chiefPulse };

namespace MeetParts {
QString rawValue(MeetPart part);
std::optional<MeetPart> fromRaw(const QString &raw);
} // namespace MeetParts

struct MeetStep
{
    MeetPart part = MeetPart::outline;
    double at = 0; // seconds from the start of the introduction
    double duration = 0; // seconds
    bool operator==(const MeetStep &) const = default;
};

// How far each part of the face is drawn.
struct MeetProgress
{
    double outline = 0;
    double outlineOpacity = 1;
    double fill = 0;
    double leftEye = 0;
    double rightEye = 0;
    double mouth = 0;
    bool badge = false;
    bool chiefPulse = false;

    static MeetProgress start() { return {}; }
    // The whole face with its badge, without the pulse.
    static MeetProgress finished() { return {1, 0, 1, 1, 1, 1, true, false}; }
    void complete(MeetPart part);
    bool operator==(const MeetProgress &) const = default;
};

namespace MeetTimeline {
// The steps for an introduction of `total` seconds (below 0.1 or not a number
// counts as 0.1); the chief pulse only when total is at least 1.1.
QList<MeetStep> steps(double total);
// Seconds as whole milliseconds (cut, not rounded) for waiting on a clock: not-a-number and
// negative times give 0, and times beyond a day are cut to a day, so no size
// given to the drawing overflows the conversion.
qint64 milliseconds(double seconds);
} // namespace MeetTimeline
