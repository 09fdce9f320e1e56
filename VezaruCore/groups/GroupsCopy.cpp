/*
 * Supplies the sentences and labels the group screens show: group kinds, counts, prompts, times
 * and errors. Times are moved into the given zone before days are compared, so "today" means the
 * reader's day in that zone. Errors have two mappings, message() for general actions and
 * sendError() for a chat message that did not go out. Both fall back to one general sentence when
 * a kind has no text of its own.
 */
#include "groups/GroupsCopy.h"
#include "base/ClockTime.h"
#include "base/Config.h"
#include "base/Graphemes.h"
#include "net/APIError.h"

namespace GroupsCopy {

const QList<Kind> &kinds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Kind> list = {
        {QStringLiteral("mentoring"), QStringLiteral("Mentoring circle"),
         QStringLiteral(
             "A small circle where everyone works toward their own goals and helps the others with theirs.")},
        {QStringLiteral("board"), QStringLiteral("Board"),
         QStringLiteral("Board members who meet, decide and follow up on what was agreed.")},
        {QStringLiteral("team"), QStringLiteral("Team"), QStringLiteral("A team working on something together.")},
        {QStringLiteral("friends"), QStringLiteral("Friends and family"),
         QStringLiteral("People who keep in touch and help each other.")},
        {QStringLiteral("other"), QStringLiteral("Something else"), QString()},
    };
    return list;
}

QString supportAddress()
{
    return QString::fromUtf8(Config::supportAddress);
}

QString blockTitle(const QString &name)
{
    return QStringLiteral("Block ") + name + QStringLiteral("?");
}

QString youBlocked(const QString &name)
{
    return QStringLiteral("You blocked ") + name + QStringLiteral(".");
}

QString members(int count)
{
    // Only 1 takes the singular; 0 gives "0 members". The number is written without digit
    // grouping.
    return count == 1 ? QStringLiteral("1 member") : QString::number(count) + QStringLiteral(" members");
}

QString newMessages(int count)
{
    return count == 1 ? QStringLiteral("1 new message") : QString::number(count) + QStringLiteral(" new messages");
}

QString leaveBody(const QString &groupName)
{
    return QStringLiteral("You will stop seeing ") + groupName
        + QStringLiteral(" and its chat. Someone can invite you back.");
}

QString invited(const QString &name, bool emailSent)
{
    if (emailSent)
        return name + QStringLiteral(" is in, and an email is on its way.");
    return name + QStringLiteral(" is in the group. They will see it when they sign in.");
}

std::optional<QString> nameProblem(const QString &name)
{
    // Outer blanks do not count toward the limit, and an empty name is no problem here, so a
    // caller that needs a name must check for that itself.
    if (Graphemes::count(name.trimmed()) <= nameLimit)
        return std::nullopt;
    return QStringLiteral("Keep the name to ") + QString::number(nameLimit) + QStringLiteral(" characters.");
}

namespace {
QString timePart(const QDateTime &local, const QLocale &locale)
{
    return ClockTime::shortTime(local.time(), locale);
}
} // namespace

QString timeLabel(const QDateTime &at, const QDateTime &now, const QTimeZone &zone, const QLocale &locale)
{
    const QDateTime local = at.toTimeZone(zone);
    const QDate today = now.toTimeZone(zone).date();
    const QString time = timePart(local, locale);
    // Counts calendar days, not spans of 24 hours: 23:50 seen at 00:05 is already 1 day ago.
    const qint64 days = local.date().daysTo(today);
    if (days == 0)
        return time;
    // Stops at 6 because 7 days ago falls on today's weekday. On Monday, March 10, a message from
    // Friday, March 7 is 3 days old and starts with "Fri", while one from March 3 starts with "Mar
    // 3".
    if (days >= 1 && days <= 6)
        return locale.dayName(local.date().dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') + time;
    // Also takes dates after today, where the day count is negative. No year is shown.
    return locale.monthName(local.date().month(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(local.date().day()) + QStringLiteral(", ") + time;
}

QString dayHeader(const QDateTime &at, const QDateTime &now, const QTimeZone &zone, const QLocale &locale)
{
    const QDate day = at.toTimeZone(zone).date();
    const QDate today = now.toTimeZone(zone).date();
    if (day == today)
        return QStringLiteral("Today");
    // addDays() crosses month ends, so on March 1 this matches the last day of February.
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    // Older and future days alike get this form, such as "Wednesday, Mar 5" with English names.
    return locale.dayName(day.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ")
        + locale.monthName(day.month(), QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(day.day());
}

} // namespace GroupsCopy

namespace GroupsCopy {

QString message(const APIError &error)
{
    // There is no default label, so the compiler can warn when a new error kind is not handled
    // here.
    switch (error.kind()) {
    case APIError::Kind::Conflict:
    case APIError::Kind::Rejected:
        // The service's own words are preferred for these two kinds. When it sent none, the break
        // leads to the general sentence at the end.
        if (!error.serviceMessage().isEmpty())
            return error.serviceMessage();
        break;
    case APIError::Kind::Server:
        return QStringLiteral("Vezaru had a problem on its side. Try again in a minute.");
    case APIError::Kind::Unauthorized:
        return QStringLiteral("You were signed out. Sign in again to use groups.");
    case APIError::Kind::RateLimited:
        return QStringLiteral("Going a little fast. Give it a moment, then try again.");
    case APIError::Kind::Offline:
        return QStringLiteral("You are offline. Try again once you are back online.");
    case APIError::Kind::Unreachable:
        return QStringLiteral("Could not reach Vezaru just now. Try again in a moment.");
    case APIError::Kind::Decoding:
        break;
    }
    return QStringLiteral("That did not go through. Try again.");
}

QString sendError(const APIError &error)
{
    switch (error.kind()) {
    // Only a rejection shows the service's words here; a conflict, unlike in message(), gets the
    // fixed sentence below.
    case APIError::Kind::Rejected:
        if (!error.serviceMessage().isEmpty())
            return error.serviceMessage();
        break;
    case APIError::Kind::Unauthorized:
        return QStringLiteral("You were signed out. Sign in again to send.");
    case APIError::Kind::RateLimited:
        return QStringLiteral("Going a little fast. Tap Try again in a moment.");
    case APIError::Kind::Offline:
        return QStringLiteral("You are offline. It will send when you tap Try again.");
    case APIError::Kind::Unreachable:
        return QStringLiteral("Not sent. Could not reach Vezaru.");
    // These kinds share the closing text, which points to Try again and gives no cause.
    case APIError::Kind::Conflict:
    case APIError::Kind::Server:
    case APIError::Kind::Decoding:
        break;
    }
    return QStringLiteral("Not sent. Tap Try again.");
}

} // namespace GroupsCopy
