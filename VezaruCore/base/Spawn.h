#pragma once
#include <QCoroTask>

#include <utility>

// Lets a started coroutine run on without anyone awaiting it. QCoro tasks
// start at once and their frames free themselves when they end, so letting go
// of the task is safe; doing it here names every place that lets go on
// purpose. The coroutine must hold its owner weakly (a QPointer) and check it
// after every co_await.
template <typename T> void spawn(QCoro::Task<T> &&task)
{
    QCoro::Task<T> released = std::move(task);
}
