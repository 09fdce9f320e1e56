/*
 * Composes the sentences shown when a goal's outcome is asked, suggested or recorded. The
 * functions keep no state and return finished text, with titles and names inserted as they are
 * given. question builds on doneWhen for its criterion, and amountLine leaves currency formatting
 * to HomeCopy::money.
 */
#include "home/OutcomeCopy.h"

#include "base/Blanks.h"
#include "home/HomeCopy.h"

namespace OutcomeCopy {

QString question(const QString &title, const QString &criterion)
{
    // doneWhen ends its text with a full stop, so the title can open the next sentence: "Done
    // when: Visa stamped. Trip moves to your Wins shelf".
    return QStringLiteral("Did it happen? ") + doneWhen(criterion) + u' ' + title
        + QStringLiteral(" moves to your Wins shelf as a plaque. Nothing is deleted.");
}

QString confirmNo(const QString &title)
{
    return QStringLiteral("Mark ") + title
        + QStringLiteral(" as no, for now? The ring stops where it is and the open steps leave your list. You can ask "
                         "again any time.");
}

QString markedNo(const QString &title)
{
    return title + QStringLiteral(": no, for now.");
}

QString reopened(const QString &title)
{
    return title + QStringLiteral(" is open again. Its steps are back on your list.");
}

QString doneWhen(const QString &text)
{
    QString criterion = Blanks::trim(text);
    // Trimming comes first, so a full stop followed by spaces is still found and not doubled.
    if (!criterion.endsWith(u'.'))
        criterion += u'.';
    return QStringLiteral("Done when: ") + criterion;
}

QString suggestionLine(const QString &state, const QString &why, const QString &name, bool useName)
{
    QString line = useName && !name.isEmpty() ? name : QStringLiteral("This goal's helper");
    // Only "met" reads as yes; any other state gets the no wording.
    line += state == u"met" ? QStringLiteral(" thinks the answer is yes.")
                            : QStringLiteral(" thinks the answer is no, for now.");
    const QString reason = Blanks::trim(why);
    if (!reason.isEmpty())
        line += u' ' + reason;
    return line;
}

QString amountLine(const GoalProgress &progress)
{
    if (!progress.money)
        return QStringLiteral("The amount is in.");
    // With 300 logged of 1200 in USD this gives "The amount is in: $300 of $1,200."
    const GoalProgress::Money &m = *progress.money;
    return QStringLiteral("The amount is in: ") + HomeCopy::money(m.logged, m.currency) + QStringLiteral(" of ")
        + HomeCopy::money(m.target, m.currency) + u'.';
}

} // namespace OutcomeCopy
