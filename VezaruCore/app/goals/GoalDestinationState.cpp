/*
 * Decides what one goal id stands for by looking it up in the home payload, then fills the closed
 * page and its message rows to match. A session change or a new id runs relink, which renews the
 * store connections and ends in rebuild; store changes call rebuild directly. A change in the
 * thread refreshes the messages alone. The kind found by rebuild also governs polling and whether
 * resume may start, so it is settled before either depends on it.
 */
#include "app/goals/GoalDestinationState.h"

#include "app/goals/GoalPageState.h"
#include "app/goals/GoalsArea.h"
#include "base/HelperString.h"
#include "base/Spawn.h"
#include "goals/HelperIdentity.h"
#include "home/PlanSections.h"
#include "home/WinsShelf.h"

GoalDestinationState::GoalDestinationState(GoalsArea *goals, QObject *parent)
    : QObject(parent), m_messages(new GoalClosedMessagesModel(this))
{
    // Without an area, rebuild still runs, giving the state its Open kind and an empty message
    // list.
    if (goals)
        attach(goals);
    else
        rebuild();
}

void GoalDestinationState::attach(GoalsArea *goals)
{
    if (!goals || m_goals)
        return;
    m_goals = goals;
    connect(goals, &GoalsArea::sessionChanged, this, &GoalDestinationState::relink);
    relink();
}

GoalDestinationState::~GoalDestinationState()
{
    // Leaving the screen makes follow release the thread this page polls, so the area's shown and
    // hidden calls stay paired when the page is destroyed while visible.
    setOnScreen(false);
}

void GoalDestinationState::setGoalId(const QString &goalId)
{
    if (goalId == m_goalId)
        return;
    m_goalId = goalId;
    // The note tells how the previous goal's resume went, so it must not carry over to the new id.
    m_note.clear();
    Q_EMIT resumeChanged();
    relink();
    Q_EMIT goalIdChanged();
}

void GoalDestinationState::setOnScreen(bool on)
{
    if (on == m_onScreen)
        return;
    m_onScreen = on;
    follow();
    Q_EMIT onScreenChanged();
}

// Polls the closed goal's thread while its page is on screen.
void GoalDestinationState::follow()
{
    // An empty id means that nothing should be polled. Comparing the wanted id with the polled one
    // makes repeated calls harmless: each rebuild may call this without sending a second
    // pageShown.
    const QString want = m_onScreen && m_kind == Kind::Closed && m_goals ? m_goalId : QString();
    if (want == m_polled)
        return;
    // The old goal is released before the new one is taken, as m_polled holds one id at a time.
    if (!m_polled.isEmpty() && m_goals)
        m_goals->pageHidden(m_polled);
    m_polled = want;
    if (!m_polled.isEmpty())
        m_goals->pageShown(m_polled);
}

void GoalDestinationState::relink()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    // The thread link is kept apart from the store links because it leads to rebuildMessages,
    // sparing the plan and kind a rebuild on each message.
    disconnect(m_threadLink);
    if (!m_goals) {
        rebuild();
        return;
    }
    if (HomeStore *crew = m_goals->home())
        m_links << connect(crew, &ResourceStoreBase::valueChanged, this, &GoalDestinationState::rebuild);
    if (GoalsStore *goals = m_goals->goals())
        m_links << connect(goals, &ResourceStoreBase::valueChanged, this, &GoalDestinationState::rebuild);
    if (m_goals->signedIn() && !m_goalId.isEmpty()) {
        if (ThreadStore *thread = m_goals->goalThread(m_goalId))
            m_threadLink
                = connect(thread, &ResourceStoreBase::valueChanged, this, &GoalDestinationState::rebuildMessages);
    }
    rebuild();
}

void GoalDestinationState::rebuild()
{
    const HomeStore *store = m_goals ? m_goals->home() : nullptr;
    const HomePayload *payload = store && store->value() ? &*store->value() : nullptr;
    Kind kind = Kind::Open;
    // Before the home payload, and for an open goal, the open page; open first.
    if (payload && !payload->goal(m_goalId)) {
        // With a payload present, an id that is not open starts as Missing and becomes Closed only
        // if the closed list holds it.
        kind = Kind::Missing;
        for (const ClosedGoal &goal : payload->closed) {
            if (goal.id == m_goalId) {
                kind = Kind::Closed;
                buildClosed(goal, payload->viewer.facesOn, payload->owner.first);
                break;
            }
        }
    }
    // Clears the last closed goal's title, plan and lines, so they can't linger once the id is
    // open or missing.
    if (kind != Kind::Closed)
        m_closed = {};
    // The kind must be stored first: follow and rebuildMessages both read it. The messages also
    // take their title and face setting from m_closed, which buildClosed has filled by now.
    m_kind = kind;
    follow();
    rebuildMessages();
    Q_EMIT changed();
}

void GoalDestinationState::buildClosed(const ClosedGoal &goal, bool facesOn, const QString &first)
{
    // Any reason other than "done" is shown as paused, which picks both the closing line and the
    // bottom line.
    const bool finished = goal.why == u"done";
    const std::optional<Plan> plan = m_goals->goalPlan(goal.id);
    GoalClosedPage page;
    page.title = goal.title;
    page.finished = finished;
    page.facesOn = facesOn;
    page.helper = {goal.helper.name, HelperShapes::rawValue(goal.helper.shape), goal.helper.colour, goal.helper.initial,
                   goal.title};
    page.closingLine
        = finished ? QString(QStringLiteral("Finished ") + WinsShelf::dayText(goal.at)) : WinsShelf::pausedSince(goal);
    page.hasPlan = plan.has_value();
    page.summary = plan ? PlanSections::summary(plan->tasks) : QString();
    if (plan)
        page.sections = GoalPageState::planSections(plan->tasks, first, goal.helper.name);
    page.bottomLine
        = finished ? GoalCloseCopy::finished : HelperString::pausedPage(goal.helper.name, goal.title).text(facesOn);
    m_closed = page;
}

void GoalDestinationState::rebuildMessages()
{
    // The rows start empty and are applied in every case, so signing out or leaving the Closed
    // kind clears the list.
    QList<GoalClosedMessage> rows;
    if (m_kind == Kind::Closed && m_goals && m_goals->signedIn()) {
        const ThreadStore *thread = m_goals->goalThread(m_goalId);
        const bool facesOn = m_closed.facesOn;
        const QString title = m_closed.title;
        if (thread && thread->value()) {
            // Keys are positions counted from 0, so the third row has key "2".
            int at = 0;
            for (const ThreadRow &row : thread->value()->items) {
                const bool sys = row.dir == u"sys";
                const bool mine = row.dir == u"in";
                QString header;
                if (mine)
                    header = QStringLiteral("You");
                else if (!sys)
                    header = facesOn && !row.who.isEmpty() ? row.who : title + QStringLiteral(" helper");
                // Speech joins writer and text: a row of the person's own reading "Hi" is spoken
                // as "You: Hi". A system row has no header and is spoken as its bare text.
                const QString spoken = header.isEmpty() ? row.text : QString(header + QStringLiteral(": ") + row.text);
                rows << GoalClosedMessage{QString::number(at++), header, row.text, sys, mine, spoken};
            }
        }
    }
    m_messages->apply(std::move(rows));
}

void GoalDestinationState::resume()
{
    // A second press during the write is ignored, so one reopen runs at a time.
    if (m_resuming || m_kind != Kind::Closed || !m_goals)
        return;
    m_resuming = true;
    Q_EMIT resumeChanged();
    spawn(runResume(this, m_goalId));
}

QCoro::Task<> GoalDestinationState::runResume(QPointer<GoalDestinationState> self, QString goalId)
{
    const std::optional<QString> said = co_await self->m_goals->reopenGoal(goalId);
    // The page may be destroyed while the write is awaited; the QPointer is then null and no
    // member may be touched.
    if (!self)
        co_return;
    self->m_resuming = false;
    // If the id changed during the write, the answer belongs to another goal and its note is
    // dropped, but the waiting state still ends. An answer without text clears the old note.
    if (self->m_goalId == goalId)
        self->m_note = said.value_or(QString());
    Q_EMIT self->resumeChanged();
    Q_EMIT self->resumeEnded();
}

void GoalDestinationState::backToHome()
{
    if (m_goals)
        m_goals->setRoute({});
}
