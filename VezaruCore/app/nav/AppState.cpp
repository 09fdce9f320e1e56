/*
 * Gives the enums of the application model their fixed words, titles and symbols, and builds the
 * id string of a sheet. Tabs also go the other way: fromRaw() finds a tab by comparing against
 * rawValue() over the list in all(). The switches have no default branch, so a compiler that warns
 * about unhandled enumerators can point at a new one without a word; the empty return after them
 * covers values outside the enum.
 */
#include "app/nav/AppState.h"

namespace AppTabs {

QString rawValue(AppTab tab)
{
    switch (tab) {
    case AppTab::Today:
        return QStringLiteral("today");
    case AppTab::Goals:
        return QStringLiteral("goals");
    case AppTab::Talk:
        return QStringLiteral("talk");
    }
    return {};
}

// Matching through rawValue() keeps both directions in step. A tab left out of all() has a raw
// value but cannot be found from it.
std::optional<AppTab> fromRaw(const QString &raw)
{
    for (AppTab tab : all()) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

QString title(AppTab tab)
{
    switch (tab) {
    case AppTab::Today:
        return QStringLiteral("Today");
    case AppTab::Goals:
        return QStringLiteral("Goals");
    case AppTab::Talk:
        return QStringLiteral("Talk");
    }
    return {};
}

QString symbol(AppTab tab)
{
    switch (tab) {
    case AppTab::Today:
        return QStringLiteral("sun.max");
    case AppTab::Goals:
        return QStringLiteral("checklist");
    case AppTab::Talk:
        return QStringLiteral("bubble.left.and.text.bubble.right");
    }
    return {};
}

const QList<AppTab> &all()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<AppTab> tabs{AppTab::Today, AppTab::Goals, AppTab::Talk};
    return tabs;
}

} // namespace AppTabs

// The prefix keeps sheets for the same goal apart: goal "g1" gives "add/g1" for a new step and
// "settings/g1" for its settings. Kind::None gives an empty id, which is also what
// ShellNav::sheet() reports without a sheet.
QString HomeSheet::id() const
{
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::ReadApprove:
        return QStringLiteral("read/") + payload;
    case Kind::Waiting:
        return QStringLiteral("waiting");
    case Kind::AddStep:
        return QStringLiteral("add/") + payload;
    case Kind::NewGoal:
        return QStringLiteral("new");
    case Kind::GoalSettings:
        return QStringLiteral("settings/") + payload;
    case Kind::Wins:
        return QStringLiteral("wins");
    case Kind::Learned:
        return QStringLiteral("learned");
    case Kind::Rules:
        return QStringLiteral("rules");
    case Kind::Trust:
        return QStringLiteral("trust");
    case Kind::Taught:
        return QStringLiteral("taught");
    }
    return {};
}

QString Toast::toneWord(Tone tone)
{
    switch (tone) {
    case Tone::Info:
        return QStringLiteral("info");
    case Tone::Success:
        return QStringLiteral("success");
    case Tone::Failure:
        return QStringLiteral("failure");
    }
    return {};
}

QString SignInState::word(Kind kind)
{
    switch (kind) {
    case Kind::Sent:
        return QStringLiteral("sent");
    case Kind::Failed:
        return QStringLiteral("failed");
    case Kind::Idle:
        return QStringLiteral("idle");
    case Kind::Sending:
        return QStringLiteral("sending");
    }
    return {};
}

QString BrowserSignInState::word(Kind kind)
{
    switch (kind) {
    case Kind::Waiting:
        return QStringLiteral("waiting");
    case Kind::Idle:
        return QStringLiteral("idle");
    case Kind::Finishing:
        return QStringLiteral("finishing");
    }
    return {};
}
