/*
 * Serves the claims of the trust payload to a view, one row per claim, through named roles. Some
 * roles hand out decoded fields as they are; others hold sentences built by the Trust functions
 * when the role is read, so no text is stored beside the claim.
 */
#include "learning/TrustClaimsListModel.h"
#include "learning/LearningCopy.h"
#include "learning/Trust.h"

QHash<int, QByteArray> TrustClaimsListModel::roleNames() const
{
    // Views find roles by these names, so a role added to the enum also needs an entry here and a
    // case in roleData.
    return {
        {ClaimIdRole, "claimId"},
        {TitleRole, "title"},
        {MeansRole, "means"},
        {LimitRole, "limit"},
        {StatusRole, "status"},
        {HasLiveRole, "hasLive"},
        {LiveRunningRole, "liveRunning"},
        {LiveProblemsRole, "liveProblems"},
        {StatusWordRole, "statusWord"},
        {LimitLineRole, "limitLine"},
        {LiveLineRole, "liveLine"},
        {TestsLineRole, "testsLine"},
        {PinTestsRole, "pinTests"},
        {PinLinesRole, "pinLines"},
    };
}

TrustClaimsListModel::Status TrustClaimsListModel::statusOf(const QString &word)
{
    // Matches the same two words as Trust::claimWord, so Unknown goes with "Not checked recently";
    // change both together.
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
    case HasLiveRole:
        return claim.hasLive;
    case LiveRunningRole:
        // Three outcomes: true, false, or an invalid value when there is no live check or it does
        // not say.
        return claim.live && claim.live->running ? QVariant(*claim.live->running) : QVariant();
    case LiveProblemsRole:
        return claim.live ? claim.live->problems : QStringList();
    case StatusWordRole:
        return Trust::claimWord(claim.status);
    case LimitLineRole:
        return QString(QStringLiteral("Where it stops: ") + claim.limit);
    case LiveLineRole:
        // Asks hasLive, not live: a "live" key that came as null leaves live empty but still gives
        // a line, ending in "Not checked yet."
        return claim.hasLive ? QStringLiteral("Live check of your container: ") + Trust::containerLine(claim.live)
                             : QString();
    case TestsLineRole:
        return Trust::testsLine(claim);
    case PinTestsRole: {
        QStringList tests;
        for (const TrustPayload::Pin &pin : claim.pins)
            tests << pin.test;
        return tests;
    }
    // Runs over the pins in the same order as PinTestsRole, so entry i of both lists describes the
    // same test.
    case PinLinesRole: {
        QStringList lines;
        for (const TrustPayload::Pin &pin : claim.pins)
            lines << pin.file + LearningCopy::dotJoin + Trust::pinWord(pin.status);
        return lines;
    }
    }
    return {};
}
