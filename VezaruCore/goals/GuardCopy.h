#pragma once
#include "goals/GoalGuardView.h"

#include <QString>

// The texts of a goal's guard card.
namespace GuardCopy {

inline const QString title = QStringLiteral("Guardrails");
inline const QString pausedForBudget = QStringLiteral("Paused for budget");
inline const QString planStillWorks = QStringLiteral("The plan and its steps still work. Only the helper waits.");
inline const QString handOffQuestion = QStringLiteral("Hand a step to another goal?");

// "$12.50": rounded to cents (halves away from zero), no grouping, no locale.
QString money(double dollars);
// "This week: $3.50 of $10.00 (the default)." or the paused sentence.
QString budgetLine(const GuardBudget &budget);
// "Raise the weekly budget to $20.00".
QString raiseTo(qint64 dollars);
// The sentence for a hand-off's block code; empty for unknown codes.
QString blockedReason(const QString &code);

} // namespace GuardCopy
