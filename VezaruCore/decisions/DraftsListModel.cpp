/*
 * Joins the approvals with the coordinator's phases into rows and serves the fields of a row by
 * role. update builds the full list anew and hands it to apply, which KeyedList provides. A role
 * needs both a name in roleNames and a case in roleData; without the case it yields an invalid
 * QVariant.
 */
#include "decisions/DraftsListModel.h"

#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"

QHash<int, QByteArray> DraftsListModel::roleNames() const
{
    return {
        {IdRole, "draftId"},      {HeadlineRole, "headline"}, {KindRole, "kind"}, {ToolRole, "tool"},
        {SummaryRole, "summary"}, {FromRole, "from"},         {GoalRole, "goal"}, {CreatedRole, "created"},
        {FailedRole, "failed"},   {PhaseRole, "phase"},
    };
}

DraftsListModel::Phase DraftsListModel::phaseOf(const std::optional<DecisionPhase> &phase)
{
    if (!phase)
        return Phase::Open;
    switch (phase->kind) {
    case DecisionPhase::Waiting:
        // Waiting is the one kind whose action matters, so it alone splits into two phases.
        return phase->action == DecisionAction::Cancel ? Phase::Cancelling : Phase::Approving;
    case DecisionPhase::OnTheWire:
        return Phase::OnTheWire;
    case DecisionPhase::Sending:
        return Phase::Sending;
    case DecisionPhase::Done:
        return Phase::Done;
    case DecisionPhase::Failed:
        return Phase::Failed;
    case DecisionPhase::Already:
        return Phase::Already;
    }
    return Phase::Open;
}

void DraftsListModel::update(const std::optional<ApprovalsPayload> &approvals, const UndoCoordinator *undo)
{
    // Counted before approvals is checked, so a call without a payload, which empties the list,
    // counts as a build too.
    ++m_builds;
    QList<DraftRow> rows;
    if (approvals) {
        // phases() builds a new map on each call, so it is fetched once for all rows. Without a
        // coordinator every draft is listed as undecided.
        const QHash<QString, DecisionPhase> phases = undo ? undo->phases() : QHash<QString, DecisionPhase>();
        rows.reserve(approvals->items.size());
        for (const Approval &approval : approvals->items) {
            if (undo && !undo->isVisible(approval.id))
                continue;
            const auto phase = phases.constFind(approval.id);
            rows.append({approval, ApprovalRules::headline(approval), ApprovalRules::headlineKind(approval),
                         phase == phases.cend() ? std::nullopt : std::optional(*phase)});
        }
    }
    apply(std::move(rows));
}

QVariant DraftsListModel::roleData(const DraftRow &row, int role) const
{
    const Approval &draft = row.approval;
    switch (role) {
    case IdRole:
        return draft.id;
    case HeadlineRole:
        return row.headline;
    case KindRole:
        return row.kind;
    case ToolRole:
        return draft.type;
    case SummaryRole:
        return draft.summary;
    case FromRole:
        return draft.from;
    case GoalRole:
        return draft.goal;
    case CreatedRole:
        return draft.created;
    case FailedRole:
        return draft.isFailed();
    case PhaseRole:
        // Views receive the plain number, so reordering the Phase enum changes what they compare
        // against.
        return int(phaseOf(row.decision));
    }
    return {};
}
