#include "HomeGlance.h"

QString HomeGlance::goalTitle(const QString &goalId) const
{
    for (const Goal &goal : goals) {
        if (goal.id == goalId)
            return goal.title;
    }
    return {};
}

QString HomeGlance::helperName(const QString &goalId) const
{
    for (const Goal &goal : goals) {
        if (goal.id == goalId)
            return goal.helperName;
    }
    return {};
}
