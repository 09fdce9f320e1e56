#pragma once
#include "base/KeyedList.h"
#include "learning/TaughtSkillsPayload.h"

// The skills the person taught the assistant, in the service's order (see
// KeyedList). A skill's versions and runs come as lists of maps, each with
// its texts already made and the keys its change is known by while it runs.
class SkillsListModel : public KeyedList<TaughtSkillsPayload::Skill>
{
    Q_OBJECT

public:
    enum Role {
        SlugRole = Qt::UserRole + 1,
        TitleRole,
        IsOnRole,
        IsDraftRole,
        StatusLineRole,
        GateLineRole,
        TurnBackOnTitleRole,
        ActiveVersionRole,
        LatestVersionRole,
        OkReviewsRole,
        GatedLeftRole,
        VersionsRole,
        RunsRole,
        NeedsReviewRole,
        // The page's rows: versions newest first, each with its key and facts
        // line; the recent runs (not waiting for review, at most five).
        ShownVersionsRole,
        RecentRunsRole,
        // The busy keys of turning the skill on and off.
        OnKeyRole,
        OffKeyRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const TaughtSkillsPayload::Skill &skill) const override { return skill.slug; }
    QVariant roleData(const TaughtSkillsPayload::Skill &skill, int role) const override;
};
