#pragma once
#include "base/KeyedList.h"
#include "decisions/ApprovalsPayload.h"
#include "decisions/DecisionPhase.h"

#include <optional>

class UndoCoordinator;

// One listed draft as the approval screens draw it: the draft, its headline
// and where the person's decision on it stands.
struct DraftRow
{
    Approval approval;
    QString headline;
    QString kind; // "email", "meeting" or "other"
    std::optional<DecisionPhase> decision; // none: not decided
    bool operator==(const DraftRow &) const = default;
};

// The drafts waiting for the person, in the service's order, joined with the
// undo coordinator's decisions. Drafts the coordinator hides (put off, or
// decided and done) are left out. Updated row by row (see KeyedList).
class DraftsListModel : public KeyedList<DraftRow>
{
    Q_OBJECT

public:
    enum class Phase { Open, Approving, Cancelling, OnTheWire, Sending, Done, Failed, Already };
    Q_ENUM(Phase)
    enum Role {
        IdRole = Qt::UserRole + 1,
        HeadlineRole,
        KindRole,
        ToolRole,
        SummaryRole,
        FromRole,
        GoalRole,
        CreatedRole,
        FailedRole,
        PhaseRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

    // The list for these approvals and decisions; either may be missing.
    void update(const std::optional<ApprovalsPayload> &approvals, const UndoCoordinator *undo);
    static Phase phaseOf(const std::optional<DecisionPhase> &phase);
    // How many times the list was built; one answer of the service should cost one.
    int builds() const { return m_builds; }

protected:
    QString keyOf(const DraftRow &row) const override { return row.approval.id; }
    QVariant roleData(const DraftRow &row, int role) const override;

private:
    int m_builds = 0;
};
