/*
 * Reduces the push state to one status and supplies the words and the button for it. derive()
 * tests its inputs in a fixed order and the first match wins, so that order decides what the
 * person sees when several conditions hold. A failure carries its message inside the status, taken
 * from PushProblems::message(); the other kinds get fixed text from text(). action() and
 * actionTitle() must cover the same kinds, or a button would lack its title or its effect.
 */
#include "devices/PushStatus.h"

namespace PushProblems {

QString message(PushProblem problem)
{
    switch (problem) {
    case PushProblem::system:
        return QStringLiteral(
            "This iPhone could not set up notifications just now. It tries again the next time you open Vezaru.");
    case PushProblem::unreachable:
        return QStringLiteral(
            "Could not reach Vezaru to finish turning on notifications. It tries again the next time you open Vezaru.");
    case PushProblem::refused:
        return QStringLiteral(
            "Vezaru could not finish turning on notifications. It tries again the next time you open Vezaru.");
    case PushProblem::signedOut:
        return QStringLiteral("You were signed out. Sign in again to turn on notifications.");
    }
    return {};
}

QString name(PushProblem problem)
{
    switch (problem) {
    case PushProblem::system:
        return QStringLiteral("system");
    case PushProblem::unreachable:
        return QStringLiteral("unreachable");
    case PushProblem::refused:
        return QStringLiteral("refused");
    case PushProblem::signedOut:
        return QStringLiteral("signedOut");
    }
    return {};
}

} // namespace PushProblems

QString PushStatus::text() const
{
    switch (kind) {
    case Kind::failed:
        return failure;
    case Kind::checking:
        // Checking shows no text, so a caller gets an empty string until the permission is known.
        return {};
    case Kind::notAsked:
        return QStringLiteral("Vezaru does not send notifications yet. Turn them on now, and they will reach this "
                              "iPhone once it starts.");
    case Kind::asking:
        return QStringLiteral("Waiting for your answer...");
    case Kind::settingUp:
        return QStringLiteral("Turning on notifications for this iPhone...");
    case Kind::on:
        return QStringLiteral(
            "Notifications are on for this iPhone. Vezaru does not send any yet. Once it starts, they will come here.");
    case Kind::denied:
        return QStringLiteral(
            "Notifications are off for Vezaru. To turn them on, open Settings, then Notifications, then Vezaru.");
    }
    return {};
}

std::optional<PushStatus::Action> PushStatus::action() const
{
    switch (kind) {
    case Kind::notAsked:
        return Action::turnOn;
    case Kind::denied:
        return Action::openSettings;
    case Kind::failed:
        return Action::retry;
    default:
        return std::nullopt;
    }
}

std::optional<QString> PushStatus::actionTitle() const
{
    switch (kind) {
    case Kind::notAsked:
        return QStringLiteral("Turn on notifications");
    case Kind::denied:
        return QStringLiteral("Open Settings");
    case Kind::failed:
        return QStringLiteral("Try again");
    default:
        return std::nullopt;
    }
}

// With permission allowed, nothing pending and no problem, current and serverAsks both true give
// settingUp while resent is false and a refused failure once it is true. If serverAsks is false,
// the same input gives on.
PushStatus PushStatus::derive(std::optional<PushPermission> permission, bool asking, bool sending,
                              std::optional<PushProblem> problem, bool current, bool serverAsks, bool resent)
{
    if (!permission)
        return of(Kind::checking);
    if (asking)
        return of(Kind::asking);
    if (*permission == PushPermission::notAsked)
        return of(Kind::notAsked);
    // Tested before any problem, so a person who denied permission is offered Settings and not a
    // retry that leaves the permission as it is.
    if (*permission == PushPermission::denied)
        return of(Kind::denied);
    // A send under way hides the problem left by the previous attempt.
    if (sending)
        return of(Kind::settingUp);
    if (problem)
        return failed(PushProblems::message(*problem));
    // Sent again at the service's request, and it still says it has no token.
    if (current && serverAsks && resent)
        return failed(PushProblems::message(PushProblem::refused));
    if (!current)
        return of(Kind::settingUp);
    if (!serverAsks)
        return of(Kind::on);
    return of(Kind::settingUp);
}
