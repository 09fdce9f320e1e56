#pragma once
#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QTimeZone>

// Seed files hold dates relative to the day they are served, so the data stays
// fresh. A whole JSON string of one of these forms is replaced when served:
//   "${tz}"               the account's time-zone id
//   "${today}", "${day+N}", "${day-N}"   a day "yyyy-MM-dd" in the account's zone
//   "${at+N HH:mm}"       that local time N days from today, ISO 8601 with offset
//   "${now-N[m|h|d]}"     an instant before (or with + after) the anchor, ISO 8601 UTC;
//                         under 60 minutes before it, never before the day's midnight
//   "${ms <instant>}"     either instant form above as a JSON number of ms since 1970
// Any other string is left alone.
namespace SeedDates {

struct Frame
{
    QDate today;
    // Stands for "now": fixed for a whole day so entity tags stay put between polls.
    QDateTime anchor;
    QTimeZone zone;
};

// The anchor of a day: the moment the seed was loaded when that was today, else
// the day's local midnight. Never later than `now`.
QDateTime anchorFor(const QDateTime &loaded, const QDateTime &now, const QTimeZone &zone);

QJsonValue resolve(const QJsonValue &value, const Frame &frame);

} // namespace SeedDates
