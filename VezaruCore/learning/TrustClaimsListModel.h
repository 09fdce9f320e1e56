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
        HasLiveRole,
        LiveRunningRole,
        LiveProblemsRole,
        // The page's sentences about the promise.
        StatusWordRole,
        LimitLineRole,
        LiveLineRole, // empty without a live check
        TestsLineRole,
        // Its tests: the names, and beside each its file and how it went.
        PinTestsRole,
        PinLinesRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    static Status statusOf(const QString &word);

protected:
    QString keyOf(const TrustPayload::Claim &claim) const override { return claim.id; }
    QVariant roleData(const TrustPayload::Claim &claim, int role) const override;
};
