/*
 * Collects function calls in a list and runs them as one batch from a queued event. The first
 * request of a batch posts that event; later ones only join or reorder the list.
 */
#include "Later.h"

#include <QDebug>
#include <QMetaObject>

Later::Later(QObject *parent) : QObject(parent) {}

void Later::call(QObject *owner, const QJSValue &function, const QJSValue &argument)
{
    if (!owner || !function.isCallable())
        return;
    // Asked again, it moves behind what was asked since.
    m_pending.removeIf([&](const Pending &pending) {
        // Strict equality compares function objects by identity, so a closure created anew for
        // each request is not merged with the earlier one.
        return pending.owner == owner && pending.function.strictlyEquals(function);
    });
    m_pending.append({owner, function, argument});
    if (!m_asked) {
        m_asked = true;
        QMetaObject::invokeMethod(this, &Later::run, Qt::QueuedConnection);
    }
}

void Later::run()
{
    // Cleared before the functions run, so that a request made by one of them posts a new event
    // instead of waiting in the list for good.
    m_asked = false;
    // What a call asks for while these run waits for the next turn.
    const QList<Pending> due = std::exchange(m_pending, {});
    for (const Pending &pending : due) {
        // Checked right before each call, since an earlier function in the batch may have
        // destroyed this owner.
        if (!pending.owner)
            continue;
        QJSValue function = pending.function;
        const QJSValue result
            = pending.argument.isUndefined() ? function.call() : function.call(QJSValueList{pending.argument});
        if (result.isError())
            qWarning().noquote() << QStringLiteral("%1:%2: %3")
                                        .arg(result.property(QStringLiteral("fileName")).toString(),
                                             result.property(QStringLiteral("lineNumber")).toString(),
                                             result.toString());
    }
}
