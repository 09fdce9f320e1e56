#pragma once
#include "base/KeyedList.h"
#include "learning/TaughtSkillsPayload.h"

// The skills the person taught the assistant, in the service's order (see
// KeyedList). A skill's versions and runs come as lists of maps, each with
// its texts already made.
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
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const TaughtSkillsPayload::Skill &skill) const override { return skill.slug; }
    QVariant roleData(const TaughtSkillsPayload::Skill &skill, int role) const override;
};
