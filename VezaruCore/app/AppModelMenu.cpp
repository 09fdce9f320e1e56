// The menu's text-size commands and its Undo item.
#include "app/AppModel.h"

#include "base/Spawn.h"
#include "base/TextScale.h"
#include "decisions/UndoCoordinator.h"

#include <QSettings>

// The value is snapped by TextScale::nearest() first, so a request that lands on the size already
// in use neither writes the settings nor emits.
void AppModel::setTextScale(double value)
{
    const double scale = TextScale::nearest(value);
    if (scale == m_textScale)
        return;
    m_textScale = scale;
    TextScale::store(*m_defaults, scale);
    Q_EMIT textScaleChanged();
}

void AppModel::biggerText()
{
    if (canGrowText())
        setTextScale(TextScale::larger(m_textScale));
}

void AppModel::smallerText()
{
    if (canShrinkText())
        setTextScale(TextScale::smaller(m_textScale));
}

bool AppModel::canGrowText() const
{
    return TextScale::canGrow(m_textScale);
}

bool AppModel::canShrinkText() const
{
    return TextScale::canShrink(m_textScale);
}

// One call undoes at most one thing: the coordinator's latest decision if undoLatest() accepts,
// otherwise the action of a toast that has an undo title.
QCoro::Task<> AppModel::undoLastDecision()
{
    if (m_locked)
        co_return;
    if (undo() && undo()->undoLatest())
        co_return;
    if (!m_toastUndoTitle)
        co_return;
    // Taken out of the member before dismissToast() and the await, so the action outlives the
    // toast and a second call finds nothing to repeat.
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
