/*
 * Turns a plan's steps into month sections of display rows, and counts progress in one sentence.
 * sections sorts indexes instead of copying steps, groups dated steps by the first seven
 * characters of their day, and closes with the undated ones; rowOf fills each row through whenOf
 * and who. No state is kept between calls.
 */
#include "home/PlanSections.h"

#include "base/Graphemes.h"
#include "base/ISODates.h"
#include "goals/Milestones.h"
#include "home/WinsShelf.h"

#include <algorithm>

namespace PlanSections {

namespace {

// A closed status wins over the day, so a done step with a date reads "Done" and shows its date
// only through the month heading it stands under.
QString whenOf(const GoalTask &step)
{
    if (step.status == u"done")
        return QStringLiteral("Done");
    if (step.status == u"dropped")
        return QStringLiteral("Dropped");
    if (step.status == u"moved")
        return QStringLiteral("Moved");
    if (step.status == u"not_needed")
        return QStringLiteral("Not needed");
    return ISODates::isDay(step.day) ? ISODates::shortDay(step.day, QTimeZone::utc()) : QString();
}

Row rowOf(const GoalTask &step, const QString &first, const QString &full)
{
    return Row{step.id, step.title, whenOf(step), who(step, first, full)};
}

} // namespace

QList<Section> sections(const QList<GoalTask> &steps, const QString &first, const QString &full)
{
    QList<qsizetype> dated;
    QList<qsizetype> undated;
    for (qsizetype i = 0; i < steps.size(); ++i)
        (ISODates::isDay(steps.at(i).day) ? dated : undated).append(i);
    // Day strings start with the year, so text order is calendar order. The stable sort keeps plan
    // order for steps on the same day.
    std::stable_sort(dated.begin(), dated.end(),
                     [&steps](qsizetype a, qsizetype b) { return steps.at(a).day < steps.at(b).day; });

    QList<Section> out;
    QString key;
    QList<Row> rows;
    for (const qsizetype i : std::as_const(dated)) {
        const QString month = steps.at(i).day.left(7);
        // Sorted days keep a month's rows together, so a new key closes the section. With
        // 2026-03-30 and then 2026-04-02, the second step closes "March". The emptiness check
        // skips the first step, when no section is open yet.
        if (month != key && !rows.isEmpty()) {
            out.append(Section{monthTitle(key), rows});
            rows.clear();
        }
        key = month;
        rows.append(rowOf(steps.at(i), first, full));
    }
    // The loop closes a month only when another begins, so the last one is added here.
    if (!rows.isEmpty())
        out.append(Section{monthTitle(key), rows});
    if (!undated.isEmpty()) {
        QList<Row> loose;
        for (const qsizetype i : std::as_const(undated))
            loose.append(rowOf(steps.at(i), first, full));
        out.append(Section{noDayTitle, loose});
    }
    return out;
}

QString summary(const QList<GoalTask> &steps)
{
    const QList<GoalTask> counted = Milestones::countedSteps(steps);
    const qsizetype done
        = std::count_if(counted.cbegin(), counted.cend(), [](const GoalTask &t) { return t.status == u"done"; });
    const qsizetype n = counted.size();
    return QStringLiteral("%1 of %2 %3 done. Months and weeks, in order.")
        .arg(done)
        .arg(n)
        .arg(n == 1 ? QStringLiteral("step") : QStringLiteral("steps"));
}

QString who(const GoalTask &step, const QString &first, const QString &full)
{
    if (!step.assignee || step.assignee->name.isEmpty())
        return QStringLiteral("yours");
    const QString &name = step.assignee->name;
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty() && words.first().toLower() == first.toLower())
        return QStringLiteral("yours");
    if (!full.isEmpty() && name.toLower() == full.toLower())
        return QStringLiteral("yours");
    // One letter from each of the first two words: "luz maria perez" gives "LM".
    QString initials;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        initials += Graphemes::first(words.at(i));
    return initials.toUpper();
}

QString monthTitle(const QString &key)
{
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return key;
    bool ok = false;
    const int month = parts.at(1).toInt(&ok);
    if (!ok || month < 1 || month > 12)
        return key;
    return WinsShelf::monthName(month);
}

} // namespace PlanSections
