/*
 * Latches a cancellation once and aborts bound network replies with it.
 */
#include "base/CancelToken.h"

#include <QNetworkReply>

void CancelSignal::cancel()
{
    if (m_cancelled)
        return;
    // Set before emitting, so a slot that calls cancel() again returns at once.
    m_cancelled = true;
    Q_EMIT cancelled();
}

void CancelToken::bind(QNetworkReply *reply) const
{
    if (!reply)
        return;
    if (isCancelled()) {
        reply->abort();
        return;
    }
    QObject::connect(d.get(), &CancelSignal::cancelled, reply, &QNetworkReply::abort);
}
