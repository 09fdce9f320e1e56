/*
 * Carries one new goal from typed words through creation and the meeting with its helper to kept
 * or discarded, and builds the sentences shown on the way. It sends nothing itself: a caller
 * brackets the create request with start() and apply(), and the keep request with keep() and
 * kept(), while drew() takes a redraw reply without a stage of its own. Each transition checks the
 * stage first, so a late or repeated call leaves the state as it was. The text functions are
 * static and read no flow state.
 */
#include "goals/NewGoalFlow.h"

#include "base/Blanks.h"
#include "base/Graphemes.h"

bool NewGoalFlow::start()
{
    if (stage != Stage::compose)
        return false;
    stage = Stage::starting;
    // A failed create comes back to compose with its sentence still set, so a retry has to clear
    // it.
    error.reset();
    return true;
}

std::optional<QString> NewGoalFlow::apply(const NewGoalOutcome &outcome)
{
    if (stage == Stage::discarded) {
        // Created after the person left: hand it back to be thrown away.
        if (outcome.kind() == NewGoalOutcome::Kind::started && outcome.meet())
            return outcome.meet()->goalId;
        return std::nullopt;
    }
    // A reply outside starting must not replace a goal that is already on show.
    if (stage != Stage::starting)
        return std::nullopt;
    if (outcome.kind() == NewGoalOutcome::Kind::started && outcome.meet()) {
        meet = outcome.meet();
        stage = Stage::meet;
        // The helper that came with the goal is the first draw, so hasRedrawn() turns true at 2.
        draws = 1;
        error.reset();
    } else {
        stage = Stage::compose;
        error = outcome.message();
    }
    return std::nullopt;
}

void NewGoalFlow::drew(const std::optional<MeetAnother> &another)
{
    if (stage != Stage::meet || !meet)
        return;
    // A failed draw leaves the stage and the helper alone, so the person can still keep this one
    // or try again.
    if (!another) {
        error = drawFailed;
        return;
    }
    error.reset();
    // Running out is not a draw: the shown helper stays and the count does not move. The flag also
    // outlasts a failed keep, so canTryAnother() stays false back in meet.
    if (another->exhausted) {
        exhausted = true;
        return;
    }
    meet->helper = another->helper;
    ++draws;
}

bool NewGoalFlow::keep()
{
    if (stage != Stage::meet)
        return false;
    stage = Stage::keeping;
    error.reset();
    return true;
}

void NewGoalFlow::kept(const std::optional<QString> &failure)
{
    if (stage != Stage::keeping)
        return;
    if (failure) {
        // Back to the same helper, from where keep() can be called again.
        stage = Stage::meet;
        error = failure;
    } else {
        stage = Stage::kept;
    }
}

std::optional<QString> NewGoalFlow::discard()
{
    // Only meet gives back an id. In starting the id is not known yet, so apply() returns it when
    // the reply lands. In keeping the stage stays put until kept() settles it; after a failure it
    // is meet again, and a second discard() returns the id.
    switch (stage) {
    case Stage::compose:
    case Stage::starting:
        stage = Stage::discarded;
        return std::nullopt;
    case Stage::meet:
        stage = Stage::discarded;
        return meet ? std::optional<QString>(meet->goalId) : std::nullopt;
    case Stage::keeping:
    case Stage::kept:
    case Stage::discarded:
        break;
    }
    return std::nullopt;
}

// ---- texts

QString NewGoalFlow::assistantName(const QString &cos)
{
    const QString trimmed = Blanks::trim(cos);
    return trimmed.isEmpty() ? QStringLiteral("your Zurur iv Adoze") : trimmed;
}

QString NewGoalFlow::title(const QString &cos)
{
    return QStringLiteral("Give ") + assistantName(cos) + QStringLiteral(" a new goal");
}

QString NewGoalFlow::hint(const QString &cos)
{
    // The name opens the sentence here, and the fallback name starts in lower case.
    return Graphemes::capitalizeFirst(assistantName(cos))
        + QStringLiteral(" will give it a helper and a plan. You can change anything later.");
}

QString NewGoalFlow::voiceLabel(bool listening)
{
    return listening ? QStringLiteral("Listening. Tap to stop.") : QStringLiteral("Tap to speak");
}

QString NewGoalFlow::startLabel(bool starting)
{
    return starting ? QStringLiteral("Starting...") : QStringLiteral("Start");
}

QString NewGoalFlow::meetTitle(const HelperIdentity &helper, bool facesOn)
{
    // With faces off the helper's name is left out, as in the other texts that take this switch.
    return facesOn ? QStringLiteral("Meet ") + helper.name + QLatin1Char('.')
                   : QStringLiteral("Your new goal is set up.");
}

QString NewGoalFlow::meetBody(const HelperIdentity &helper, const QString &cos, bool facesOn)
{
    if (facesOn)
        return helper.name + QStringLiteral(" runs this goal with you from today. An AI helper who knows what ")
            + assistantName(cos) + QStringLiteral(" knows, and only you see this goal.");
    return QStringLiteral("An AI helper runs it with you. It knows what ") + assistantName(cos)
        + QStringLiteral(" knows, and only you see this goal.");
}

QString NewGoalFlow::setUpLine(const HelperIdentity &helper, const QString &goal, bool facesOn)
{
    const QString head = facesOn ? QStringLiteral("Meet ") + helper.name + QLatin1Char('.')
                                 : QStringLiteral("Your new goal is set up.");
    return head + QStringLiteral(" An AI helper for ") + goal + QLatin1Char('.');
}

QString NewGoalFlow::meetAnnouncement(const HelperIdentity &helper)
{
    return QStringLiteral("Meet ") + helper.name + QLatin1Char('.');
}

QString NewGoalFlow::keepLabel(const HelperIdentity &helper, bool facesOn)
{
    return facesOn ? QStringLiteral("Keep ") + helper.name : QStringLiteral("Keep it");
}

QString NewGoalFlow::exhaustedLine(const HelperIdentity &helper, const QString &cos)
{
    return Graphemes::capitalizeFirst(assistantName(cos)) + QStringLiteral(" has no more names that fit. Keep ") + helper.name
        + QStringLiteral(", or rename later in Goal settings.");
}
