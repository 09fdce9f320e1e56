/*
 * Holds what the add-helper form shows while a person fills it in. An edit copies the current
 * draft, changes the copy and hands it to setDraft, the one place that replaces the draft and
 * announces it. The outcome of a send is kept apart: GroupHelpersArea brackets it with beginSend
 * and endSend, and a new name withdraws a clash.
 */
#include "groups/GroupHelperDraft.h"

#include "groups/GroupAgentsCopy.h"

GroupHelperDraft::GroupHelperDraft(GroupAgentDraft::Pick pick, QObject *parent)
    : QObject(parent), m_pick(std::move(pick)), m_draft(GroupAgentKind::blank, m_pick)
{ }

void GroupHelperDraft::setDraft(const GroupAgentDraft &draft)
{
    if (draft == m_draft)
        return;
    const QString before = m_draft.name();
    m_draft = draft;
    Q_EMIT draftChanged();
    // A clash was about the name that would have been sent; another name ends it.
    if (m_clash && m_draft.name() != before) {
        m_clash = false;
        m_problem.clear();
        Q_EMIT stateChanged();
    }
}

void GroupHelperDraft::setAutonomy(int autonomy)
{
    GroupAgentDraft next = m_draft;
    // Only the number of automatic gives automatic; any other number falls back to taps.
    next.autonomy = autonomy == int(AgentAutonomy::automatic) ? AgentAutonomy::automatic : AgentAutonomy::taps;
    setDraft(next);
}

void GroupHelperDraft::setTyped(const QString &typed)
{
    if (typed == m_draft.typed)
        return;
    GroupAgentDraft next = m_draft;
    next.typed = typed;
    // setDraft ends a clash only when the trimmed name changes. A space added after a typed name
    // leaves that name the same, so the clash is ended here; the second test avoids a repeated
    // stateChanged.
    const bool hadClash = m_clash;
    setDraft(next);
    if (hadClash && m_clash) {
        m_clash = false;
        m_problem.clear();
        Q_EMIT stateChanged();
    }
}

QString GroupHelperDraft::kindPurpose() const
{
    return GroupAgentsCopy::kindBlurb(m_draft.kind);
}

QString GroupHelperDraft::autonomyNote() const
{
    return GroupAgentsCopy::autonomyBlurb(m_draft.autonomy);
}

QStringList GroupHelperDraft::kindTitles()
{
    QStringList titles;
    for (GroupAgentKind kind : GroupAgentKind::allCases())
        titles << GroupAgentsCopy::kindTitle(kind);
    return titles;
}

QStringList GroupHelperDraft::autonomyLabels()
{
    return {GroupAgentsCopy::autonomyLabel(AgentAutonomy::taps),
            GroupAgentsCopy::autonomyLabel(AgentAutonomy::automatic)};
}

void GroupHelperDraft::start()
{
    // setDraft may already have ended a clash, so the test below signals only for what is left.
    setDraft(GroupAgentDraft(GroupAgentKind::blank, m_pick));
    if (m_busy || m_clash || !m_problem.isEmpty()) {
        m_busy = false;
        m_clash = false;
        m_problem.clear();
        Q_EMIT stateChanged();
    }
}

void GroupHelperDraft::reroll()
{
    GroupAgentDraft next = m_draft;
    // Typed text would win over the drawn name, so it is emptied first.
    next.typed.clear();
    next.reroll(m_pick);
    setDraft(next);
}

void GroupHelperDraft::pickKind(int kind)
{
    const QList<GroupAgentKind> kinds = GroupAgentKind::allCases();
    // The number is an index into allCases, the order in which kindTitles lists the titles.
    if (kind < 0 || kind >= kinds.size())
        return;
    GroupAgentDraft next = m_draft;
    next.setKind(kinds.at(kind), m_pick);
    setDraft(next);
}

void GroupHelperDraft::beginSend()
{
    m_busy = true;
    m_problem.clear();
    m_clash = false;
    Q_EMIT stateChanged();
}

void GroupHelperDraft::endSend(bool clash, const QString &problem)
{
    m_busy = false;
    m_clash = clash;
    m_problem = problem;
    Q_EMIT stateChanged();
}
