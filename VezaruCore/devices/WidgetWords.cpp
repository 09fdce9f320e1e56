/*
 * Turns a snapshot into the short lines a glance shows. The due lines are built from a Due that
 * the snapshot works out for a given day, and the freshness lines compare asOf with now as
 * calendar days in the zone passed in. The ComplicationWords functions build on the WidgetWords
 * ones and, once the snapshot is stale, put its age in place of their usual words.
 */
#include "devices/WidgetWords.h"

#include "base/ClockTime.h"
#include "base/FriendlyText.h"
#include "base/Graphemes.h"
#include "base/ISODates.h"

namespace {

QString sep()
{
    return QString::fromUtf16(WidgetWords::separator);
}

// The locale's abbreviated month and day, in the locale's order.
QString monthDay(const QDate &date, const QLocale &locale)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    // Only the order is taken from the locale; the pattern itself is fixed. "dd/MM/yyyy" has d at
    // 0 and M at 3, giving "d MMM", while "M/d/yy" gives "MMM d". If either letter is absent,
    // month comes first.
    const qsizetype day = shortFormat.indexOf(u'd');
    const qsizetype month = shortFormat.indexOf(u'M');
    const bool dayFirst = day >= 0 && month >= 0 && day < month;
    return locale.toString(date, dayFirst ? QStringLiteral("d MMM") : QStringLiteral("MMM d"));
}

QString moreDue(qint64 count)
{
    return QString::number(count) + QStringLiteral(" more due");
}

} // namespace

namespace WidgetWords {

QString clockTime(const QTime &time, const QLocale &locale)
{
    return ClockTime::shortTime(time, locale);
}

QString asOf(const QDateTime &date, const QDateTime &now, const QTimeZone &zone, const QLocale &locale)
{
    // A snapshot that never held data carries a date in year 1, which must not be shown as a real
    // time.
    if (date.toMSecsSinceEpoch() <= 0)
        return {};
    const QDateTime local = date.toTimeZone(zone);
    const QDate today = now.toTimeZone(zone).date();
    if (local.date() == today)
        return QStringLiteral("as of ") + clockTime(local.time(), locale);
    // Calendar days count here, not elapsed hours: 23:50 read at 00:10 is already "yesterday"
    // after twenty minutes. A date later than today falls through to the month and day.
    if (local.date() == today.addDays(-1))
        return QStringLiteral("as of yesterday");
    return QStringLiteral("as of ") + monthDay(local.date(), locale);
}

QString shortTime(const QDateTime &date, const QDateTime &now, const QTimeZone &zone, const QLocale &locale)
{
    const QDateTime local = date.toTimeZone(zone);
    if (local.date() != now.toTimeZone(zone).date())
        return monthDay(local.date(), locale);
    const QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    const bool twelveHour = timeFormat.contains(u'a') || timeFormat.contains(u'A');
    return locale.toString(local.time(), twelveHour ? QStringLiteral("h:mm") : QStringLiteral("HH:mm"));
}

QString waiting(qint64 count)
{
    if (count == 0)
        return QStringLiteral("Nothing is waiting for you");
    return QString::number(count) + QStringLiteral(" waiting for you");
}

QString dueHeading(const WidgetSnapshot::Due &due)
{
    using Kind = WidgetSnapshot::Due::Kind;
    if (due.home) {
        // A name replaces the heading only when the item is due or past its day; an upcoming home
        // item still reads "Next up" even with a name set.
        if (!due.who.isEmpty() && (due.kind == Kind::today || due.kind == Kind::overdue))
            return QStringLiteral("Waiting on ") + due.who;
        switch (due.kind) {
        case Kind::today:
            return QStringLiteral("Due today");
        case Kind::overdue:
            return QStringLiteral("Past its day");
        case Kind::upcoming:
        case Kind::clear:
            return QStringLiteral("Next up");
        }
    }
    switch (due.kind) {
    case Kind::today:
        return QStringLiteral("Due today");
    case Kind::overdue:
        return QStringLiteral("Overdue");
    case Kind::upcoming:
    case Kind::clear:
        break;
    }
    // A clear Due lands here too, so its heading is "Next up" while dueTitle says "Nothing due
    // today".
    return QStringLiteral("Next up");
}

QString dueTitle(const WidgetSnapshot::Due &due)
{
    if (due.kind == WidgetSnapshot::Due::Kind::clear)
        return QStringLiteral("Nothing due today");
    return FriendlyText::dashes(due.title.value_or(QString()));
}

QString dueDetail(const WidgetSnapshot::Due &due)
{
    using Kind = WidgetSnapshot::Due::Kind;
    switch (due.kind) {
    case Kind::today: {
        const QString goal = due.goal.value_or(QString());
        // moreDue counts items beyond the one shown. Goal "Taxes" with 2 more gives "Taxes · 2
        // more due"; an empty goal gives just "2 more due", without a leading separator.
        if (due.moreDue < 1)
            return goal;
        return goal.isEmpty() ? moreDue(due.moreDue) : goal + sep() + moreDue(due.moreDue);
    }
    case Kind::overdue: {
        // An overdue item shows its day instead of its goal, since how late it is matters more
        // here.
        QString line = QStringLiteral("Was due ") + ISODates::shortDay(due.day.value_or(QString()));
        if (due.moreDue >= 1)
            line += sep() + moreDue(due.moreDue);
        return line;
    }
    case Kind::upcoming:
        return ISODates::shortDay(due.day.value_or(QString()));
    case Kind::clear:
        break;
    }
    return {};
}

QString summary(const WidgetSnapshot &snapshot, const QDateTime &now, const QTimeZone &zone, const QLocale &locale)
{
    QString line = snapshot.approvals == 0
        ? QStringLiteral("Vezaru: nothing waiting")
        : QStringLiteral("Vezaru: ") + QString::number(snapshot.approvals) + QStringLiteral(" waiting");
    // The count stays even when stale, but is qualified by its age, as in "Vezaru: 3 waiting (as
    // of yesterday)".
    if (snapshot.isStale(now))
        line += QStringLiteral(" (") + asOf(snapshot.asOf, now, zone, locale) + u')';
    return line;
}

} // namespace WidgetWords

namespace ComplicationWords {

QString caption(const WidgetSnapshot &snapshot, const QDateTime &now, const QTimeZone &zone, const QLocale &locale)
{
    if (!snapshot.isStale(now))
        return QStringLiteral("waiting");
    return WidgetWords::shortTime(snapshot.asOf, now, zone, locale);
}

QString status(const WidgetSnapshot &snapshot, const QDateTime &now, const QTimeZone &zone, const QLocale &locale)
{
    // Staleness is tested before the count, so an old snapshot never claims that nothing is
    // waiting.
    if (snapshot.isStale(now))
        return WidgetWords::asOf(snapshot.asOf, now, zone, locale);
    return snapshot.approvals != 0 ? QStringLiteral("waiting for you") : QStringLiteral("nothing waiting");
}

QString inlineText(const WidgetSnapshot &snapshot, const QDateTime &now, const QTimeZone &zone, const QLocale &locale)
{
    using Kind = WidgetSnapshot::Due::Kind;
    // The day used to pick the due item comes from the snapshot itself, while the zone argument
    // affects only the "as of" words.
    const WidgetSnapshot::Due due = snapshot.due(snapshot.today(now));
    const QString fresh = WidgetWords::asOf(snapshot.asOf, now, zone, locale);
    // When stale, the age leads and only the due heading follows, without a day or goal; a clear
    // Due leaves the age alone.
    if (snapshot.isStale(now)) {
        QString line = Graphemes::capitalizeFirst(fresh);
        if (due.kind != Kind::clear)
            line += sep() + WidgetWords::dueHeading(due);
        return line;
    }
    switch (due.kind) {
    case Kind::overdue:
    case Kind::upcoming:
        return WidgetWords::dueHeading(due) + sep() + ISODates::shortDay(due.day.value_or(QString()));
    case Kind::today:
        return QStringLiteral("Due today") + sep() + due.goal.value_or(QString());
    case Kind::clear:
        break;
    }
    // Nothing is due, so the line tells how fresh the snapshot is instead.
    return fresh;
}

} // namespace ComplicationWords
