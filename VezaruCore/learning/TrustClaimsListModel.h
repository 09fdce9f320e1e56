#pragma once
#include "base/KeyedList.h"
#include "learning/TrustPayload.h"

// The promises on the trust page with their checks (see KeyedList).
class TrustClaimsListModel : public KeyedList<TrustPayload::Claim>
{
    Q_OBJECT

public:
    enum class Status { Pass, Fail, Unknown };
    Q_ENUM(Status)
    enum Role {
        ClaimIdRole = Qt::UserRole + 1,
        TitleRole,
        MeansRole,
        LimitRole,
        StatusRole,
        PinsRole, // maps of file, test and status (a Status)
        HasLiveRole,
        LiveRunningRole,
        LiveProblemsRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    static Status statusOf(const QString &word);

protected:
    QString keyOf(const TrustPayload::Claim &claim) const override { return claim.id; }
    QVariant roleData(const TrustPayload::Claim &claim, int role) const override;
};
