#pragma once
#include <QObject>
#include <QPointer>

#include <memory>

class QNetworkReply;

// Cooperative cancellation shared by a task and whoever owns it. Cancelling
// aborts bound network replies and ends sleeps (see Clock::sleep).
class CancelSignal : public QObject
{
    Q_OBJECT
public:
    bool isCancelled() const { return m_cancelled; }
    void cancel();
Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

class CancelToken
{
public:
    CancelToken() : d(std::make_shared<CancelSignal>()) { }

    bool isCancelled() const { return d->isCancelled(); }
    void cancel() const { d->cancel(); }
    // The QObject whose cancelled() signal fires once; use as a connection source.
    CancelSignal *signal() const { return d.get(); }
    // Aborts the reply when cancelled (at once when already cancelled).
    void bind(QNetworkReply *reply) const;

    // A token that can never be cancelled, for callers that have no owner.
    static CancelToken none() { return CancelToken(); }

private:
    std::shared_ptr<CancelSignal> d;
};
