/*
 * Builds the guard card's sentences from budget figures and block codes. Amounts in the budget
 * sentences and the raise text go through money(), so they round and print alike.
 */
#include "goals/GuardCopy.h"

#include <cmath>

namespace GuardCopy {

QString money(double dollars)
{
    // NaN and infinity print as $0.00.
    if (!std::isfinite(dollars))
        dollars = 0;
    // For example, 0.125 becomes 12.5 cents, rounds to 13 and prints as $0.13.
    const double cents = std::round(dollars * 100); // halves away from zero
    return QString::asprintf("$%.2f", cents / 100);
}

QString budgetLine(const GuardBudget &budget)
{
    // The paused sentence wins over the weekly one. "(the default)" is added only to the weekly
    // one, when `owner` is false.
    if (budget.paused)
        return QStringLiteral("Paused for budget until ") + budget.resumes + QStringLiteral(". This goal used ")
            + money(budget.spent) + QStringLiteral(" of its ") + money(budget.cap) + QStringLiteral(" this week.");
    return QStringLiteral("This week: ") + money(budget.spent) + QStringLiteral(" of ") + money(budget.cap)
        + (budget.owner ? QStringLiteral(".") : QStringLiteral(" (the default)."));
}

QString raiseTo(qint64 dollars)
{
    return QStringLiteral("Raise the weekly budget to ") + money(double(dollars));
}

QString blockedReason(const QString &code)
{
    if (code == u"target")
        return QStringLiteral("That goal is not open.");
    if (code == u"step")
        return QStringLiteral("That step is no longer open.");
    if (code == u"loop")
        return QStringLiteral("This failed three times, so it is blocked.");
    if (code == u"depth")
        return QStringLiteral("This step was already handed on twice.");
    if (code == u"children")
        return QStringLiteral("This goal has handed on 12 steps already.");
    return {};
}

} // namespace GuardCopy
