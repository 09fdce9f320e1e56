// The menu's Undo item: the drafts area names it, the model runs it.
#include "app/root/AppModel.h"

#include "base/Spawn.h"
#include "decisions/UndoCoordinator.h"

QCoro::Task<> AppModel::undoLastDecision()
{
    if (m_locked)
        co_return;
    if (undo() && undo()->undoLatest())
        co_return;
    if (!m_toastUndoTitle)
        co_return;
    const auto action = std::exchange(m_toastUndo, nullptr);
    dismissToast();
    if (action)
        co_await action();
}

QCoro::Task<> AppModel::runUndoCommand(QPointer<AppModel> self)
{
    if (self)
        co_await self->undoLastDecision();
}
