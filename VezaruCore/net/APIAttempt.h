#pragma once
#include "base/OneShot.h"
#include "net/APIError.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QPointer>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The raw answer of one HTTP exchange, whatever its status.
struct Reply
{
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (case-insensitive), or none.
    std::optional<QByteArray> header(const QByteArray &name) const;
};

// What one attempt ended with: an HTTP answer, or how it failed.
struct AttemptResult
{
    std::optional<Reply> reply;
    TransportFailure failure;
};

// One HTTP exchange on one connection pool. It notes when the response head
// arrives, collects the body into one buffer sized from the announced length
// and stops reading past its limit. A 304 or 204 gets no buffer at all.
class APIAttempt : public QObject
{
    Q_OBJECT
public:
    struct Send
    {
        QNetworkRequest request;
        QByteArray method = "GET";
        QByteArray body; // sent when the method is not GET
        qint64 maxBody = 16 << 20; // bytes
        std::function<void(double)> progress; // upload fractions, capped below 1
    };

    // Starts at once. The reply belongs to `manager`, which must outlive it.
    APIAttempt(QNetworkAccessManager *manager, Send send, QObject *parent = nullptr);
    ~APIAttempt() override;

    // Set once, when the exchange ends (also when this attempt is deleted first).
    OneShot<AttemptResult> result() const { return m_result; }
    bool headArrived() const { return m_headArrived; }
    // Ends the exchange now; the result is a cancellation.
    void cancel();
    // Lets a running exchange go on without this attempt: the reply deletes
    // itself when it finishes. Returns it, or nullptr when it was done.
    QNetworkReply *detach();

    // True when the system reports no network (only with a reachability backend loaded).
    static bool systemDisconnected();

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void failJudged(const APIError &error);

    QPointer<QNetworkReply> m_reply;
    OneShot<AttemptResult> m_result;
    qint64 m_maxBody;
    QByteArray m_body;
    std::optional<APIError> m_judged;
    std::function<void(double)> m_progress;
    bool m_headArrived = false;
    bool m_skipBody = false;
    bool m_cancelled = false;
};
