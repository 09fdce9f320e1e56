#pragma once
#include "groups/GroupAgentKind.h"

#include <QString>

#include <functional>
#include <optional>

// The add-helper choice being made on a screen: a kind, an autonomy, a name
// drawn from the kind's pool and whatever the person typed instead.
struct GroupAgentDraft
{
    enum class Check { ok, badName };
    // Given a count n (at least 1), returns an index; out-of-range answers are clamped.
    using Pick = std::function<int(int)>;

    GroupAgentKind kind = GroupAgentKind::blank;
    AgentAutonomy autonomy = AgentAutonomy::taps;
    QString rolled;
    QString typed;

    GroupAgentDraft() = default;
    GroupAgentDraft(GroupAgentKind kind, const Pick &pick);

    // Another name of the same kind, never the current one.
    void reroll(const Pick &pick);
    // A real change of kind also draws a name from the new pool.
    void setKind(GroupAgentKind newKind, const Pick &pick);

    bool isTyped() const { return hasText(typed); }
    QString name() const;
    std::optional<QString> typedName() const;
    Check check() const;

    static bool hasText(const QString &text);
    // One capital A-Z, then 1 to 15 of a-z, apostrophe or hyphen; not trimmed.
    static bool isValidName(const QString &name);
    // A uniform random draw in 0..n-1, for the screens.
    static int randomPick(int count);

    bool operator==(const GroupAgentDraft &) const = default;
};
