#pragma once
#include "devices/Push.h"

#include <QString>

#include <optional>

// Why the last push registration attempt did not finish.
enum class PushProblem { system, unreachable, refused, signedOut };

namespace PushProblems {
QString message(PushProblem problem);
QString name(PushProblem problem);
} // namespace PushProblems

// The one push status the account page shows, with at most one action.
struct PushStatus
{
    enum class Kind { failed, checking, notAsked, asking, settingUp, on, denied };
    enum class Action { turnOn, openSettings, retry };

    Kind kind = Kind::checking;
    QString failure; // failed only

    static PushStatus failed(const QString &text) { return {Kind::failed, text}; }
    static PushStatus of(Kind kind) { return {kind, {}}; }

    QString text() const;
    std::optional<Action> action() const;
    std::optional<QString> actionTitle() const;
    bool isKnown() const { return kind != Kind::checking; }

    bool operator==(const PushStatus &other) const
    {
        return kind == other.kind && (kind != Kind::failed || failure == other.failure);
    }

    static PushStatus derive(std::optional<PushPermission> permission, bool asking, bool sending,
                             std::optional<PushProblem> problem, bool current, bool serverAsks, bool resent);
};
