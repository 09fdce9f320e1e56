/*
 * Keeps a drawn name and a typed one side by side; typed text wins once it holds more than spaces.
 */
#include "groups/GroupAgentDraft.h"
#include "groups/TeamIds.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {
QString drawFrom(const QStringList &candidates, const GroupAgentDraft::Pick &pick)
{
    const int count = int(candidates.size());
    // Needs at least one candidate, or the upper bound would be -1. With three, an answer of 7
    // becomes 2 and -1 becomes 0.
    const int index = std::clamp(pick ? pick(count) : 0, 0, count - 1);
    return candidates.at(index);
}
} // namespace

GroupAgentDraft::GroupAgentDraft(GroupAgentKind kind, const Pick &pick)
    : kind(kind), rolled(drawFrom(kind.names(), pick))
{ }

void GroupAgentDraft::reroll(const Pick &pick)
{
    const QStringList &pool = kind.names();
    QStringList candidates;
    for (const QString &name : pool) {
        if (name != rolled)
            candidates.append(name);
    }
    // Without the current name a one-name pool has no candidates, so that name is kept.
    rolled = candidates.isEmpty() ? pool.first() : drawFrom(candidates, pick);
}

void GroupAgentDraft::setKind(GroupAgentKind newKind, const Pick &pick)
{
    if (newKind == kind)
        return;
    // Set before reroll(), which draws from the pool of the current kind.
    kind = newKind;
    reroll(pick);
}

QString GroupAgentDraft::name() const
{
    return isTyped() ? typed.trimmed() : rolled;
}

std::optional<QString> GroupAgentDraft::typedName() const
{
    if (!isTyped())
        return std::nullopt;
    return typed.trimmed();
}

GroupAgentDraft::Check GroupAgentDraft::check() const
{
    // Tests the trimmed name, so spaces around a typed name do no harm.
    return isValidName(name()) ? Check::ok : Check::badName;
}

bool GroupAgentDraft::hasText(const QString &text)
{
    return !text.trimmed().isEmpty();
}

bool GroupAgentDraft::isValidName(const QString &name)
{
    return TeamIds::matches(name, QStringLiteral("[A-Z][a-z'-]{1,15}"));
}

int GroupAgentDraft::randomPick(int count)
{
    return count > 0 ? int(QRandomGenerator::global()->bounded(count)) : 0;
}
