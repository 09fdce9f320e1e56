#pragma once
#include <QString>

// Sentences of the goal settings sheet.
namespace GoalSettingsCopy {
inline const QString title = QStringLiteral("Goal settings");
inline const QString namesRule = QStringLiteral("Names change here, with a tap. Never by chat.");
inline const QString pickAnother = QStringLiteral("Pick another");
// "an AI helper for " + the goal's title.
QString helperFor(const QString &goal);
} // namespace GoalSettingsCopy

// Sentences of the sheet that adds a step to a goal's plan.
namespace AddStepCopy {
QString yourGoal(const QString &goal);
QString addedTo(const QString &goal);
QString backTo(const QString &goal);
QString onlyYou(const QString &helper, bool facesOn);
// "No day", "Today", or "Fri, Mar 7" (never a year, no word for tomorrow).
QString dayText(const QString &day, const QString &today);
QString yours(const QString &day, const QString &today);
} // namespace AddStepCopy
