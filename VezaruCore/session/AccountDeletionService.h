#pragma once
#include "net/APIResult.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// How a deletion ended: gone at once, or handed to the service's staff.
struct AccountDeletionOutcome
{
    enum class Kind { HandledByTeam, Deleted };
    Kind kind = Kind::Deleted;
    QString message; // HandledByTeam: the text to show

    static AccountDeletionOutcome handledByTeam(QString message) { return {Kind::HandledByTeam, std::move(message)}; }
    static AccountDeletionOutcome deleted() { return {Kind::Deleted, {}}; }

    bool operator==(const AccountDeletionOutcome &other) const
    {
        return kind == other.kind && (kind == Kind::Deleted || message == other.message);
    }
};

// The service side of deleting the account: an e-mailed code, the deletion
// itself, and the person token for a signed-in seat. Every failure is an APIError.
class AccountDeletionService
{
public:
    virtual ~AccountDeletionService() = default;

    // Mails a code; gives where it went, as the service shows it (may be empty).
    virtual QCoro::Task<APIResult<QString>> requestCode(QString personToken) = 0;
    virtual QCoro::Task<APIResult<AccountDeletionOutcome>> deleteAccount(QString personToken, QString code) = 0;
    // The person token of the person a seat token belongs to.
    virtual QCoro::Task<APIResult<QString>> personTokenFromSeat(QString seatToken) = 0;
};

using AccountDeletionServicePtr = std::shared_ptr<AccountDeletionService>;
