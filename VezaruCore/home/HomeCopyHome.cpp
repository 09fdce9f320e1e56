// Due lines, status words, progress, next-up, last week, streaks and the
// small words around steps.
#include "home/HomeCopy.h"

#include "base/Graphemes.h"
#include "base/HelperString.h"
#include "base/ISODates.h"
#include "home/CalendarEvent.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace {

QString D(qint64 n)
{
    return QString::number(n);
}

// Only 1 takes the singular, so zero reads "0 steps".
QString plural(qint64 n, const char *one, const char *many)
{
    return QString::fromLatin1(n == 1 ? one : many);
}

// A whole number as Swift's Int(String) reads it: an optional sign, then ASCII digits only.
std::optional<qint64> strictInteger(const QString &text)
{
    // At most 18 digits are accepted, which keeps the value inside qint64, so toLongLong can't
    // overflow. Leading zeros are fine: "03" reads as 3.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]{1,18}")));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

// Indexed from zero, so month 3 is at index 2. Callers must check for 1 to 12 first.
const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

} // namespace

namespace HomeCopy {

// Sorts a due day into the case that dueLine, dueClause and goalSummary each put into words. An
// invalid day on either side gives the default state, none, and those texts then leave the due
// part out.
DueState dueState(const QString &due, const QString &today)
{
    if (!isValidDay(due) || !isValidDay(today))
        return {};
    const auto n = dayDifference(today, due);
    if (!n)
        return {};
    if (*n == 0)
        return {DueState::Case::today, 0, {}};
    if (*n == 1)
        return {DueState::Case::tomorrow, 0, {}};
    // A plain day is named in no zone; asking for the system's (the default) costs a file
    // check on every call, and the home calls this for every goal row.
    const QString L = ISODates::longDay(due, QTimeZone::utc());
    if (*n < 0)
        return {DueState::Case::wasDue, 0, L};
    // Days run from 2 to 90, as 0 and 1 were handled above. Day 91 is the first in months: 91 /
    // 30.4375 is about 2.99 and rounds to 3. Neither count can be 1, so the callers write "days"
    // and "months" without a singular form.
    if (*n <= 90)
        return {DueState::Case::days, *n, L};
    return {DueState::Case::months, qint64(std::llround(double(*n) / 30.4375)), L};
}

QString dueLine(const QString &due, const QString &helper, const QString &today, bool named)
{
    const DueState state = dueState(due, today);
    QString phrase;
    switch (state.kind) {
    case DueState::Case::wasDue:
        phrase = QStringLiteral("was due ") + state.longDay;
        break;
    case DueState::Case::days:
        phrase = QStringLiteral("by ") + state.longDay + separator + D(state.count) + QStringLiteral(" days to go");
        break;
    case DueState::Case::months:
        phrase = QStringLiteral("by ") + state.longDay + separator + D(state.count) + QStringLiteral(" months to go");
        break;
    case DueState::Case::today:
        phrase = QStringLiteral("by today");
        break;
    case DueState::Case::tomorrow:
        phrase = QStringLiteral("by tomorrow");
        break;
    // The phrase stays empty here, and HelperString::dueLine gets it that way.
    case DueState::Case::none:
        break;
    }
    return HelperString::dueLine(helper, phrase).text(named);
}

QString dueClause(const QString &due, const QString &who, const QString &today, bool withWho)
{
    const DueState state = dueState(due, today);
    QString clause;
    switch (state.kind) {
    case DueState::Case::wasDue:
        clause = QStringLiteral("was due ") + state.longDay;
        break;
    case DueState::Case::days:
        clause = QStringLiteral("due ") + state.longDay + QStringLiteral(", in ") + D(state.count)
            + QStringLiteral(" days");
        break;
    case DueState::Case::months:
        clause = QStringLiteral("due ") + state.longDay + QStringLiteral(", in ") + D(state.count)
            + QStringLiteral(" months");
        break;
    case DueState::Case::today:
        clause = QStringLiteral("due today");
        break;
    case DueState::Case::tomorrow:
        clause = QStringLiteral("due tomorrow");
        break;
    case DueState::Case::none:
        break;
    }
    if (!withWho)
        return clause;
    // Leaves out the comma when there is no due day, so the result is "with Ann" and not "with
    // Ann, ".
    if (clause.isEmpty())
        return QStringLiteral("with ") + who;
    return QStringLiteral("with ") + who + QStringLiteral(", ") + clause;
}

// Builds whole sentences, each with its own full stop, in the order title, helper, status,
// progress and due day. The helper is left out when not wanted or when the name is empty. Unlike
// dueLine, the days and months cases give only the count and not the long day.
QString goalSummary(const HomeGoal &goal, bool withHelper, const QString &today)
{
    QStringList sentences{goal.title + u'.'};
    if (withHelper && !goal.helper.name.isEmpty())
        sentences.append(QStringLiteral("Helper ") + goal.helper.name + u'.');
    sentences.append(goal.status.word() + u'.');
    sentences.append(progressSentence(goal.progress));
    const DueState state = dueState(goal.dueDate, today);
    switch (state.kind) {
    case DueState::Case::wasDue:
        sentences.append(QStringLiteral("Was due ") + state.longDay + u'.');
        break;
    case DueState::Case::days:
        sentences.append(QStringLiteral("Due in ") + D(state.count) + QStringLiteral(" days."));
        break;
    case DueState::Case::months:
        sentences.append(QStringLiteral("Due in ") + D(state.count) + QStringLiteral(" months."));
        break;
    case DueState::Case::today:
        sentences.append(QStringLiteral("Due today."));
        break;
    case DueState::Case::tomorrow:
        sentences.append(QStringLiteral("Due tomorrow."));
        break;
    case DueState::Case::none:
        break;
    }
    return sentences.join(u' ');
}

namespace {
// Gives "logged of target" only when the goal is measured in money and the amounts are present. On
// nullopt, progressLine and progressSentence go on to their step wording.
std::optional<QString> moneyAmounts(const GoalProgress &p)
{
    if (p.measure != u"money" || !p.money)
        return std::nullopt;
    return money(p.money->logged, p.money->currency) + QStringLiteral(" of ")
        + money(p.money->target, p.money->currency);
}
} // namespace

// The order of the checks matters. Amounts come first, so a money goal that is met still shows its
// sums and not "Done". The met and missed states come before the test for segments, so a finished
// goal without segments never reads as a plan on its way.
QString progressLine(const GoalProgress &p, const QString &halfwaySince, bool lastStep)
{
    if (const auto amounts = moneyAmounts(p))
        return p.state == u"missed" ? QStringLiteral("Stopped at ") + *amounts : *amounts;
    if (p.state == u"met")
        return QStringLiteral("Done");
    if (p.state == u"missed")
        return QStringLiteral("Stopped at ") + D(p.done) + QStringLiteral(" of ") + D(p.segments);
    if (p.segments < 1)
        return QStringLiteral("The plan is on its way");
    const bool open = p.state == u"open";
    // An open goal reads "4 of 5 done", since its segments aren't called steps; other states read
    // "3 of 5 steps done".
    QString line = D(p.done) + QStringLiteral(" of ") + D(p.segments)
        + (open ? QStringLiteral(" done") : u' ' + plural(p.segments, "step", "steps") + QStringLiteral(" done"));
    // At most one addition follows, and growth wins over the last step, which wins over halfway:
    // "6 of 8 steps done · plan grew by 2 steps". On an open goal whose steps are all done, the
    // answer is what remains.
    if (p.grew)
        line += QStringLiteral(" · plan grew by ") + D(p.grew->by) + u' ' + plural(p.grew->by, "step", "steps");
    else if (lastStep)
        line += open && p.steps.done == p.steps.total ? QStringLiteral(" · the answer is left")
                                                      : QStringLiteral(" · one step left");
    else if (!halfwaySince.isEmpty())
        line += QStringLiteral(" · halfway");
    return line;
}

QString progressSentence(const GoalProgress &p)
{
    if (const auto amounts = moneyAmounts(p))
        return (p.state == u"missed" ? QStringLiteral("Stopped at ") : QString()) + *amounts + u'.';
    if (p.state == u"met")
        return QStringLiteral("Done.");
    if (p.state == u"missed")
        return QStringLiteral("Stopped at ") + D(p.done) + QStringLiteral(" of ") + D(p.segments) + u'.';
    if (p.state == u"open")
        return D(p.done) + QStringLiteral(" of ") + D(p.segments) + QStringLiteral(" done.");
    // The plain step sentence counts out of total, while progressLine counts out of segments. Open
    // goals returned above, so this check doesn't reach them.
    if (p.total < 1)
        return QStringLiteral("The plan is on its way.");
    return D(p.done) + QStringLiteral(" of ") + D(p.total) + u' ' + plural(p.total, "step", "steps") + u'.';
}

// The who argument matters only while waiting, and stepsLeft only for next and planning, where
// exactly 1 gives "The last step".
QString topLine(const GoalTop &top, const QString &who, qint64 stepsLeft)
{
    switch (top.kind) {
    case GoalTop::Case::approval:
    case GoalTop::Case::late:
    case GoalTop::Case::outcome:
        return QStringLiteral("Needs you");
    case GoalTop::Case::waiting:
        return QStringLiteral("Waiting on ") + who;
    case GoalTop::Case::next:
    case GoalTop::Case::planning:
        return stepsLeft == 1 ? QStringLiteral("The last step") : QStringLiteral("Next step");
    case GoalTop::Case::none:
        return QStringLiteral("Nothing left");
    case GoalTop::Case::missed:
        return QStringLiteral("No, for now");
    }
    return {};
}

QString doneOf(qint64 done, qint64 total)
{
    return QStringLiteral("Done. ") + D(done) + QStringLiteral(" of ") + D(total) + u'.';
}

// Words the progress as it will stand after one more step, so it expects figures from before that
// step is counted. Money goals count their steps here, not their amounts. Taking the larger number
// keeps the total from falling below the done count: 2 of 5 becomes "Done. 3 of 5.", and 5 of 5
// becomes "Done. 6 of 6."
QString doneOfNext(const GoalProgress &p)
{
    if (p.measure == u"money") {
        const qint64 done = p.steps.done + 1;
        return doneOf(done, std::max(done, p.steps.total));
    }
    const qint64 done = p.done + 1;
    return doneOf(done, std::max(done, p.segments));
}

QString nextUpLine(const HomeNextUp &next, const QString &goalTitle)
{
    QString line = QStringLiteral("Next up: ") + next.title + QStringLiteral(", ") + ISODates::longDay(next.day);
    if (!goalTitle.isEmpty())
        line += separator + goalTitle;
    return line;
}

std::optional<QString> nextLine(const QList<CalendarEvent> &events, const ClientClock &clock)
{
    // The clock is read once, so all events are measured against the same moment.
    const QDateTime now = clock.now();
    const CalendarEvent *best = nullptr;
    QDateTime bestStart;
    for (const CalendarEvent &event : events) {
        // A start that is only a day has no time to show, so it is skipped like an all-day event.
        if (event.allDay || ISODates::isDay(event.start))
            continue;
        const auto start = ISODates::parse(event.start);
        if (!start)
            continue;
        const qint64 ahead = now.msecsTo(*start);
        // Keeps starts after now and up to two hours ahead, that limit included. At 9:00 a 9:30
        // start is 1,800,000 ms ahead and stays, while an 11:30 start is 9,000,000 ms ahead and is
        // dropped. An event starting this instant is dropped too.
        if (ahead <= 0 || ahead > 7200 * 1000)
            continue;
        // The list needn't be sorted. With equal starts the first in the list stays, as only an
        // earlier one replaces it. The pointer refers into events, which isn't changed here.
        if (!best || *start < bestStart) {
            best = &event;
            bestStart = *start;
        }
    }
    if (!best)
        return std::nullopt;
    return QStringLiteral("Next: ") + best->summary + QStringLiteral(" at ") + clock.timeText(bestStart);
}

std::optional<QString> lastWeekLine(const std::optional<HomeLastWeek> &lastWeek, const QString &today)
{
    // Nothing is shown for a week that is absent, not marked good or without steps, so the wording
    // below starts from at least one step.
    if (!lastWeek || !lastWeek->good || lastWeek->steps < 1)
        return std::nullopt;
    const HomeLastWeek &w = *lastWeek;
    QString line = QStringLiteral("Last week: ")
        + (w.steps == 1 ? QStringLiteral("1 step") : D(w.steps) + QStringLiteral(" steps")) + QStringLiteral(" done ")
        + (w.goals == 1 ? QStringLiteral("on one goal.")
                        : QStringLiteral("across ") + D(w.goals) + QStringLiteral(" goals."));
    const QStringList parts = w.bestSince.split(u'-');
    // Expects a year and a month joined by a hyphen. Any other form, or a month outside 1 to 12,
    // drops only the best-week sentence and keeps the rest of the line.
    if (parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty()) {
        const auto month = strictInteger(parts[1]);
        if (month && *month >= 1 && *month <= 12) {
            line += QStringLiteral(" Your best week since ") + QString::fromLatin1(kMonths[*month - 1]);
            // The year is added only when it differs from today's, so the line ends in "since
            // March." within the same year. An empty today counts as the same year.
            const bool thisYear = today.isEmpty() || (today.size() >= 4 && today.startsWith(parts[0]));
            line += thisYear ? QStringLiteral(".") : u' ' + parts[0] + u'.';
        }
    }
    return line;
}

std::optional<QString> streakLine(const GoalWeeks &weeks)
{
    // Runs of one or two weeks give no line, so the plural "weeks" fits every count shown.
    if (weeks.run < 3)
        return std::nullopt;
    QString line = D(weeks.run) + QStringLiteral(" good weeks in a row");
    if (weeks.record)
        line += QStringLiteral(" · your best run");
    return line;
}

// A missing estimate and one below 1 both give nullopt, which lets stepLine leave the part out.
std::optional<QString> aboutMinutes(std::optional<qint64> estimate)
{
    if (!estimate || *estimate < 1)
        return std::nullopt;
    if (*estimate == 1)
        return QStringLiteral("About 1 minute");
    return QStringLiteral("About ") + D(*estimate) + QStringLiteral(" minutes");
}

QString stepLine(const QString &day, const QString &today, const QString &second, std::optional<qint64> estimate)
{
    QStringList parts{capitalizedFirst(dayLabel(day, today)), second};
    if (const auto minutes = aboutMinutes(estimate))
        parts.append(minutes->toLower() + u'.');
    return parts.join(separator);
}

QString spoken(const QString &line)
{
    QString out = line;
    // The spaced separator must go before the bare dot. In the other order " · " would turn into "
    // , ", with a space before the comma. The arrow below is handled the same way, first with its
    // leading space and then alone.
    out.replace(separator, QStringLiteral(", "));
    out.replace(QChar(0x00B7), u',');
    out.replace(QStringLiteral(" \u203A"), QString());
    out.remove(QChar(0x203A));
    return out;
}

// Gives "yours" when no owner is set, when the owner's first word is the person's first name, or
// when the whole owner text is the helper's name, in either case whatever the capitals. Other
// owners become initials: "Ann Lee" gives "AL" and "Ann" gives "A", where initials() would give
// "AN". An owner made only of spaces gives an empty label.
QString ownerLabel(const std::optional<QString> &who, const QString &firstName, const QString &helperName)
{
    if (!who || who->isEmpty())
        return QStringLiteral("yours");
    const QStringList words = who->split(u' ', Qt::SkipEmptyParts);
    if (!firstName.isEmpty() && !words.isEmpty() && words.first().compare(firstName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("yours");
    if (!helperName.isEmpty() && who->compare(helperName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("yours");
    QString out;
    if (!words.isEmpty())
        out += Graphemes::first(words[0]).toUpper();
    if (words.size() > 1)
        out += Graphemes::first(words[1]).toUpper();
    return out;
}

QString countWord(qint64 n)
{
    static const char *const words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // The range check also guards the array index; 10 and up, and negative numbers, are written in
    // digits.
    if (n >= 0 && n <= 9)
        return QString::fromLatin1(words[n]);
    return D(n);
}

QString countWordCapitalized(qint64 n)
{
    return n >= 0 && n <= 9 ? capitalizedFirst(countWord(n)) : D(n);
}

// Trims spaces and tabs, then turns a known opening into a noun phrase: "Reply to Ann" becomes
// "the reply to Ann". The match is case-sensitive and needs the space after the word, so "Emails
// for Ann" isn't taken for an e-mail. Text without a known opening is put in curly quotes
// unchanged.
QString summaryPhrase(const QString &summary)
{
    qsizetype start = 0;
    qsizetype end = summary.size();
    while (start < end && (summary[start] == u' ' || summary[start] == u'\t'))
        ++start;
    while (end > start && (summary[end - 1] == u' ' || summary[end - 1] == u'\t'))
        --end;
    const QString text = summary.mid(start, end - start);
    struct Prefix
    {
        const char *prefix;
        const char *phrase;
    };
    static const Prefix prefixes[]
        = {{"Email ", "the email to "}, {"Reply to ", "the reply to "}, {"Text ", "the text to "}};
    for (const Prefix &p : prefixes) {
        const QLatin1StringView prefix(p.prefix);
        if (text.startsWith(prefix) && text.size() > prefix.size())
            return QString::fromLatin1(p.phrase) + text.mid(prefix.size());
    }
    return QStringLiteral("\u201C") + text + QStringLiteral("\u201D");
}

} // namespace HomeCopy

// Words after the second are ignored: "Ann Lee Ray" gives "AL", "Mara" gives "MA", and an empty or
// blank name gives an empty mark. Skipping empty parts keeps leading gaps from counting as a word.
QString initials(const QString &name)
{
    static const QRegularExpression gaps(QStringLiteral("[ \\t\\n]+"));
    const QStringList words = name.split(gaps, Qt::SkipEmptyParts);
    QString out;
    if (words.size() >= 2)
        out = Graphemes::first(words[0]) + Graphemes::first(words[1]);
    else if (words.size() == 1)
        out = Graphemes::left(words[0], 2);
    return out.toUpper();
}
