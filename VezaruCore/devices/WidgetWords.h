#pragma once
#include "devices/WidgetSnapshot.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

// The few words a glance has room for. Pure functions of a snapshot, the
// current time, the person's time zone (their calendar) and locale.
namespace WidgetWords {
inline constexpr char signedOutTitle[] = "Sign in to Vezaru";
inline constexpr char signedOutDetail[] = "Your approvals and next step will show here.";
// Space, middle dot, space.
inline constexpr char16_t separator[] = u" \u00b7 ";

// A clock time in the locale's short style, never with seconds.
QString clockTime(const QTime &time, const QLocale &locale);
// "as of " and a time today, "as of yesterday", or "as of " and a short
// date; empty for a date not after 1970.
QString asOf(const QDateTime &date, const QDateTime &now, const QTimeZone &zone, const QLocale &locale);
// A clock time without AM/PM today, else a short date.
QString shortTime(const QDateTime &date, const QDateTime &now, const QTimeZone &zone, const QLocale &locale);
QString waiting(qint64 count);
QString dueHeading(const WidgetSnapshot::Due &due);
QString dueTitle(const WidgetSnapshot::Due &due);
QString dueDetail(const WidgetSnapshot::Due &due);
QString summary(const WidgetSnapshot &snapshot, const QDateTime &now, const QTimeZone &zone, const QLocale &locale);
} // namespace WidgetWords

// Words of the watch-face families.
namespace ComplicationWords {
inline constexpr char openOnceTitle[] = "Open Vezaru once";
inline constexpr char openOnceDetail[] = "Then your approvals and next step will show here.";

QString caption(const WidgetSnapshot &snapshot, const QDateTime &now, const QTimeZone &zone, const QLocale &locale);
QString status(const WidgetSnapshot &snapshot, const QDateTime &now, const QTimeZone &zone, const QLocale &locale);
QString inlineText(const WidgetSnapshot &snapshot, const QDateTime &now, const QTimeZone &zone, const QLocale &locale);
} // namespace ComplicationWords
