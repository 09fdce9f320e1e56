#pragma once
#include "goals/GoalTask.h"

#include <QList>
#include <QString>

// A plan's steps as a read-only list under month headings, undated steps
// last under "No day yet". Pure.
namespace PlanSections {

struct Row
{
    QString id;
    QString title;
    QString when; // "Done", "Dropped", "Moved", "Not needed", a short date, or empty
    QString who; // "yours" or initials
    bool operator==(const Row &) const = default;
};

struct Section
{
    QString title;
    QList<Row> rows;
    bool operator==(const Section &) const = default;
};

inline const QString noDayTitle = QStringLiteral("No day yet");

QList<Section> sections(const QList<GoalTask> &steps, const QString &first, const QString &full);
// "3 of 6 steps done. Months and weeks, in order."
QString summary(const QList<GoalTask> &steps);
QString who(const GoalTask &step, const QString &first, const QString &full);
// "yyyy-MM" to the month's English name; any other key unchanged.
QString monthTitle(const QString &key);

} // namespace PlanSections
