/*
 * Builds the goal snapshot a settings sheet shows and runs its writes: rename, face change and
 * closing answers. Store changes reach refresh() through the links relink() makes, and goalChanged
 * fires only when the rebuilt snapshot differs. A write raises m_working (rename, face) or
 * m_closing (closing answers), emits stateChanged and spawns a static coroutine. The coroutine
 * holds the sheet by QPointer, so it can tell after its wait whether the sheet is still there,
 * then lowers the flag and emits writeEnded. The writes share m_note for their messages.
 */
#include "app/goals/GoalSettingsState.h"
#include "base/Spawn.h"

#include "app/goals/GoalsArea.h"
#include "base/HelperString.h"
#include "goals/GoalSettingsCopy.h"
#include "home/OutcomeCopy.h"
#include "home/WinsShelf.h"

GoalSettingsState::GoalSettingsState(GoalsArea *goals, QObject *parent) : QObject(parent)
{
    attach(goals);
}

// A null area is ignored, so the constructor can run before there is one. Once an area is held,
// later ones are turned away, which keeps sessionChanged connected to a single source.
void GoalSettingsState::attach(GoalsArea *goals)
{
    if (!goals || m_goals)
        return;
    m_goals = goals;
    connect(goals, &GoalsArea::sessionChanged, this, &GoalSettingsState::relink);
    relink();
}

void GoalSettingsState::setGoalId(const QString &goalId)
{
    if (goalId == m_goalId)
        return;
    m_goalId = goalId;
    // Refreshed before the signal, so a listener to goalIdChanged already reads the new goal's
    // snapshot.
    refresh();
    Q_EMIT goalIdChanged();
}

void GoalSettingsState::setAsking(Asking asking)
{
    if (asking == m_asking)
        return;
    m_asking = asking;
    Q_EMIT askingChanged();
}

// A new session brings other stores, so the old connections go first and whichever stores exist
// now are linked. The closing refresh() is needed because a store may already hold its value and
// emit nothing.
void GoalSettingsState::relink()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    if (!m_goals)
        return;
    for (ResourceStoreBase *source : std::initializer_list<ResourceStoreBase *>{m_goals->home(), m_goals->goals()}) {
        if (source)
            m_links << connect(source, &ResourceStoreBase::valueChanged, this, &GoalSettingsState::refresh);
    }
    refresh();
}

void GoalSettingsState::refresh()
{
    // Starts blank, so a goal that isn't found leaves present false and none of the previous
    // goal's texts behind.
    GoalSettingsGoal next;
    Outcome outcome = Outcome::NoOutcome;
    const std::optional<HomeGoal> goal = m_goals ? m_goals->crewGoal(m_goalId) : std::nullopt;
    if (goal) {
        const HomeStore *home = m_goals->home();
        // Faces count as on until the home payload has loaded and says otherwise.
        const bool facesOn = !home || !home->value() || home->value()->viewer.facesOn;
        const GoalProgress progress = m_goals->goalProgress(m_goalId);
        const HelperIdentity &helper = goal->helper;
        // Only the state "missed" reads as Missed; an outcome with any other state is Open.
        outcome = !goal->outcome                ? Outcome::NoOutcome
            : goal->outcome->state == u"missed" ? Outcome::Missed
                                                : Outcome::Open;
        next.present = true;
        next.facesOn = facesOn;
        next.title = goal->title;
        next.helper = {helper.name, HelperShapes::rawValue(helper.shape), helper.colour, helper.initial, goal->title};
        // Moves when the name does: the face's tap plays on a rename.
        next.nameKey = int(qHash(helper.name) & 0x7fffffff);
        next.helperFor = GoalSettingsCopy::helperFor(goal->title);
        next.reasonLine = helper.reasonLine;
        next.knowsHeader = HelperString::knowsHeader(helper.name).text(facesOn);
        next.knows = helper.knows;
        next.progress = progress.fraction;
        next.needsYou = goal->status.kind == GoalStatus::Case::needs;
        next.muted = progress.state == u"missed";
        next.finishLabel = GoalCloseCopy::finishLabel(goal->title);
        next.finishQuestion = goal->outcome ? OutcomeCopy::question(goal->title, goal->outcome->text)
                                            : GoalCloseCopy::finishQuestion(goal->title);
        next.noQuestion = OutcomeCopy::confirmNo(goal->title);
        next.pauseQuestion = GoalCloseCopy::pauseQuestion(goal->title);
        next.namesRule = GoalSettingsCopy::namesRule;
        next.sheetTitle = GoalSettingsCopy::title;
    }
    // The outcome is kept outside the snapshot but shares its signal, so a change in either one
    // has to count.
    if (next != m_goal || outcome != m_outcome) {
        m_goal = next;
        m_outcome = outcome;
        Q_EMIT goalChanged();
    }
}

// Moves both ends inward: for " Ada" plus a tab, from stops at 1 and to falls from 5 to 4, giving
// "Ada". In an all-blank name from meets to, and the result is empty.
QString GoalSettingsState::trimmedName() const
{
    // Spaces and tabs only: line breaks are the service's to judge.
    qsizetype from = 0;
    qsizetype to = m_name.size();
    while (from < to && (m_name[from] == u' ' || m_name[from] == u'\t'))
        ++from;
    while (to > from && (m_name[to - 1] == u' ' || m_name[to - 1] == u'\t'))
        --to;
    return m_name.mid(from, to - from);
}

bool GoalSettingsState::canSave() const
{
    return !m_working && !trimmedName().isEmpty();
}

QString GoalSettingsState::faceLabel() const
{
    return m_movedFace ? QStringLiteral("Back to the first") : QStringLiteral("Another face");
}

void GoalSettingsState::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT stateChanged();
}

void GoalSettingsState::setNote(const QString &note)
{
    m_note = note;
    Q_EMIT stateChanged();
}

void GoalSettingsState::startRename()
{
    // The form opens on the helper's current name, without the question or note of an earlier try.
    // stateChanged goes out before focusName, so the form is showing when the focus is asked for.
    m_renaming = true;
    m_name = m_goal.helper.name;
    m_confirm = {};
    m_note.clear();
    Q_EMIT stateChanged();
    Q_EMIT focusName();
}

void GoalSettingsState::save(bool force)
{
    const QString name = trimmedName();
    // Checked here as well as in canSave(), because the return key gets here without the button.
    if (m_working || !m_renaming || name.isEmpty() || !m_goals)
        return;
    m_working = true;
    Q_EMIT stateChanged();
    // The goal id and name are copied into the coroutine, so later typing or a switch of goal
    // doesn't alter what is sent.
    spawn(runRename(this, m_goalId, name, force));
}

QCoro::Task<> GoalSettingsState::runRename(QPointer<GoalSettingsState> self, QString goalId, QString name, bool force)
{
    const RenameOutcome outcome = co_await self->m_goals->renameHelper(goalId, name, force);
    if (!self)
        co_return;
    switch (outcome.kind) {
    case RenameOutcome::Kind::renamed:
        self->m_renaming = false;
        self->m_confirm = {};
        self->m_note.clear();
        break;
    // The form stays open with the typed name, so save(true) can send the same name again.
    case RenameOutcome::Kind::confirm:
        self->m_confirm = {outcome.message, outcome.forceLabel, outcome.forceFirst};
        self->m_note.clear();
        break;
    case RenameOutcome::Kind::refused:
    case RenameOutcome::Kind::failed:
        self->m_note = outcome.message;
        self->m_confirm = {};
        break;
    }
    self->m_working = false;
    Q_EMIT self->stateChanged();
    Q_EMIT self->writeEnded();
}

void GoalSettingsState::pickAnother()
{
    // Drops the service's question and empties the field but leaves the form open; canSave() stays
    // false until something is typed.
    m_confirm = {};
    m_name.clear();
    Q_EMIT stateChanged();
    Q_EMIT focusName();
}

void GoalSettingsState::closeRename()
{
    m_renaming = false;
    m_note.clear();
    Q_EMIT stateChanged();
}

void GoalSettingsState::changeFace()
{
    // Shares m_working with the rename, so the two never run together.
    if (m_working || !m_goals)
        return;
    m_working = true;
    Q_EMIT stateChanged();
    spawn(runFace(this, m_goalId, m_movedFace));
}

QCoro::Task<> GoalSettingsState::runFace(QPointer<GoalSettingsState> self, QString goalId, bool back)
{
    GoalsArea *area = self->m_goals;
    std::optional<APIResult<HelperIdentity>> answer;
    if (back)
        answer = co_await area->firstFace(goalId);
    else
        answer = co_await area->newFace(goalId);
    const APIResult<HelperIdentity> &reply = *answer;
    if (!self)
        co_return;
    if (reply) {
        // Flips only on success: after newFace the next tap calls firstFace, and the reverse. A
        // failure leaves it, so the button offers the same move again.
        self->m_movedFace = !back;
        self->m_note.clear();
    } else {
        self->m_note = reply.error().message();
    }
    self->m_working = false;
    Q_EMIT self->stateChanged();
    Q_EMIT self->writeEnded();
}

void GoalSettingsState::askAgain()
{
    if (m_closing || !m_goals)
        return;
    m_closing = true;
    Q_EMIT stateChanged();
    spawn(runClose(this, m_goalId, QStringLiteral("open")));
}

void GoalSettingsState::markNo()
{
    if (m_closing || !m_goals)
        return;
    m_closing = true;
    Q_EMIT stateChanged();
    spawn(runClose(this, m_goalId, QStringLiteral("missed")));
}

void GoalSettingsState::pause()
{
    if (m_closing || !m_goals)
        return;
    m_closing = true;
    Q_EMIT stateChanged();
    spawn(runClose(this, m_goalId, QStringLiteral("paused")));
}

void GoalSettingsState::finish()
{
    if (m_closing || !m_goals)
        return;
    m_closing = true;
    Q_EMIT stateChanged();
    spawn(runClose(this, m_goalId, QStringLiteral("done")));
}

QCoro::Task<> GoalSettingsState::runClose(QPointer<GoalSettingsState> self, QString goalId, QString what)
{
    GoalsArea *area = self->m_goals;
    std::optional<QString> said;
    // Pausing and finishing close the goal, while "open" and "missed" only set its outcome. Either
    // way an empty answer means success and a text is the message to show.
    if (what == u"paused" || what == u"done")
        said = co_await area->closeGoal(goalId, what, std::nullopt, QStringLiteral("app"));
    else
        said = co_await area->setGoalOutcome(goalId, what, QStringLiteral("app"));
    if (!self)
        co_return;
    self->m_closing = false;
    // A later success leaves an earlier note; only the helper section clears it.
    if (said)
        self->m_note = *said;
    Q_EMIT self->stateChanged();
    Q_EMIT self->writeEnded();
    // Asking again keeps the sheet open, and so does a failure, whose note must stay readable.
    if (!said && what != u"open")
        Q_EMIT self->dismiss();
}
