#pragma once
#include <QLocale>
#include <QString>
#include <QTime>

// A time of day as the locale writes it, in its short style but never with
// seconds: some locales, the C locale among them, put seconds in the short
// style, and the client's time labels never show them.
namespace ClockTime {

// The pattern without its seconds (and fractions of them) and the separator
// before them. Quoted text stays as it is.
QString withoutSeconds(const QString &format);

// `time` in the locale's short style without seconds.
QString shortTime(const QTime &time, const QLocale &locale);

} // namespace ClockTime
