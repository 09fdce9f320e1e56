/*
 * Arranges closed goals into yearly shelves and a paused list, and words the texts around them:
 * counts, plaque labels, questions, toasts and the Wins row. Days stay strings: they are compared
 * as text for sorting and ranges, and readDay splits them only where a sentence needs month and
 * day. A goal's `why` and `at` decide where it appears.
 */
#include "home/WinsShelf.h"

#include "base/Graphemes.h"
#include "base/ISODates.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace WinsShelf {

namespace {

const QString kDot = QStringLiteral(" \u00b7 ");

struct DayParts
{
    QString year;
    int month = 0;
    int day = 0;
};

// The year stays text while month and day become numbers, which drops leading zeros: "2026-03-05"
// gives "2026", 3 and 5. None tells the callers to show the text as it came.
std::optional<DayParts> readDay(const QString &text)
{
    if (!ISODates::isDay(text))
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return std::nullopt;
    bool monthOk = false;
    bool dayOk = false;
    const int month = parts.at(1).toInt(&monthOk);
    const int day = parts.at(2).toInt(&dayOk);
    if (!monthOk || !dayOk || month < 1 || month > 12)
        return std::nullopt;
    return DayParts{parts.at(0), month, day};
}

// The day must be readable because its first four characters choose the shelf.
bool isFinished(const ClosedGoal &goal)
{
    return goal.why == u"done" && ISODates::isDay(goal.at);
}

} // namespace

QString monthName(int month)
{
    static const QStringList names{
        QStringLiteral("January"),   QStringLiteral("February"), QStringLiteral("March"),    QStringLiteral("April"),
        QStringLiteral("May"),       QStringLiteral("June"),     QStringLiteral("July"),     QStringLiteral("August"),
        QStringLiteral("September"), QStringLiteral("October"),  QStringLiteral("November"), QStringLiteral("December"),
    };
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

// Adds a plain "s" for every number but 1, zero included, so `word` must be one with a regular
// plural.
QString counted(qint64 n, const QString &word)
{
    if (n == 1)
        return QStringLiteral("1 ") + word;
    return QString::number(n) + QLatin1Char(' ') + word + QLatin1Char('s');
}

QList<Shelf> shelves(const QList<ClosedGoal> &closed)
{
    QList<ClosedGoal> kept;
    for (const ClosedGoal &goal : closed)
        if (isFinished(goal))
            kept.append(goal);
    QStringList years;
    // Goals come in any order, so a year may turn up again later; it is listed once.
    for (const ClosedGoal &goal : std::as_const(kept))
        if (!years.contains(goal.at.left(4)))
            years.append(goal.at.left(4));
    std::sort(years.begin(), years.end(), std::greater<QString>());

    QList<Shelf> out;
    for (const QString &year : std::as_const(years)) {
        QList<ClosedGoal> plaques;
        for (const ClosedGoal &goal : std::as_const(kept))
            if (goal.at.startsWith(year))
                plaques.append(goal);
        // Within a year the oldest plaque comes first, unlike the years themselves. The id settles
        // equal days, so the order does not depend on how the goals arrived.
        std::stable_sort(plaques.begin(), plaques.end(), [](const ClosedGoal &a, const ClosedGoal &b) {
            return a.at != b.at ? a.at < b.at : a.id < b.id;
        });
        out.append(Shelf{year, plaques});
    }
    return out;
}

// Keeps the incoming order and does not look at the day, so a paused goal with an unreadable date
// is still listed.
QList<ClosedGoal> paused(const QList<ClosedGoal> &closed)
{
    QList<ClosedGoal> out;
    for (const ClosedGoal &goal : closed)
        if (goal.why == u"paused")
            out.append(goal);
    return out;
}

QString plaqueCount(const Shelf &shelf)
{
    return shelf.year + kDot + counted(shelf.plaques.size(), QStringLiteral("plaque"));
}

QString stepCount(const ClosedGoal &goal)
{
    return counted(goal.steps, QStringLiteral("step")) + kDot + counted(goal.days, QStringLiteral("day"));
}

QString monthDay(const QString &day)
{
    const auto parts = readDay(day);
    if (!parts)
        return day;
    return monthName(parts->month) + QLatin1Char(' ') + QString::number(parts->day);
}

QString dayText(const QString &day)
{
    // Checked here although monthDay checks again: without it, text that is not a day would reach
    // the line that adds a year.
    const auto parts = readDay(day);
    if (!parts)
        return day;
    return monthDay(day) + QStringLiteral(", ") + parts->year;
}

std::optional<QString> withLine(const ClosedGoal &goal, bool withHelper)
{
    if (!withHelper || goal.helper.name.isEmpty())
        return std::nullopt;
    return QStringLiteral("with ") + goal.helper.name;
}

// Reads as one spoken-style line, for example "Run a race, March 5, 2026, with Luz. 4 steps, 63
// days." with the engraving after it when there is one.
QString plaqueLabel(const ClosedGoal &goal, bool withHelper)
{
    QString out = goal.title + QStringLiteral(", ") + dayText(goal.at);
    if (const auto with = withLine(goal, withHelper))
        out += QStringLiteral(", ") + *with;
    out += QStringLiteral(". ") + counted(goal.steps, QStringLiteral("step")) + QStringLiteral(", ")
        + counted(goal.days, QStringLiteral("day")) + QLatin1Char('.');
    if (!goal.engraving.isEmpty())
        out += QLatin1Char(' ') + goal.engraving;
    return out;
}

QString pausedSince(const ClosedGoal &goal)
{
    QString day = ISODates::shortDay(goal.at, QTimeZone::utc());
    // Keeps only what follows the first comma, so a text such as "Thu, Mar 5" becomes "Mar 5".
    // Text without a comma is used whole.
    const qsizetype comma = day.indexOf(QLatin1Char(','));
    if (comma >= 0)
        day = day.mid(comma + 1);
    return QStringLiteral("Paused since ") + day.trimmed();
}

} // namespace WinsShelf

namespace GoalCloseCopy {

QString finishLabel(const QString &title)
{
    return QStringLiteral("Finish ") + title;
}

QString finishQuestion(const QString &title)
{
    return QStringLiteral("Finish ") + title
        + QStringLiteral("? It moves to your Wins shelf as a plaque. Nothing is deleted.");
}

QString pauseQuestion(const QString &title)
{
    return QStringLiteral("Pause ") + title
        + QStringLiteral("? Its steps leave your list and your morning message until you resume. It waits on Wins.");
}

QString pausedToast(const QString &title)
{
    return QStringLiteral("Paused. ") + title + QStringLiteral(" waits on Wins.");
}

QString doneTitle(const QString &title)
{
    return title + QStringLiteral(" is done!");
}

QString wellRun(const QString &helper)
{
    return helper.isEmpty() ? QStringLiteral("Well run.") : QStringLiteral("Well run, ") + helper + QLatin1Char('.');
}

QString atGoalLimit(qint64 cap)
{
    return QStringLiteral("You have %1 goals. Finish or pause one to resume this one.").arg(cap);
}

QString plaqueLine(qint64 steps, const QString &day)
{
    const QString count = steps == 1 ? QStringLiteral("1 step") : QString::number(steps) + QStringLiteral(" steps");
    // An ordinary line fits: "4 steps, finished March 5." has 26 characters. The cut matters when
    // `day` is not a day, since monthDay then returns it unchanged at any length. The limit equals
    // the one in cleanEngraving.
    return Graphemes::left(count + QStringLiteral(", finished ") + WinsShelf::monthDay(day) + QLatin1Char('.'), 40);
}

QString onThePlaque(const QString &engraving)
{
    return QStringLiteral("On the plaque: ") + engraving;
}

QString resumedToast(const QString &helper, bool known)
{
    // The helper is named only when it is both known and not empty; otherwise the general sentence
    // stands in.
    if (known && !helper.isEmpty())
        return QStringLiteral("Back on Home. ") + helper + QStringLiteral(" picks up where you left off.");
    return QStringLiteral("Back on Home. Its helper picks up where you left off.");
}

std::optional<QString> cleanEngraving(const QString &text)
{
    // Matches en and em dashes with the space around them, not the plain hyphen. The Unicode
    // option lets \s take no-break spaces too. A line break beside a dash is also swallowed, so it
    // does not reject the text.
    static const QRegularExpression dash(QStringLiteral("\\s*[\u2013\u2014]\\s*"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    out.replace(dash, QStringLiteral(", "));
    out = out.trimmed();
    // Measured after the replacement, because ", " can be longer than the dash it replaces: three
    // characters with a bare dash in the middle become four.
    if (out.isEmpty() || Graphemes::count(out) > 40)
        return std::nullopt;
    static const QString breaks = QStringLiteral("\n\v\f\r\u0085\u2028\u2029");
    // Trimming has already removed breaks at either end, so only one inside the text leads to
    // none.
    for (const QChar c : std::as_const(out))
        if (breaks.contains(c))
            return std::nullopt;
    return out;
}

bool celebrates(const QString &kind)
{
    return kind != u"money" && kind != u"health";
}

} // namespace GoalCloseCopy

std::optional<WinsRowText> WinsRowText::make(qint64 done, qint64 paused, const QList<ClosedGoal> &closed,
                                             const QString &today)
{
    // The counts alone decide whether there is a row; `closed` only supplies the latest goal.
    if (done < 1 && paused < 1)
        return std::nullopt;
    // The window is today and the six days before it, both ends included: for 2026-03-10 it starts
    // at 2026-03-04.
    const QString from = ISODates::day(today, -6);
    const ClosedGoal *latest = nullptr;
    for (const ClosedGoal &goal : closed) {
        if (goal.why != u"done" || !ISODates::isDay(goal.at) || goal.at < from || goal.at > today)
            continue;
        // Strictly later, so of several goals finished on the same day the first listed wins.
        if (!latest || goal.at > latest->at)
            latest = &goal;
    }
    if (latest)
        return WinsRowText{QStringLiteral("Latest: ") + latest->title + QStringLiteral(", ")
                               + WinsShelf::monthDay(latest->at),
                           latest->id};
    QStringList parts;
    if (done > 0)
        parts.append(QString::number(done) + QStringLiteral(" done"));
    if (paused > 0)
        parts.append(QString::number(paused) + QStringLiteral(" paused"));
    // No goal finished within the window, so the row gives totals such as "3 done · 1 paused" and
    // carries no goal id. The check at the top ensures at least one part.
    return WinsRowText{parts.join(QStringLiteral(" \u00b7 ")), std::nullopt};
}
