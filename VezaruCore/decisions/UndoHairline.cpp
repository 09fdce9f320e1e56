/*
 * Builds the short texts shown for a decision from the draft's kind and the action. Three
 * predicates sort the kind, and verb() turns that into the word that line() and countdown()
 * extend; undoneLine() and failedLine() cover a decision taken back or not gone through. The
 * functions keep no state between calls, and a kind that none of the predicates knows gets general
 * wording.
 */
#include "decisions/UndoHairline.h"

namespace {
bool isSendingKind(const QString &kind)
{
    // Matching is exact and case-sensitive. Both mail kinds are in this list too, which matters
    // for the order of tests in failedLine().
    static const QStringList kinds = {QStringLiteral("reply"),   QStringLiteral("email"), QStringLiteral("text"),
                                      QStringLiteral("message"), QStringLiteral("gift"),  QStringLiteral("social")};
    return kinds.contains(kind);
}

bool isMailKind(const QString &kind)
{
    return kind == QLatin1String("reply") || kind == QLatin1String("email");
}

bool isCalendar(const QString &kind)
{
    return kind == QLatin1String("calendar");
}
} // namespace

namespace UndoHairline {

// The hairline spells it "Cancelling"; the undo bar's countdown says "Canceling".
QString verb(const QString &kind, DecisionAction action)
{
    // The action is tested before the kind, so a cancelled reply never reads as being sent.
    if (action == DecisionAction::Cancel)
        return QStringLiteral("Cancelling");
    if (isSendingKind(kind))
        return QStringLiteral("Sending");
    if (isCalendar(kind))
        return QStringLiteral("Adding");
    return QStringLiteral("Applying");
}

QString line(const QString &kind, DecisionAction action, const QString &recipient)
{
    const QString word = verb(kind, action);
    if (action == DecisionAction::Cancel)
        return word;
    // Without a recipient a sending kind falls through to the bare word, "Sending", instead of
    // ending in a dangling "to".
    if (isSendingKind(kind) && !recipient.isEmpty())
        return word + QStringLiteral(" to ") + recipient;
    if (isCalendar(kind))
        return word + QStringLiteral(" to your calendar");
    return word;
}

QString countdown(int seconds, const QString &kind, DecisionAction action)
{
    // A negative count shows as 0: -2 for an approved calendar draft gives "Adding in 0".
    return verb(kind, action) + QStringLiteral(" in ") + QString::number(std::max(seconds, 0));
}

QString undoneLine(const QString &kind, DecisionAction action)
{
    if (action == DecisionAction::Cancel)
        return QStringLiteral("Not cancelled. The draft is here.");
    if (isSendingKind(kind))
        return QStringLiteral("Not sent. The draft is here.");
    if (isCalendar(kind))
        return QStringLiteral("Not added. The draft is here.");
    return QStringLiteral("Nothing changed. The draft is here.");
}

QString failedLine(const QString &kind)
{
    // Mail has to come first: isSendingKind() also accepts it and would give the more general
    // text.
    if (isMailKind(kind))
        return QStringLiteral("Not sent. Nothing left your email. Try again.");
    if (isSendingKind(kind))
        return QStringLiteral("Not sent. Nothing went out. Try again.");
    if (isCalendar(kind))
        return QStringLiteral("Not added. Your calendar is as it was. Try again.");
    return QStringLiteral("That did not go through. Nothing changed. Try again.");
}

} // namespace UndoHairline
