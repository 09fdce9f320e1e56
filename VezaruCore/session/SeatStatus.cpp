/*
 * Translates seat statuses to and from their wire texts by scanning one table, which keeps both
 * directions in step.
 */
#include "session/SeatStatus.h"

namespace {
struct Entry
{
    SeatStatus status;
    const char *text;
};
// A new status needs a row here: without one its text is empty, and its wire word falls back to
// provisioning in seatStatusOrProvisioning.
constexpr Entry kTexts[] = {
    {SeatStatus::None, "none"},   {SeatStatus::Queued, "queued"}, {SeatStatus::Provisioning, "provisioning"},
    {SeatStatus::Ready, "ready"}, {SeatStatus::Error, "error"},
};
} // namespace

QString seatStatusText(SeatStatus status)
{
    for (const Entry &entry : kTexts) {
        if (entry.status == status)
            return QString::fromLatin1(entry.text);
    }
    return {};
}

std::optional<SeatStatus> seatStatusFromText(const QString &text)
{
    for (const Entry &entry : kTexts) {
        if (text == QLatin1String(entry.text))
            return entry.status;
    }
    return std::nullopt;
}

SeatStatus seatStatusOrProvisioning(const QString &text)
{
    return seatStatusFromText(text).value_or(SeatStatus::Provisioning);
}
