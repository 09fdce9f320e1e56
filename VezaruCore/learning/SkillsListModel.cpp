/*
 * Turns taught skills into view data, passing simple fields through and taking the ready-made
 * sentences from the payload types. Nested versions and runs become lists of string-keyed maps,
 * built anew whenever their role is read. Three run roles share one converter, so their entries
 * have the same keys, while the two version roles build different maps. The string keys are a
 * contract with the views: renaming one compiles but leaves the view without its value.
 */
#include "learning/SkillsListModel.h"

QHash<int, QByteArray> SkillsListModel::roleNames() const
{
    return {
        {SlugRole, "slug"},
        {TitleRole, "title"},
        {IsOnRole, "isOn"},
        {IsDraftRole, "isDraft"},
        {StatusLineRole, "statusLine"},
        {GateLineRole, "gateLine"},
        {TurnBackOnTitleRole, "turnBackOnTitle"},
        {ActiveVersionRole, "activeVersion"},
        {LatestVersionRole, "latestVersion"},
        {OkReviewsRole, "okReviews"},
        {GatedLeftRole, "gatedLeft"},
        {VersionsRole, "versions"},
        {RunsRole, "runs"},
        {NeedsReviewRole, "needsReview"},
        {ShownVersionsRole, "shownVersions"},
        {RecentRunsRole, "recentRuns"},
        {OnKeyRole, "onKey"},
        {OffKeyRole, "offKey"},
    };
}

// Converts runs in the order given, without filtering. Staged items are reduced to their label
// texts, so views cannot reach an item's id or status from here.
static QVariantList skillRunsOf(const QList<TaughtSkillsPayload::Run> &runs)
{
    QVariantList list;
    for (const TaughtSkillsPayload::Run &run : runs) {
        QStringList staged;
        for (const TaughtSkillsPayload::Staged &item : run.staged)
            staged << item.label();
        // The last two keys tell the two review answers of one run apart: run "r1" gives "r1:ok"
        // and "r1:not". The QString wrapper makes sure a real string is stored, since with Qt's
        // string builder enabled the + operator returns a helper type instead.
        list << QVariantMap{{QStringLiteral("run"), run.run},
                            {QStringLiteral("line"), run.line()},
                            {QStringLiteral("summary"), run.summary},
                            {QStringLiteral("steps"), run.steps},
                            {QStringLiteral("staged"), staged},
                            {QStringLiteral("review"), run.review},
                            {QStringLiteral("outcome"), run.outcome},
                            {QStringLiteral("expired"), run.expired},
                            {QStringLiteral("dry"), run.mode == QLatin1String("dry")},
                            {QStringLiteral("verdictLine"), run.verdictLine()},
                            {QStringLiteral("stepLines"), run.stepLines()},
                            {QStringLiteral("okKey"), QString(run.run + QStringLiteral(":ok"))},
                            {QStringLiteral("notKey"), QString(run.run + QStringLiteral(":not"))}};
    }
    return list;
}

QVariant SkillsListModel::roleData(const TaughtSkillsPayload::Skill &skill, int role) const
{
    switch (role) {
    case SlugRole:
        return skill.slug;
    case TitleRole:
        return skill.title;
    // This role and the draft role compare the same state word, so at most one of them is true,
    // and a skill in state "off" has both false.
    case IsOnRole:
        return skill.state == QLatin1String("active");
    case IsDraftRole:
        return skill.state == QLatin1String("draft");
    case StatusLineRole:
        return skill.statusLine();
    case GateLineRole:
        return skill.gateLine();
    case TurnBackOnTitleRole:
        return skill.turnBackOnTitle();
    case ActiveVersionRole:
        // An empty optional is sent as -1, so the role carries a number either way and views test
        // for -1 to learn that no version is named.
        return skill.activeV ? QVariant(*skill.activeV) : QVariant(-1);
    case LatestVersionRole:
        return skill.latestV ? QVariant(*skill.latestV) : QVariant(-1);
    case OkReviewsRole:
        return skill.okReviews;
    case GatedLeftRole:
        return skill.gatedLeft;
    // Keeps the payload's version order. The action title and the behind flag are asked of the
    // skill, not the version, because both depend on which version is currently on.
    case VersionsRole: {
        QVariantList versions;
        for (const TaughtSkillsPayload::Version &version : skill.versions)
            versions << QVariantMap{{QStringLiteral("v"), version.v},
                                    {QStringLiteral("hash"), version.hash},
                                    {QStringLiteral("drafted"), version.drafted},
                                    {QStringLiteral("active"), version.active},
                                    {QStringLiteral("tampered"), version.tampered},
                                    {QStringLiteral("okReviews"), version.okReviews},
                                    {QStringLiteral("text"), version.text},
                                    {QStringLiteral("actionTitle"), skill.versionActionTitle(version)},
                                    {QStringLiteral("behind"), skill.isBehind(version)}};
        return versions;
    }
    case RunsRole:
        return skillRunsOf(skill.runs);
    case NeedsReviewRole:
        return skillRunsOf(skill.needsReview);
    // Walks the versions backwards, so payload order 1, 2, 3 is shown as 3, 2, 1. Nothing is
    // sorted here: newest first relies on the payload listing the oldest first.
    case ShownVersionsRole: {
        QVariantList versions;
        for (auto it = skill.versions.crbegin(); it != skill.versions.crend(); ++it)
            versions << QVariantMap{{QStringLiteral("v"), it->v},
                                    {QStringLiteral("key"), TaughtSkillsPayload::Skill::versionKey(skill.slug, it->v)},
                                    {QStringLiteral("active"), it->active},
                                    {QStringLiteral("facts"), it->factsLine()},
                                    {QStringLiteral("text"), it->text},
                                    {QStringLiteral("actionTitle"), skill.versionActionTitle(*it)}};
        return versions;
    }
    // Uses the default limit and leaves out runs that are also in needsReview, so a page showing
    // both lists does not repeat a run. RunsRole applies no such filter.
    case RecentRunsRole:
        return skillRunsOf(skill.recentRuns());
    // Slug "mail" gives "mail:on" and "mail:off", which differ from the "mail#2" form that
    // versionKey makes, so a toggle and a version change of one skill have distinct keys.
    case OnKeyRole:
        return QString(skill.slug + QStringLiteral(":on"));
    case OffKeyRole:
        return QString(skill.slug + QStringLiteral(":off"));
    }
    return {};
}
