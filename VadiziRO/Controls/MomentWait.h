#pragma once
#include "base/CancelToken.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;

// A cancellable wait on the window's clock for the celebration effects:
// `finished` comes only when the whole wait has passed, never for a wait that
// was cancelled or restarted, nor after the owner is gone.
class MomentWait : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // The clock to wait on; the window's when none.
    Q_PROPERTY(QObject *clock READ clock WRITE setClock NOTIFY clockChanged)

public:
    explicit MomentWait(QObject *parent = nullptr);
    ~MomentWait() override;

    bool running() const { return m_task.has_value(); }
    QObject *clock() const;
    void setClock(QObject *clock);

    // Starts a wait of `seconds`, cancelling the one running.
    Q_INVOKABLE void start(double seconds);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void finished();
    void runningChanged();
    void clockChanged();

private:
    static QCoro::Task<> wait(QPointer<MomentWait> self, QPointer<Clock> clock, double seconds, CancelToken token);

    std::optional<CancelToken> m_task;
    QPointer<Clock> m_clock;
};
