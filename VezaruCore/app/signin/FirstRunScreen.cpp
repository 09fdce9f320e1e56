/*
 * Turns one first-run step into the texts and numbers a view shows, without changing anything.
 * Each getter first checks the step's kind through `is`, which is also false when there is no
 * step, and only then reads m_step. That order matters because the step's `text` is shared: it is
 * the name on Welcome and the failure message on Failed. The object holds a const copy of the
 * step, so a new step needs a new object.
 */
#include "app/signin/FirstRunScreen.h"

#include "session/FirstRun.h"
#include "session/SeatStage.h"
#include "session/SeatStarter.h"

#include <algorithm>

using Kind = FirstRunStage::Kind;

QString FirstRunScreen::welcomeName() const
{
    return is(Kind::Welcome) ? m_step->text : QString();
}

QString FirstRunScreen::welcomeTitle() const
{
    // Checked here as well, because welcomeName is empty on other steps too and would otherwise
    // bring up the general welcome there.
    if (!is(Kind::Welcome))
        return {};
    // Only an empty name falls back; blanks count as a name.
    const QString name = welcomeName();
    return name.isEmpty() ? QStringLiteral("Welcome to Vezaru") : QStringLiteral("Welcome, ") + name;
}

QString FirstRunScreen::stageFailure() const
{
    return is(Kind::Failed) ? m_step->text : QString();
}

QString FirstRunScreen::seatStatus() const
{
    return is(Kind::SettingUp) ? m_step->status.value_or(QString()) : QString();
}

QString FirstRunScreen::seatStage() const
{
    return is(Kind::SettingUp) ? m_step->stage.value_or(QString()) : QString();
}

int FirstRunScreen::etaSeconds() const
{
    // -1 stands both for another step and for a setup without an estimate. A real 0 stays 0.
    return is(Kind::SettingUp) ? int(m_step->etaSeconds.value_or(-1)) : -1;
}

QString FirstRunScreen::setupLine(int tick) const
{
    // The reply stays unset on other steps and while no status has arrived; SeatStage::line then
    // has only the tick to go by.
    std::optional<SeatStatusReply> reply;
    if (is(Kind::SettingUp) && m_step->status) {
        reply = SeatStatusReply{};
        reply->status = seatStatusOrProvisioning(*m_step->status);
        reply->stage = m_step->stage.value_or(QString());
        // Passed on as an optional, so an unknown estimate stays unknown and does not become the
        // -1 of etaSeconds().
        reply->etaSeconds = m_step->etaSeconds;
    }
    return SeatStage::line(reply, tick);
}

int FirstRunScreen::introIndex() const
{
    // Other steps give 0, which is why introCard falls back to the first card.
    return is(Kind::Intro) ? m_step->intro : 0;
}

int FirstRunScreen::introCount()
{
    return int(FirstRun::cards().size());
}

FirstRun::Card FirstRunScreen::introCard() const
{
    const QList<FirstRun::Card> &cards = FirstRun::cards();
    // Has to come before the clamp: with no cards the upper bound would be -1, below the lower
    // bound of 0, which std::clamp does not allow.
    if (cards.isEmpty())
        return {};
    // An index out of range shows the nearest card: with three cards, 5 gives the last and -1 the
    // first.
    return cards.at(std::clamp(introIndex(), 0, int(cards.size()) - 1));
}

QString FirstRunScreen::stopTitle() const
{
    if (is(Kind::Failed))
        return QStringLiteral("That did not quite work");
    if (is(Kind::NotInvited))
        return QStringLiteral("Almost there");
    if (is(Kind::Waitlist))
        return QStringLiteral("You are on your way in");
    return {};
}

QString FirstRunScreen::stopBody() const
{
    // Only a failure brings its own text with the step; the other two stops use fixed sentences
    // from SeatStarter.
    if (is(Kind::Failed))
        return stageFailure();
    if (is(Kind::NotInvited))
        return SeatStarter::notInvitedText();
    if (is(Kind::Waitlist))
        return SeatStarter::waitlistText();
    return {};
}

QString FirstRunScreen::stopAction() const
{
    // Failed and Waitlist share their two button labels here and in stopLeave, while NotInvited
    // has its own pair. A new stopping kind needs a branch in each of these methods, or its text
    // stays empty.
    if (is(Kind::Failed) || is(Kind::Waitlist))
        return QStringLiteral("Try again");
    if (is(Kind::NotInvited))
        return QStringLiteral("I was invited, check again");
    return {};
}

QString FirstRunScreen::stopLeave() const
{
    if (is(Kind::Failed) || is(Kind::Waitlist))
        return QStringLiteral("Use a different account");
    if (is(Kind::NotInvited))
        return QStringLiteral("Try a different email");
    return {};
}

QString FirstRunScreen::stopLeaveHint() const
{
    return is(Kind::NotInvited) ? QStringLiteral("Signs you out so you can sign in with another email") : QString();
}
