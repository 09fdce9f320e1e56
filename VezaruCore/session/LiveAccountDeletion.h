#pragma once
#include "net/APIClient.h"
#include "session/AccountDeletionService.h"

#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;

// Account deletion over HTTP; each call builds a client of its own for
// `personBase` that sends the given token.
class LiveAccountDeletion : public AccountDeletionService
{
public:
    explicit LiveAccountDeletion(QUrl personBase, QNetworkAccessManager *manager = nullptr);

    QUrl personBase() const { return m_personBase; }
    std::shared_ptr<APIClient> client(const QString &token) const;

    // POST "/api/team/account/delete-request".
    QCoro::Task<APIResult<QString>> requestCode(QString personToken) override;
    // POST "/api/team/account/delete" with the code and "confirm": "DELETE".
    QCoro::Task<APIResult<AccountDeletionOutcome>> deleteAccount(QString personToken, QString code) override;
    // POST "/auth/person-from-seat" with the seat token.
    QCoro::Task<APIResult<QString>> personTokenFromSeat(QString seatToken) override;

    // The error of a reply that is not a success: 401, 429, 5xx, else rejected
    // with "code", else "reason", else "http" + status, and "error" as message.
    static APIError failure(int status, const JSONValue &reply);

private:
    QUrl m_personBase;
    QPointer<QNetworkAccessManager> m_manager;
};
