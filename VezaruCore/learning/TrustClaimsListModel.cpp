#include "learning/TrustClaimsListModel.h"

QHash<int, QByteArray> TrustClaimsListModel::roleNames() const
{
    return {
        {ClaimIdRole, "claimId"},
        {TitleRole, "title"},
        {MeansRole, "means"},
        {LimitRole, "limit"},
        {StatusRole, "status"},
        {PinsRole, "pins"},
        {HasLiveRole, "hasLive"},
        {LiveRunningRole, "liveRunning"},
        {LiveProblemsRole, "liveProblems"},
    };
}

TrustClaimsListModel::Status TrustClaimsListModel::statusOf(const QString &word)
{
    if (word == QLatin1String("pass"))
        return Status::Pass;
    if (word == QLatin1String("fail"))
        return Status::Fail;
    return Status::Unknown;
}

QVariant TrustClaimsListModel::roleData(const TrustPayload::Claim &claim, int role) const
{
    switch (role) {
    case ClaimIdRole:
        return claim.id;
    case TitleRole:
        return claim.title;
    case MeansRole:
        return claim.means;
    case LimitRole:
        return claim.limit;
    case StatusRole:
        return int(statusOf(claim.status));
    case PinsRole: {
        QVariantList pins;
        for (const TrustPayload::Pin &pin : claim.pins)
            pins << QVariantMap{{QStringLiteral("file"), pin.file},
                                {QStringLiteral("test"), pin.test},
                                {QStringLiteral("status"), int(statusOf(pin.status))}};
        return pins;
    }
    case HasLiveRole:
        return claim.hasLive;
    case LiveRunningRole:
        return claim.live && claim.live->running ? QVariant(*claim.live->running) : QVariant();
    case LiveProblemsRole:
        return claim.live ? claim.live->problems : QStringList();
    }
    return {};
}
