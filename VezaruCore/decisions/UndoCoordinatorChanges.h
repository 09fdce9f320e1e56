/*
 * Finds changes by comparing snapshots instead of having each operation report what it touched.
 * The outermost scope copies the observed containers and the derived undo values on entry, and its
 * destructor compares them with the owner's state and emits the matching signals. The owner's
 * m_changeDepth is what nested scopes share. A scope must end while the owner is alive and must
 * not stay open across a co_await.
 */
#pragma once
#include "decisions/UndoCoordinator.h"

// Notes the observed state of a coordinator and, when it goes out of scope,
// tells observers about exactly the properties that really changed. Nested
// scopes (an operation calling another) notify once, from the outermost.
class UndoCoordinator::Changes
{
public:
    // The depth is read before it is raised, so only the scope that finds 0 is outermost.
    explicit Changes(UndoCoordinator *owner) : m_owner(owner), m_outermost(owner->m_changeDepth++ == 0)
    {
        if (!m_outermost)
            return;
        // Qt containers share their data until one side is modified, so these copies cost little
        // when nothing changes.
        m_pending = owner->m_pending;
        m_inFlight = owner->m_inFlight;
        m_outcomes = owner->m_outcomes;
        m_reasonAsks = owner->m_reasonAsks;
        m_reasonHeadlines = owner->m_reasonHeadlines;
        m_snoozed = owner->m_snoozed;
        m_lastAction = owner->m_lastAction;
        m_undoable = owner->undoableId();
        m_undoTitle = owner->undoTitle();
        m_latest = owner->latestPendingId();
    }
    // A copy would lower the depth a second time on destruction.
    Changes(const Changes &) = delete;
    Changes &operator=(const Changes &) = delete;

    ~Changes()
    {
        UndoCoordinator *o = m_owner;
        // Lowered before any signal goes out, so an operation started from a slot opens an
        // outermost scope of its own and notifies for itself.
        --o->m_changeDepth;
        if (!m_outermost)
            return;
        if (m_pending != o->m_pending)
            Q_EMIT o->pendingChanged();
        if (m_inFlight != o->m_inFlight)
            Q_EMIT o->inFlightChanged();
        if (m_outcomes != o->m_outcomes)
            Q_EMIT o->outcomesChanged();
        if (m_reasonAsks != o->m_reasonAsks)
            Q_EMIT o->reasonAsksChanged();
        if (m_reasonHeadlines != o->m_reasonHeadlines)
            Q_EMIT o->reasonHeadlinesChanged();
        if (m_snoozed != o->m_snoozed)
            Q_EMIT o->snoozedChanged();
        if (m_lastAction != o->m_lastAction)
            Q_EMIT o->lastActionChanged();
        // Going from one pending decision to two emits pendingChanged but not this.
        if (m_pending.isEmpty() != o->m_pending.isEmpty())
            Q_EMIT o->hasPendingChanged();
        // The title is compared as well, since restarting the same draft with another action
        // changes the title and not the id.
        if (m_undoable != o->undoableId() || m_undoTitle != o->undoTitle())
            Q_EMIT o->undoChanged();
        if (m_latest != o->latestPendingId())
            Q_EMIT o->latestPendingIdChanged();
    }

private:
    UndoCoordinator *m_owner;
    const bool m_outermost;
    QHash<QString, Pending> m_pending;
    QSet<QString> m_inFlight;
    QHash<QString, Outcome> m_outcomes;
    QSet<QString> m_reasonAsks;
    QHash<QString, QString> m_reasonHeadlines;
    QHash<QString, QDateTime> m_snoozed;
    QHash<QString, Action> m_lastAction;
    std::optional<QString> m_undoable;
    std::optional<QString> m_undoTitle;
    std::optional<QString> m_latest;
};
