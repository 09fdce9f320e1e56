/*
 * Translates the state of the watch link into a fixed name and into the sentences shown for it on
 * the phone and on the watch. One table serves both directions of the name mapping, so a name that
 * was written reads back as the same state. The sentences come from one switch for each text, and
 * the two screens word a state from their own side: the phone describes the watch, while the watch
 * mostly tells what to do on the phone.
 */
#include "devices/WatchLinkStatus.h"

#include <array>
#include <utility>

namespace {
using Kind = WatchLinkStatus::Kind;
// A new state needs an entry here and a larger array size. Without the entry name() returns an
// empty text for it and fromName() does not recognise it.
const std::array<std::pair<Kind, const char *>, 7> names{{
    {Kind::failed, "failed"},
    {Kind::noWatch, "noWatch"},
    {Kind::appNotInstalled, "appNotInstalled"},
    {Kind::waitingForUnlock, "waitingForUnlock"},
    {Kind::signingIn, "signingIn"},
    {Kind::signedIn, "signedIn"},
    {Kind::signedOut, "signedOut"},
}};
} // namespace

QString WatchLinkStatus::name() const
{
    for (const auto &[k, text] : names) {
        if (k == kind)
            return QString::fromLatin1(text);
    }
    return {};
}

std::optional<WatchLinkStatus> WatchLinkStatus::fromName(const QString &name)
{
    for (const auto &[k, text] : names) {
        // The match is exact, including case: "signedIn" is found, "signedin" gives none.
        if (name == QLatin1String(text))
            return of(k);
    }
    return std::nullopt;
}

QString WatchLinkStatus::detail() const
{
    // The switch has no default, so a compiler can warn when a new state lacks its sentence. The
    // return after it covers a value outside the enum.
    switch (kind) {
    case Kind::failed:
        // The caller's own message is shown as it is. A status rebuilt by fromName() has an empty
        // one, so its detail is empty too.
        return message;
    case Kind::noWatch:
        return {};
    case Kind::appNotInstalled:
        return QStringLiteral("Vezaru is not on your Apple Watch yet. Add it from the Watch app on this iPhone.");
    case Kind::waitingForUnlock:
        return QStringLiteral("Your Apple Watch signs in the next time you open Vezaru here.");
    case Kind::signingIn:
        return QStringLiteral("Signing in your Apple Watch...");
    case Kind::signedIn:
        return QStringLiteral(
            "Your Apple Watch is signed in. It shows your drafts, your next steps and your conversation.");
    case Kind::signedOut:
        return QStringLiteral("Your Apple Watch is signed out. That happens when it is signed out from another device, "
                              "or after 30 days without opening Vezaru on it.");
    }
    return {};
}

QString WatchLinkStatus::watchTitle() const
{
    switch (kind) {
    case Kind::failed:
        return QStringLiteral("Not signed in yet");
    case Kind::noWatch:
    case Kind::appNotInstalled:
        return QStringLiteral("Open Vezaru on your iPhone");
    case Kind::waitingForUnlock:
        return QStringLiteral("Unlock Vezaru on your iPhone");
    // Both states read the same here: on the watch's sign-in screen, a link the phone already
    // counts as signed in still appears as in progress.
    case Kind::signingIn:
    case Kind::signedIn:
        return QStringLiteral("Signing in");
    case Kind::signedOut:
        return QStringLiteral("Signed out");
    }
    return {};
}

std::optional<QString> WatchLinkStatus::watchDetail() const
{
    switch (kind) {
    case Kind::failed:
        return QStringLiteral(
            "Your iPhone could not sign in this Watch just now. It tries again the next time you open Vezaru there.");
    case Kind::noWatch:
    case Kind::appNotInstalled:
        // The title for these two states is already the full instruction, so there is no second
        // sentence, and none tells that apart from an empty text.
        return std::nullopt;
    case Kind::waitingForUnlock:
        return QStringLiteral("Open Vezaru on your iPhone and unlock it. This Watch signs in then.");
    case Kind::signingIn:
    case Kind::signedIn:
        return QStringLiteral("Signing in through your iPhone...");
    case Kind::signedOut:
        return QStringLiteral("This Watch was signed out. To sign it in again, open Vezaru on your iPhone, then "
                              "Account, then Sign in on Apple Watch.");
    }
    return std::nullopt;
}

std::optional<QString> WatchLinkStatus::watchButton() const
{
    switch (kind) {
    case Kind::failed:
        return QStringLiteral("Try again");
    case Kind::signedOut:
        return QStringLiteral("Sign in on Apple Watch");
    // Through this default a newly added state gets no button and raises no missing-case warning,
    // unlike in the other switches.
    default:
        return std::nullopt;
    }
}
