/*
 * Chooses what the assistant says on the home page from the counts and flags in Inputs. The cases
 * are tried from top to bottom and the first that fits returns, so their order is their priority
 * and each later case may rely on the earlier ones having failed. Only the cancelled-draft case
 * calls compose again, to put a prefix on the line that would otherwise be shown.
 */
#include "home/ChiefLine.h"

#include "base/Graphemes.h"
#include "home/HomeCopy.h"

namespace {
QString D(qint64 n)
{
    return QString::number(n);
}
// Capitalized because its callers place the count at the start of a sentence; D gives plain
// digits.
QString W(qint64 n)
{
    return HomeCopy::countWordCapitalized(n);
}
} // namespace

ChiefLine ChiefLine::compose(const Inputs &in)
{
    const QString nameSuffix = in.firstName.isEmpty() ? QString() : QStringLiteral(", ") + in.firstName;
    const QString chief = in.assistantName.isEmpty() ? QStringLiteral("your Zurur iv Adoze") : in.assistantName;

    // 1. The goals just got helpers: this notice hides everything else.
    if (in.firstLaunchCount) {
        const qint64 n = *in.firstLaunchCount;
        const QString body = n == 1 ? QStringLiteral("your goal now has a helper. Tap its face to see how it's going.")
                                    : QStringLiteral("each of your ") + D(n)
                + QStringLiteral(" goals now has a helper. Tap a face to see how it's going.");
        // The body starts in lower case so that it can follow a name and a comma. The first letter
        // is raised afterwards, whether it belongs to the name or to the body.
        const QString text = in.firstName.isEmpty() ? body : in.firstName + QStringLiteral(", ") + body;
        return {Graphemes::capitalizeFirst(text), std::nullopt, QStringLiteral("Got it"), ChiefAction::gotIt};
    }
    // 2. No goal yet.
    if (!in.hasGoals)
        return {QStringLiteral("Hi, I'm ") + chief
                    + QStringLiteral(". Tell me one thing you want done, and I'll give it a helper and a plan."),
                std::nullopt, QStringLiteral("Give ") + chief + QStringLiteral(" a goal"), ChiefAction::giveGoal};
    // 3. Back from an absence.
    if (in.visitAway) {
        const QString welcome = QStringLiteral("Welcome back") + nameSuffix + u'.';
        // Expired things are reported ahead of waiting items: with k at 1 or more, itemCount is
        // not looked at and the line does not mention it.
        const qint64 k = in.visitAway->expired.size();
        if (k >= 2)
            return {welcome + u' ' + W(k)
                        + QStringLiteral(" things expired while you were away. Everything else kept."),
                    std::nullopt, QStringLiteral("See them"), ChiefAction::seeThem};
        if (k == 1)
            return {welcome + QStringLiteral(" One thing expired while you were away: ")
                        + HomeCopy::summaryPhrase(in.visitAway->expired.first().summary)
                        + QStringLiteral(". Everything else kept."),
                    std::nullopt, std::nullopt, std::nullopt};
        if (in.itemCount == 1)
            return {welcome + QStringLiteral(" Nothing was dropped. One thing needs you. Here it is."), std::nullopt,
                    std::nullopt, std::nullopt};
        if (in.itemCount >= 2)
            return {welcome + QStringLiteral(" Nothing was dropped. ") + W(in.itemCount)
                        + QStringLiteral(" things need you. Here's the first."),
                    std::nullopt, std::nullopt, std::nullopt};
        // Reached when nothing expired and no item waits.
        return {welcome + QStringLiteral(" Everything kept. Nothing needs you today."), std::nullopt, std::nullopt,
                std::nullopt};
    }
    // 4. A draft was cancelled: the plain line, prefixed.
    if (in.cancelledThisVisit) {
        // Works on a copy with the cancelled flag cleared, which is what ends the recursion after
        // one step. The launch notice, the absence and the missing goal were already ruled out
        // above, so resetting them only restates that.
        Inputs inner = in;
        inner.cancelledThisVisit = false;
        inner.firstLaunchCount.reset();
        inner.visitAway.reset();
        inner.hasGoals = true;
        // Keeps "Quiet night" from following the prefix. With no items and nothing done, the
        // result is "Draft cancelled. Nothing needs you today. Your helpers are on it."
        inner.quietNight = false;
        ChiefLine line = compose(inner);
        line.text = QStringLiteral("Draft cancelled. ") + line.text;
        return line;
    }
    // 5. Many drafts, by their count alone.
    if (in.draftCount >= 4) {
        // Five emails and two steps read "5 emails wait for your OK, and 2 steps are on your list
        // today." With no steps the clause is left out.
        QString steps;
        if (in.stepCount == 1)
            steps = QStringLiteral(", and 1 step is on your list today");
        else if (in.stepCount != 0)
            steps = QStringLiteral(", and ") + D(in.stepCount) + QStringLiteral(" steps are on your list today");
        return {D(in.draftCount) + (in.allEmail ? QStringLiteral(" emails") : QStringLiteral(" drafts"))
                    + QStringLiteral(" wait for your OK") + steps + u'.',
                std::nullopt, std::nullopt, std::nullopt};
    }
    // 6. Some already done on this visit.
    if (in.itemCount >= 1 && in.doneThisVisit >= 1) {
        // These counts are what remains, not the day's total: with two left after one done, the
        // line speaks of two more.
        if (in.itemCount == 1)
            return {QStringLiteral("One more today. Here's the last."), std::nullopt, std::nullopt, std::nullopt};
        return {W(in.itemCount) + QStringLiteral(" more today. Here's the next."), std::nullopt, std::nullopt,
                std::nullopt};
    }
    // 7. A fresh start.
    if (in.itemCount == 1)
        return {QStringLiteral("One thing needs you. Then you're free."), std::nullopt, std::nullopt, std::nullopt};
    if (in.itemCount >= 2)
        return {W(in.itemCount) + QStringLiteral(" things today. Here's the first."), std::nullopt, std::nullopt,
                std::nullopt};
    // 8. Nothing needs the person.
    if (in.doneThisVisit >= 1)
        return {QStringLiteral("All clear") + nameSuffix + QStringLiteral(". Enjoy your day."), in.nextUpLine,
                std::nullopt, std::nullopt};
    // From here on there are no items and nothing was done on this visit, so only quietNight
    // decides the wording.
    if (!in.quietNight)
        return {QStringLiteral("Nothing needs you today. Your helpers are on it."), std::nullopt, std::nullopt,
                std::nullopt};
    std::optional<QString> second;
    // A count of 1 gives the singular sentence and 3 gives "All 3 goals are on track." Without a
    // count there is no second line.
    if (in.onTrackCount)
        second = *in.onTrackCount == 1
            ? QStringLiteral("Your goal is on track.")
            : QStringLiteral("All ") + D(*in.onTrackCount) + QStringLiteral(" goals are on track.");
    return {QStringLiteral("Quiet night. Nothing needs you today."), second, std::nullopt, std::nullopt};
}
