/*
 * Words the outcome of making a group: one sentence fitted to none, one or several invited people,
 * then any invitations that failed.
 */
#include "groups/CreatedGroup.h"

#include <QStringList>

QString CreatedGroup::summary() const
{
    QString text;
    if (invited.isEmpty())
        text = QStringLiteral("Your group is ready.");
    else if (invited.size() == 1)
        text = QStringLiteral("Your group is ready and one person was invited.");
    else
        text = QStringLiteral("Your group is ready and ") + QString::number(invited.size())
            + QStringLiteral(" people were invited.");
    // Problems are joined by semicolons, as in "These did not go: Ann (no address); Bob (no
    // address)."
    if (!problems.isEmpty()) {
        QStringList parts;
        for (const Problem &problem : problems)
            parts.append(problem.email + QStringLiteral(" (") + problem.why + QLatin1Char(')'));
        text += QStringLiteral(" These did not go: ") + parts.join(QStringLiteral("; "))
            + QStringLiteral(". You can invite them again from the group page.");
    }
    return text;
}
