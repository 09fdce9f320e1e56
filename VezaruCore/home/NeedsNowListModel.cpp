/*
 * Presents chief items of four different shapes as rows with one common set of roles. roleData
 * looks at which alternative the item holds and reads the field from there. A role that doesn't
 * apply to that kind gives an empty string or false, so a view can bind every role on every row.
 */
#include "home/NeedsNowListModel.h"

// KindRole sends HomeItem's number, which views read as this enum. Setup ends both enums, so a
// kind inserted in just one of them stops the build.
static_assert(int(NeedsNowListModel::Kind::Setup) == int(HomeItem::Kind::Setup));

QHash<int, QByteArray> NeedsNowListModel::roleNames() const
{
    return {
        {ItemIdRole, "itemId"},   {KindRole, "kind"},     {GoalIdRole, "goalId"},
        {DraftIdRole, "draftId"}, {TaskIdRole, "taskId"}, {TitleRole, "title"},
        {DayRole, "day"},         {LateRole, "late"},     {WhoRole, "who"},
    };
}

QVariant NeedsNowListModel::roleData(const HomeItem &item, int role) const
{
    // At most one of these is non-null; both are null for drafts and setup items.
    const auto *step = std::get_if<HomeItem::Step>(&item.value);
    const auto *waiting = std::get_if<HomeItem::Waiting>(&item.value);
    switch (role) {
    case ItemIdRole:
        return item.id();
    case KindRole:
        return int(item.kind());
    case GoalIdRole:
        return item.goalId().value_or(QString());
    case DraftIdRole:
        if (const auto *draft = std::get_if<HomeItem::Approval>(&item.value))
            return draft->pid;
        return QString();
    case TaskIdRole:
        return step ? step->taskId : waiting ? waiting->taskId : QString();
    case TitleRole:
        return step ? step->title : waiting ? waiting->title : QString();
    case DayRole:
        return step ? step->day : waiting ? waiting->day : QString();
    case LateRole:
        return step && step->late;
    case WhoRole:
        return waiting ? waiting->who : QString();
    }
    return {};
}
