#pragma once
#include "session/AccountDeletionService.h"

#include <QStringList>

#include <optional>

// A scripted account deletion with a call log, for tests and previews.
class FakeAccountDeletion : public AccountDeletionService
{
public:
    FakeAccountDeletion(QString code, AccountDeletionOutcome outcome, std::optional<QString> fromSeat = {},
                        std::optional<APIError> failNext = {});

    // A masked sample address.
    static QString sampleSentTo();

    // One line per call, in order: "request <token>", "confirm <token> <code>",
    // "fromSeat <seat token>".
    const QStringList &calls() const { return m_calls; }
    // The next code request or deletion throws this instead of answering.
    void setFailNext(std::optional<APIError> error) { m_failNext = std::move(error); }

    QCoro::Task<APIResult<QString>> requestCode(QString personToken) override;
    QCoro::Task<APIResult<AccountDeletionOutcome>> deleteAccount(QString personToken, QString code) override;
    QCoro::Task<APIResult<QString>> personTokenFromSeat(QString seatToken) override;

private:
    QStringList m_calls;
    QString m_code;
    AccountDeletionOutcome m_outcome;
    std::optional<QString> m_fromSeat;
    std::optional<APIError> m_failNext;
};
