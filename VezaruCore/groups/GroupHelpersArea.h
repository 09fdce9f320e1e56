#pragma once
#include "base/CalendarMonth.h"
#include "groups/GroupAgentsModel.h"
#include "groups/GroupPersonChoice.h"
#include "groups/GroupsModel.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>

class Clock;
class GroupHelperDraft;
class GroupHelpersListModel;
class GroupTaskGoalsListModel;
class GroupTasksListModel;
struct GroupTaskRow;

// The open group's helpers and tasks for the Helpers and Tasks tabs: one
// GroupAgentsModel for the group open in GroupsModel (made anew when another
// group opens, dropped when none is), with its role and the person's id kept
// current from the page, and the list models the tabs read.
//
// Every call returns at once. A change started from a card or row marks that
// row `working` until it ends and leaves its sentence in the row's `note`
// (none clears it); every change also ends with `done(what, id, problem)`.
// Main thread only.
class GroupHelpersArea : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("groups/GroupHelperDraft.h")
    Q_MOC_INCLUDE("groups/GroupHelpersListModel.h")
    Q_MOC_INCLUDE("groups/GroupTaskGoalsListModel.h")
    Q_PROPERTY(bool hasGroup READ hasGroup NOTIFY groupChanged)
    Q_PROPERTY(QString groupId READ groupId NOTIFY groupChanged)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY roleChanged)
    Q_PROPERTY(bool canAssign READ canAssign NOTIFY roleChanged)
    Q_PROPERTY(bool unavailable READ unavailable NOTIFY helpersChanged)
    Q_PROPERTY(GroupsModel::LoadState helpersLoad READ helpersLoad NOTIFY helpersChanged)
    Q_PROPERTY(QString helpersProblem READ helpersProblem NOTIFY helpersChanged)
    Q_PROPERTY(int helperCount READ helperCount NOTIFY helpersChanged)
    Q_PROPERTY(int goalCount READ goalCount NOTIFY goalsChanged)
    Q_PROPERTY(GroupHelpersListModel *helperList READ helperList CONSTANT)
    Q_PROPERTY(GroupTaskGoalsListModel *goalList READ goalList CONSTANT)
    Q_PROPERTY(GroupHelperDraft *helperDraft READ helperDraft CONSTANT)
    // The people a new task may be for.
    Q_PROPERTY(QList<GroupPersonChoice> assignees READ assignees NOTIFY goalsChanged)

public:
    // The changes the cards and rows start, as `done` names them; None for no change.
    enum class Action {
        None, Add, Rename, Reroll, Remove, Autonomy, Floor, Pause, Resume,
        CreateTask, Accept, Done, Decline, Reassign, Redate
    };
    Q_ENUM(Action)

    GroupHelpersArea(GroupsModel *groups, Clock *clock, QObject *parent = nullptr);
    ~GroupHelpersArea() override;

    bool hasGroup() const { return m_agents != nullptr; }
    QString groupId() const { return m_agents ? m_agents->groupId() : QString(); }
    bool isOwner() const { return m_agents && m_agents->isOwner(); }
    bool canAssign() const { return m_agents && m_agents->canAssign(); }
    bool unavailable() const { return m_agents && m_agents->unavailable(); }
    GroupsModel::LoadState helpersLoad() const;
    QString helpersProblem() const;
    int helperCount() const;
    int goalCount() const;
    GroupHelpersListModel *helperList() const { return m_helperList; }
    GroupTaskGoalsListModel *goalList() const { return m_goalList; }
    GroupHelperDraft *helperDraft() const { return m_draft; }
    QList<GroupPersonChoice> assignees() const;
    // The open group's model, or null.
    GroupAgentsModel *agents() const { return m_agents; }
    // A goal's rows, or null for a goal the page does not hold.
    GroupTasksListModel *tasksOf(const QString &goalId) const { return m_taskLists.value(goalId); }

    // ---- helpers
    Q_INVOKABLE void loadHelpers();
    // Sends the draft's shown name (typed or drawn) with its kind and autonomy.
    Q_INVOKABLE void addHelper(GroupHelperDraft *draft, bool force);
    Q_INVOKABLE void renameHelper(const QString &helperId, const QString &name, bool force);
    // Closing the rename editor takes back the card's sentence and clash.
    Q_INVOKABLE void cancelRename(const QString &helperId);
    Q_INVOKABLE void rerollHelper(const QString &helperId);
    Q_INVOKABLE void removeHelper(const QString &helperId);
    Q_INVOKABLE void setAutonomy(const QString &helperId, int autonomy);
    Q_INVOKABLE void setFloor(const QString &helperId, const QString &key, bool on);
    Q_INVOKABLE void pauseHelper(const QString &helperId);
    Q_INVOKABLE void resumeHelper(const QString &helperId);
    // The helper name rule on the trimmed text.
    Q_INVOKABLE static bool nameFits(const QString &name);

    // ---- tasks
    // While the Tasks tab shows, every goal of the page is loaded in order,
    // and again each time the page's goals change.
    Q_INVOKABLE void showTasks(bool visible);
    Q_INVOKABLE void reloadGoal(const QString &goalId);
    Q_INVOKABLE void createTask(const QString &goalId, const QString &title, const QString &details,
                                const QString &assignee, const QString &due);
    // Whether the new-task draft passes its checks (the button's state).
    Q_INVOKABLE static bool taskDraftOk(const QString &title, const QString &details, const QString &assignee,
                                        const QString &due);
    Q_INVOKABLE void acceptTask(const QString &taskId);
    Q_INVOKABLE void markTaskDone(const QString &taskId);
    // Opening the turn-down form takes back the row's sentence.
    Q_INVOKABLE void openDecline(const QString &taskId);
    Q_INVOKABLE void declineTask(const QString &taskId, const QString &reason);
    Q_INVOKABLE void reassignTask(const QString &taskId, const QString &personId);
    // Reports only through `done(Redate, ...)`: the date popover shows its own sentence.
    Q_INVOKABLE void redateTask(const QString &taskId, const QString &due);

    // ---- days
    Q_INVOKABLE QString today() const;
    Q_INVOKABLE static QString dayLabel(const QString &day);
    Q_INVOKABLE CalendarMonth calendarMonth(const QString &anchor, int offset) const;

Q_SIGNALS:
    void groupChanged();
    void roleChanged();
    void helpersChanged();
    void goalsChanged();
    // A change ended: `what` names it; `problem` is empty when it went through.
    void done(GroupHelpersArea::Action what, const QString &id, const QString &problem);

private:
    using Self = QPointer<GroupHelpersArea>;
    using Model = QPointer<GroupAgentsModel>;
    using Change = QCoro::Task<std::optional<QString>>;

    void follow();
    void takeModel(GroupAgentsModel *model);
    void refreshHelpers();
    void refreshGoals();
    GroupAgent helper(const QString &id) const;
    std::optional<GroupTask> task(const QString &id) const;
    GroupTaskRow rowOf(const GroupTask &task) const;
    QStringList goalIds() const;
    void startTaskRun();

    void beginRow(QHash<QString, int> &working, const QString &id);
    // False when the answer belongs to a group no longer open.
    bool endRow(const Model &model, QHash<QString, int> &working, QHash<QString, QString> &notes, const QString &id,
                const std::optional<QString> &said);
    static QCoro::Task<> runHelper(Self self, Model model, Action what, QString id, Change change);
    static QCoro::Task<> runRename(Self self, Model model, QString id,
                                   QCoro::Task<GroupAgentsModel::AgentChange> change);
    static QCoro::Task<> runAdd(Self self, Model model, QPointer<GroupHelperDraft> draft,
                                QCoro::Task<GroupAgentsModel::AgentChange> change);
    static QCoro::Task<> runTask(Self self, Model model, Action what, QString id, Change change);
    static QCoro::Task<> runQuiet(Self self, Model model, Action what, QString id, Change change);
    static QCoro::Task<> loadGoals(Self self, Model model, quint64 run, QStringList goals);

    QPointer<GroupsModel> m_groups;
    QPointer<Clock> m_clock;
    QPointer<GroupAgentsModel> m_agents;
    GroupHelpersListModel *m_helperList = nullptr;
    GroupTaskGoalsListModel *m_goalList = nullptr;
    GroupHelperDraft *m_draft = nullptr;
    QMap<QString, GroupTasksListModel *> m_taskLists;
    QHash<QString, int> m_helperWorking;
    QHash<QString, QString> m_helperNotes;
    QHash<QString, bool> m_helperClash;
    QHash<QString, int> m_taskWorking;
    QHash<QString, QString> m_taskNotes;
    bool m_tasksShown = false;
    QStringList m_loadedGoals; // the goal ids of the last run
    quint64 m_taskRun = 0;
};
