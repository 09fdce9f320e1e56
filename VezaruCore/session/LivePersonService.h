#pragma once
#include "net/APIClient.h"
#include "session/PersonService.h"

#include <QUrl>

#include <memory>

class QNetworkAccessManager;

// The person service over HTTP. Each call builds a client of its own for
// `personBase` and drops it when done; nothing is kept between calls.
class LivePersonService : public PersonService
{
public:
    // `apiBase` becomes the base URL of a seat session an exchange grants;
    // `manager`, when given, is the connection pool of every client (not owned).
    LivePersonService(QUrl personBase, QUrl apiBase, QNetworkAccessManager *manager = nullptr);

    QUrl personBase() const { return m_personBase; }
    QUrl apiBase() const { return m_apiBase; }

    // A fresh client for one call; an empty token sends no Authorization header.
    std::shared_ptr<APIClient> client(const QString &token) const;
    // The same for any person-facing base; the account calls use it too.
    static std::shared_ptr<APIClient> clientFor(const QUrl &base, const QString &token,
                                                QNetworkAccessManager *manager = nullptr);

    // POST "/auth/native/exchange" without a token.
    QCoro::Task<APIResult<NativeExchange>> exchange(QString code, QString verifier, QString deviceName,
                                                    QString platform) override;
    // POST "/api/team/seat/start" with the person token; the status is judged here.
    QCoro::Task<APIResult<SeatStartResult>> startSeat(QString personToken,
                                                      CancelToken cancel = CancelToken::none()) override;
    // GET "/api/team/seat/status" with the person token.
    QCoro::Task<APIResult<SeatStatusReply>> seatStatus(QString personToken,
                                                       CancelToken cancel = CancelToken::none()) override;

private:
    QUrl m_personBase;
    QUrl m_apiBase;
    QPointer<QNetworkAccessManager> m_manager;
};
