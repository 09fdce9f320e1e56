// What one goal page shows, worked out from the goals area on every change.
#include "app/goals/GoalPageState.h"

#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalsArea.h"
#include "base/FriendlyText.h"
#include "base/HelperString.h"
#include "base/ISODates.h"
#include "conversation/ChatSession.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"
#include "goals/HomeCopyDays.h"
#include "goals/GoalChat.h"
#include "goals/GoalPage.h"
#include "goals/GuardCopy.h"
#include "home/HomeCopy.h"
#include "home/HomeCopyDrafts.h"
#include "home/OutcomeCopy.h"
#include "home/PlanSections.h"
#include "home/WinsShelf.h"

namespace {

constexpr int maxEvents = 4;
constexpr int footEveryTicks = 20; // the wait line: every 20 one-second ticks

// Assigns the value when it differs and tells whether it did, so a caller emits its signal on a
// real change. Since refresh() runs on many signals, this keeps views from being redrawn for equal
// values. The type needs operator==, which the card structs default.
template <typename T> bool store(T &field, const T &next)
{
    if (field == next)
        return false;
    field = next;
    return true;
}

// Skipping empty parts lets leading or double spaces pass; an empty name or one of blanks gives an
// empty string instead of reading a first entry that is not there.
QString firstWord(const QString &name)
{
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

// Turns the goal logic's case into the page's own enum, whose number goes into GoalPageTop::kind.
// The switch has no default, so a compiler can warn when a case is added; a value outside the enum
// falls through to None.
GoalPageState::TopKind topKind(GoalTop::Case kind)
{
    using Kind = GoalPageState::TopKind;
    switch (kind) {
    case GoalTop::Case::approval:
        return Kind::Approval;
    case GoalTop::Case::late:
        return Kind::Late;
    case GoalTop::Case::waiting:
        return Kind::Waiting;
    case GoalTop::Case::planning:
        return Kind::Planning;
    case GoalTop::Case::next:
        return Kind::Next;
    case GoalTop::Case::none:
        return Kind::None;
    case GoalTop::Case::outcome:
        return Kind::Outcome;
    case GoalTop::Case::missed:
        return Kind::Missed;
    }
    return Kind::None;
}

} // namespace

// The areas may be missing at this point. The page then shows Loading until attach() is called
// with both.
GoalPageState::GoalPageState(GoalsArea *goals, DraftsArea *drafts, SpeechEngine *speech, QObject *parent)
    : QObject(parent), m_late(new GoalStepLinesModel(this)),
      m_coming(new GoalStepLinesModel(this)), m_messages(new GoalMessagesModel(this)),
      m_outgoing(new GoalSendingModel(this)),
      m_voice(new VoiceInput(speech, this))
{
    connect(m_voice, &VoiceInput::stateChanged, this, &GoalPageState::dictationNoteChanged);
    connect(m_voice, &VoiceInput::errorChanged, this, &GoalPageState::dictationNoteChanged);
    // Only the interval is set here; attach() starts the timer, since there is nothing to time
    // without the areas.
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &GoalPageState::refreshTimed);
    if (goals && drafts)
        attach(goals, drafts);
    else
        refresh();
}

// Takes effect once, and needs both areas. A second call returns at the check, which keeps the
// connections below from being made twice.
void GoalPageState::attach(GoalsArea *goals, DraftsArea *drafts)
{
    if (!goals || !drafts || m_goals)
        return;
    m_goals = goals;
    m_drafts = drafts;
    // New stores need relink(), because the old connections point at the former ones. The signals
    // in the loop change only what is shown, so refresh() is enough for them.
    connect(goals, &GoalsArea::storesChanged, this, &GoalPageState::relink);
    for (auto signal : {&GoalsArea::movingStepChanged, &GoalsArea::minute, &GoalsArea::canActChanged,
                        &GoalsArea::questionScrollGoalChanged})
        connect(goals, signal, this, &GoalPageState::refresh);
    m_tick.start();
    relink();
    // On screen before the areas came: the page shows now.
    if (m_onScreen) {
        // setOnScreen() skipped this while there was no goals area. It loads the seen date, so the
        // refresh after it can count unread messages; the one inside relink() came too early for
        // that.
        showing(true);
        refresh();
    }
}

GoalPageState::~GoalPageState()
{
    // Balances pageShown() if the page is destroyed while it still shows; it does nothing if
    // polling already ended.
    stopPolling();
    if (m_onScreen && m_goals)
        m_goals->pageRowsHidden(m_listView);
}

void GoalPageState::setGoalId(const QString &goalId)
{
    if (goalId == m_goalId)
        return;
    const bool was = m_onScreen;
    // Leaves the screen while m_goalId still names the old goal: showing(false) uses that id to
    // end polling and store the seen date. Changing the id first would do both for the wrong goal.
    if (was)
        setOnScreen(false);
    m_goalId = goalId;
    m_ticked.clear();
    // Has to come after setOnScreen(false), whose refresh sets the count again. Otherwise going
    // from a goal with 2 done steps to one with 5 would look like progress and swell the face.
    m_doneSeen.reset();
    // Folds are the goal's own: another goal opens with its plan folded.
    m_wholePlanOpen = false;
    // Links the new goal's thread and chat before goalIdChanged, so a listener reads the new
    // goal's data.
    relink();
    Q_EMIT goalIdChanged();
    if (was)
        setOnScreen(true);
}

void GoalPageState::setPart(Part part)
{
    if (part == m_part)
        return;
    // Goes off screen under the old part and back on under the new one, because showing() polls
    // and keeps the seen date for every part but the summary. A change made in place would leave
    // pageShown() and pageHidden() unpaired.
    const bool was = m_onScreen;
    if (was)
        setOnScreen(false);
    m_part = part;
    Q_EMIT partChanged();
    if (was)
        setOnScreen(true);
    // Needed for a page that is off screen, where neither call above ran; the foot depends on the
    // part.
    refresh();
}

void GoalPageState::setOnScreen(bool on)
{
    if (on == m_onScreen)
        return;
    m_onScreen = on;
    // Dictation must not go on listening for a page that no longer shows.
    if (!on)
        m_voice->stop();
    if (m_goals)
        showing(on);
    Q_EMIT onScreenChanged();
    // After showing(), which may have read a new seen date for the unread count.
    refresh();
}

// Needs m_goals, which each caller checks. The calls come in pairs, on and then off, with the same
// goal and part for both.
void GoalPageState::showing(bool on)
{
    // A summary neither polls nor reads or writes the seen date.
    if (m_part != Part::Summary && !m_goalId.isEmpty()) {
        if (on) {
            // The date is read on arrival and kept for the visit, so messages newer than the last
            // visit stay counted as unread while the page is open.
            m_seenAt = m_goals->goalSeen(m_goalId);
            m_goals->pageShown(m_goalId);
            // Remembers that pageShown() was called, so stopPolling() can undo it exactly once.
            m_polling = true;
        } else {
            stopPolling();
            // Stores the time of leaving, not of arriving: what came in during the visit counts as
            // seen next time.
            m_goals->markGoalSeen(m_goalId, m_goals->time()->now());
        }
    }
    // Every part lists its rows in the tap guard while it shows.
    if (on)
        m_goals->pageRowsShown(m_listView);
    else
        m_goals->pageRowsHidden(m_listView);
}

// May be called again without harm to the count: both showing(false) and the destructor use it,
// and the flag lets the first call through.
void GoalPageState::stopPolling()
{
    if (!m_polling)
        return;
    m_polling = false;
    if (m_goals)
        m_goals->pageHidden(m_goalId);
}

// Drops the connections to the former stores and goal, then makes them anew. Without the
// disconnect each pass would add a further refresh per signal, and an old goal's thread would
// still trigger this page. The connections made in attach() are not in m_links and stay.
void GoalPageState::relink()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    // Emptied before the checks, so a page that is signed out or has no goal shows neither a
    // thread nor a chat.
    m_thread = nullptr;
    m_chat = nullptr;
    if (!m_goals || !m_drafts) {
        refresh();
        return;
    }
    // A store that does not exist yet is skipped.
    for (ResourceStoreBase *source :
         std::initializer_list<ResourceStoreBase *>{m_goals->home(), m_goals->goals(), m_goals->approvals()}) {
        if (source)
            m_links << connect(source, &ResourceStoreBase::valueChanged, this, &GoalPageState::refresh);
    }
    // What is pending, snoozed or decided can change whether isDraftLive() shows a draft, and with
    // it the top card and the system lines.
    if (UndoCoordinator *undo = m_drafts->undo()) {
        m_links << connect(undo, &UndoCoordinator::pendingChanged, this, &GoalPageState::refresh);
        m_links << connect(undo, &UndoCoordinator::snoozedChanged, this, &GoalPageState::refresh);
        m_links << connect(undo, &UndoCoordinator::outcomesChanged, this, &GoalPageState::refresh);
    }
    if (!m_goalId.isEmpty() && m_goals->signedIn()) {
        m_thread = m_goals->goalThread(m_goalId);
        m_chat = m_goals->goalChat(m_goalId);
        m_links << connect(m_thread, &ResourceStoreBase::valueChanged, this, &GoalPageState::refresh);
        // An error matters too: it ends the loading state worked out at the end of refresh().
        m_links << connect(m_thread, &ResourceStoreBase::lastErrorChanged, this, &GoalPageState::refresh);
        m_links << connect(m_chat, &ChatSession::outgoingChanged, this, &GoalPageState::refresh);
        m_links << connect(m_chat, &ChatSession::waitingSinceChanged, this, &GoalPageState::refresh);
    }
    refresh();
}

// Runs each second for the parts that change with time alone, such as a wait that turns into a
// stall. A full refresh would rebuild the lists each second for nothing.
void GoalPageState::refreshTimed()
{
    ++m_ticks;
    if (!m_goals)
        return;
    const std::optional<HomeGoal> goal = m_goals->crewGoal(m_goalId);
    buildWriting(goal);
    // The foot is rebuilt at ticks 20, 40, 60 and so on, so its wait line can turn to "no answer"
    // up to 20 seconds late unless another signal refreshes it sooner.
    if (m_ticks % footEveryTicks == 0)
        buildFoot(goal, threadRows());
}

// Null until relink() finds a signed-in goal, so callers check it.
ChatSession *GoalPageState::chat() const
{
    return m_chat.data();
}

QList<ThreadRow> GoalPageState::threadRows() const
{
    // The cast relies on relink() being the place that fills m_thread, from goalThread(). A thread
    // without a value reads as no rows.
    const auto *thread = static_cast<const ThreadStore *>(m_thread.data());
    return thread && thread->value() ? thread->value()->items : QList<ThreadRow>();
}

// The plan as the page draws it: a ticked step counts as open until runTick() releases it, so it
// keeps its place for that moment. This is a changed copy; writes start from goalPlan() instead.
std::optional<Plan> GoalPageState::shownPlan() const
{
    std::optional<Plan> plan = m_goals ? m_goals->goalPlan(m_goalId) : std::nullopt;
    if (plan) {
        for (GoalTask &task : plan->tasks) {
            if (m_ticked.contains(task.id))
                task.status = QStringLiteral("open");
        }
    }
    return plan;
}

QString GoalPageState::ownerFirst() const
{
    const HomeStore *home = m_goals ? m_goals->home() : nullptr;
    return home && home->value() ? home->value()->owner.first : QString();
}

QString GoalPageState::assistantName() const
{
    const HomeStore *home = m_goals ? m_goals->home() : nullptr;
    return home && home->value() ? home->value()->owner.cos : QStringLiteral("your Zurur iv Adoze");
}

// A draft counts while its approval still exists and the undo coordinator does not hide it.
// Without a coordinator the approval alone decides.
bool GoalPageState::isDraftLive(const QString &pid) const
{
    if (!m_goals || !m_drafts || !m_goals->approval(pid))
        return false;
    const UndoCoordinator *undo = m_drafts->undo();
    return !undo || undo->isVisible(pid);
}

// Rebuilds the page from the areas. The shared values, faces, today and state, are set first
// because the builders below read them, and each builder emits its signal only if its card
// changed.
void GoalPageState::refresh()
{
    if (!m_goals || !m_drafts) {
        if (store(m_state, State::Loading))
            Q_EMIT stateChanged();
        return;
    }
    const HomeStore *home = m_goals->home();
    const bool loaded = home && home->value();
    // Faces count as on until the home data has been read.
    m_facesOn = !loaded || home->value()->viewer.facesOn;
    // Today in the area's clock; the day labels, the late check and the moves in the page's
    // actions all start from it.
    m_today = m_goals->clock().dayString(m_goals->time()->now());
    const std::optional<HomeGoal> goal = m_goals->crewGoal(m_goalId);
    const QList<ThreadRow> rows = threadRows();

    // A goal that is found wins. Without one, the page is Missing only once the home data is there
    // to prove it, and Loading before that.
    if (store(m_state, goal ? State::Ready : loaded ? State::Missing : State::Loading))
        Q_EMIT stateChanged();

    // The done count rising swells the face; the goal leaving reads as 0.
    const qint64 done = goal ? m_goals->goalProgress(m_goalId).done : 0;
    // Going from 2 done to 3 swells the face. The first reading does not, as m_doneSeen is still
    // empty, and neither does a falling count.
    if (m_doneSeen && done > *m_doneSeen) {
        ++m_swell;
        Q_EMIT swellChanged();
    }
    m_doneSeen = done;

    // The helper replied: the wait ended while the goal is on the list. The
    // page that shows the talk says it: beside it, the summary keeps quiet.
    const std::optional<QDateTime> waiting = chat() ? chat()->waitingSince() : std::nullopt;
    if (m_waitingSince && !waiting && goal && m_part != Part::Summary)
        Q_EMIT announce(HelperString::replied(goal->helper.name, goal->title).text(m_facesOn));
    // Saved after the comparison above, so the next refresh can tell a wait that just ended from
    // one that ended before.
    m_waitingSince = waiting;

    if (goal) {
        buildHeader(*goal);
        // Worked out once and given to both builders, so the top card and the lists agree on which
        // step stands on top.
        const GoalTop top
            = GoalPage::build(goal->top, shownPlan(), m_today, [this](const QString &pid) { return isDraftLive(pid); });
        buildTop(*goal, top);
        buildLists(*goal, top);
        buildMessages(*goal, rows);
    } else {
        // Without a goal the lists are emptied, while the header, top and plan cards keep their
        // last values; m_state tells the page not to rely on them.
        m_late->apply({});
        m_coming->apply({});
        m_messages->apply({});
    }
    // These take the optional goal themselves, because each has a state of its own for no goal.
    buildGuard(goal);
    buildWriting(goal);
    buildFoot(goal, rows);

    // Counts the whole thread, rows under the fold included, so opening the fold does not look
    // like new messages.
    if (rows.size() != m_rowCount) {
        m_rowCount = rows.size();
        Q_EMIT rowCountChanged();
    }
    // Loading means a thread with neither a value nor an error. Without a thread, as when signed
    // out, nothing is awaited.
    const bool rowsAwaited = m_thread && !m_thread->hasValue() && !m_thread->hasError();
    if (store(m_messagesLoading, rowsAwaited))
        Q_EMIT messagesLoadingChanged();
}

void GoalPageState::buildHeader(const HomeGoal &goal)
{
    const GoalProgress progress = m_goals->goalProgress(goal.id);
    const HelperIdentity &helper = goal.helper;
    const GoalHelperFace face{helper.name, HelperShapes::rawValue(helper.shape), helper.colour, helper.initial,
                              goal.title};
    QString weeks;
    // A run shows from three weeks on: 2 gives an empty line, 4 gives "4 good weeks in a row", and
    // a record adds "your best run" after the separator.
    if (goal.weeks.run >= 3) {
        weeks = QString::number(goal.weeks.run) + QStringLiteral(" good weeks in a row");
        if (goal.weeks.record)
            weeks += HomeCopy::separator + QStringLiteral("your best run");
    }
    GoalPageHeader header;
    header.title = goal.title;
    header.dueLine = HomeCopy::dueLine(goal.dueDate, helper.name, m_today, m_facesOn);
    header.dueSpoken = HomeCopy::dueClause(goal.dueDate, helper.name, m_today, m_facesOn);
    header.progressLine = HomeCopy::progressLine(progress, goal.milestone.halfwaySince, goal.milestone.lastStep);
    header.doneWhen = goal.outcome ? OutcomeCopy::doneWhen(goal.outcome->text) : QString();
    header.statusWord = goal.status.word();
    header.statusNeeds = goal.status.kind == GoalStatus::Case::needs;
    header.statusSymbol = GoalStatus::symbol(goal.status.kind);
    header.weeks = weeks;
    header.weeksSpoken = HomeCopy::spoken(weeks);
    header.members = HelperString::membersRow(helper.name, assistantName()).text(m_facesOn);
    // The fraction and the count come from the same progress reading, so bar and number cannot
    // disagree.
    header.progress = progress.fraction;
    header.doneCount = int(progress.done);
    header.needsYou = goal.status.kind == GoalStatus::Case::needs;
    header.muted = progress.state == u"missed";
    header.introShown = helper.introShown;
    header.celebrating = m_goals->celebrationsOn();
    header.finishQuestion = GoalCloseCopy::finishQuestion(goal.title);
    // Both are stored before the test. Writing the two calls inside one || would skip the header
    // whenever the face had changed.
    const bool a = store(m_helper, face);
    const bool b = store(m_header, header);
    if (a || b)
        Q_EMIT headerChanged();
}

void GoalPageState::buildGuard(const std::optional<HomeGoal> &goal)
{
    GoalPageGuard card;
    if (goal && goal->guardInfo) {
        const GoalGuardView &view = *goal->guardInfo;
        // A pause, a hand-off or an event is each enough to show the card; with none of them it
        // stays at its empty defaults.
        card.shown = view.budget.paused || !view.handoffs.isEmpty() || !view.events.isEmpty();
        if (card.shown) {
            for (const GuardHandoff &handoff : view.handoffs) {
                card.handoffs << GoalGuardHandoff{
                    handoff.hid,
                    QString(QStringLiteral("\u201C") + handoff.title + QStringLiteral("\u201D to ") + handoff.toTitle),
                    handoff.why,
                    handoff.canApprove,
                    GuardCopy::blockedReason(handoff.blocked),
                };
            }
            // Takes the first four entries: of six events the last two in the list are left out,
            // and a shorter list is used whole.
            for (const GuardEvent &event : view.events.mid(0, maxEvents))
                card.events << event.text;
            card.paused = view.budget.paused;
            card.budgetLine = GuardCopy::budgetLine(view.budget);
            // runGuard() sends this same maxChoice() when the button is pressed.
            card.raiseLabel = GuardCopy::raiseTo(view.budget.maxChoice());
        }
    }
    // A card that leaves takes its busy state and note with it.
    if (!card.shown) {
        // Otherwise a card that comes back later would still look busy or show an old answer.
        m_guardBusy = false;
        m_guardNote.clear();
    }
    if (store(m_guardCard, card))
        Q_EMIT guardCardChanged();
}

void GoalPageState::buildTop(const HomeGoal &goal, const GoalTop &top)
{
    const std::optional<Plan> stored = m_goals->goalPlan(goal.id);
    // Counted on the stored plan, so a step still held by a tick counts by its stored status, not
    // as open.
    const qint64 openCount = GoalPage::openSteps(stored).size();
    std::optional<GoalTask> step;
    if (const std::optional<QString> id = top.stepId()) {
        // Looked up in the shown plan, so the card keeps a ticked step for its short hold. If the
        // id is not found, step stays empty and the step cases below leave hasContent false.
        if (const std::optional<Plan> shown = shownPlan()) {
            for (const GoalTask &task : shown->tasks) {
                if (task.id == *id) {
                    step = task;
                    break;
                }
            }
        }
    }
    const QString helperName = goal.helper.name;
    // A step without an assignee gives no name; ownerLabel() then has the owner and helper to go
    // by, and waitedOn stays empty.
    const std::optional<QString> assigneeName
        = step && step->assignee ? std::optional<QString>(step->assignee->name) : std::nullopt;
    const QString owner = step ? HomeCopy::ownerLabel(assigneeName, ownerFirst(), helperName) : QString();
    const QString waitedOn = assigneeName ? firstWord(*assigneeName) : QString();
    const HomeStore *home = m_goals->home();

    GoalPageTop card;
    card.kind = int(topKind(top.kind));
    card.eyebrow = HomeCopy::topLine(top, waitedOn, openCount);
    switch (top.kind) {
    case GoalTop::Case::approval:
        // The draft may have been decided since the top was worked out; the card then has its
        // eyebrow but no content.
        if (const std::optional<Approval> draft = m_goals->approval(top.pid)) {
            card.hasContent = true;
            card.pid = top.pid;
            card.headline = HomeCopy::draftedLine(*draft, helperName, m_facesOn);
            // Some drafts have no effect sentence, and the line stays empty for them.
            card.line
                = HomeCopy::approveEffectSentence(ApprovalRules::kind(*draft).key, HomeCopy::attendeeCount(*draft))
                      .value_or(QString());
        }
        break;
    case GoalTop::Case::late:
    case GoalTop::Case::next:
        if (step) {
            const QString line = HomeCopy::stepLine(step->day, m_today, owner, step->estimate);
            // The side button follows the day: a step due today offers tomorrow in one tap,
            // another one opens the day picker. Label and sideAction use the same test so they
            // cannot differ.
            const bool dueToday = step->day == m_today;
            const StepRef here{goal.id, step->id};
            card.hasContent = true;
            card.stepId = step->id;
            card.headline = step->title;
            card.line = line;
            card.lineSpoken = HomeCopy::spoken(line);
            card.mainLabel = QStringLiteral("Done");
            card.mainSpoken = QString(QStringLiteral("Done: ") + step->title);
            card.sideLabel
                = dueToday ? QStringLiteral("Move to tomorrow") : QStringLiteral("Move to another day");
            card.sideAction = int(dueToday ? SideAction::Tomorrow : SideAction::AnotherDay);
            // Open when the area's moving step is this very goal and step, and a stored plan
            // exists, because moveTo() writes nothing without one.
            card.pickerOpen = m_goals->movingStep() == std::optional<StepRef>(here) && stored;
        }
        break;
    case GoalTop::Case::waiting:
        if (step) {
            // The day the wait began, or the step's own day where none was recorded.
            const QString asked
                = HomeCopy::asked(step->waitingSince.isEmpty() ? step->day : step->waitingSince, m_today);
            const QString line
                = asked + HomeCopy::separator + HelperString::willNotChase(helperName, waitedOn).text(m_facesOn);
            card.hasContent = true;
            card.stepId = step->id;
            card.headline = step->title;
            card.line = line;
            card.lineSpoken = HomeCopy::spoken(line);
            card.mainLabel = QStringLiteral("It came in");
            card.mainSpoken = QString(QStringLiteral("It came in: ") + step->title);
            // Replaces the progress words markDone() would otherwise make.
            card.mainToast = QStringLiteral("Marked done. Nothing is late.");
            card.sideLabel = QStringLiteral("Remind me Monday");
            card.sideAction = int(SideAction::Monday);
        }
        break;
    case GoalTop::Case::planning: {
        // With faces off the sentence is worded without the helper's name.
        const bool anonymous = home && home->value() && !m_facesOn;
        card.hasContent = true;
        card.headline = anonymous
            ? QStringLiteral("Your plan is drafted after two quick questions.")
            : QString(helperName + QStringLiteral(" drafts your plan after two quick questions."));
        card.line = HelperString::answer(helperName).text(m_facesOn);
        break;
    }
    case GoalTop::Case::none:
        card.hasContent = true;
        card.headline = QStringLiteral("Nothing left on the plan. Add a step, or finish the goal.");
        break;
    case GoalTop::Case::outcome: {
        card.hasContent = true;
        const bool met = top.state == u"met";
        // Two ways to this card: the goal's amount was reached, which shows the amount itself, or
        // the helper suggests an outcome, which shows its reason.
        card.headline = top.reached
            ? OutcomeCopy::amountLine(m_goals->goalProgress(goal.id))
            : OutcomeCopy::suggestionLine(top.state, top.why, helperName, m_facesOn && !helperName.isEmpty());
        card.line = goal.outcome ? OutcomeCopy::doneWhen(goal.outcome->text) : QString();
        card.met = met;
        // The main button agrees with what is suggested: yes for "met", no for now for another
        // state.
        card.mainLabel = met ? OutcomeCopy::yes : OutcomeCopy::noForNow;
        // finishYes() reads this to record whether the finish came from the amount or from a
        // suggestion.
        card.reached = top.reached;
        // A reached amount leaves nothing to put off, so there is no side button.
        card.sideLabel = top.reached ? QString() : OutcomeCopy::notYet;
        break;
    }
    case GoalTop::Case::missed:
        card.hasContent = true;
        card.headline = OutcomeCopy::answeredNo;
        card.mainLabel = OutcomeCopy::askAgain;
        break;
    }
    if (store(m_top, card))
        Q_EMIT topChanged();
}

// Makes one row for either list. The prefix keeps keys apart between the lists, as in
// "late/goal/step" and "coming/goal/step".
GoalStepLine GoalPageState::stepRow(const GoalTask &step, const QString &prefix, const HomeGoal &goal) const
{
    const std::optional<QString> who = step.assignee ? std::optional<QString>(step.assignee->name) : std::nullopt;
    const QString owner = HomeCopy::ownerLabel(who, ownerFirst(), goal.helper.name);
    const QString day = HomeCopy::dayLabel(step.day, m_today);
    // Asked of m_ticked, because the step's status was set back to open by shownPlan().
    const bool done = m_ticked.contains(step.id);
    // A ticked row stays a moment before it leaves: it says it is done, as it shows.
    const QString spoken = step.title + QStringLiteral(", ") + day + QStringLiteral(", ") + owner;
    return {
        prefix + goal.id + u'/' + step.id,
        step.id,
        step.title,
        done,
        day + HomeCopy::separator + owner,
        done ? QStringLiteral("Done: ") + spoken : spoken,
    };
}

// Fills the two step lists and the plan card. While the goal is still being planned both lists
// stay empty and the section is hidden.
void GoalPageState::buildLists(const HomeGoal &goal, const GoalTop &top)
{
    const std::optional<Plan> shown = shownPlan();
    const bool planning = top.kind == GoalTop::Case::planning;
    QList<GoalStepLine> late;
    QList<GoalStepLine> coming;
    if (!planning) {
        for (const GoalTask &step : GoalPage::alsoLate(top, shown, m_today))
            late << stepRow(step, QStringLiteral("late/"), goal);
        for (const GoalTask &step : GoalPage::comingUp(top, shown, m_today))
            coming << stepRow(step, QStringLiteral("coming/"), goal);
    }
    m_late->apply(late);
    m_coming->apply(coming);

    const std::optional<Plan> stored = m_goals->goalPlan(goal.id);
    QString note;
    // With nothing coming up, the note depends on the late list: if that is empty too, nothing
    // else is on the plan, otherwise nothing else is coming. The None card says so itself and gets
    // no note.
    if (coming.isEmpty() && top.kind != GoalTop::Case::none)
        note = late.isEmpty() ? QStringLiteral("Nothing else on the plan yet.")
                              : QStringLiteral("Nothing else coming up.");
    GoalPagePlan plan;
    plan.shown = !planning;
    plan.hasLate = !late.isEmpty();
    plan.note = note;
    // The None card's own words already offer adding a step.
    plan.addStep = top.kind != GoalTop::Case::none;
    plan.hasPlan = stored.has_value();
    // The whole plan lists the stored statuses, so a ticked step can stand as done here while its
    // row above is still held.
    if (stored)
        plan.sections = planSections(stored->tasks, ownerFirst(), goal.helper.name);
    plan.dayChoices = GoalDayChoice::nextThree(m_today);
    if (store(m_plan, plan))
        Q_EMIT planChanged();
}

// Builds the first note, the rows, the fold and the outgoing messages in one pass, as they share
// the same cut of the thread.
void GoalPageState::buildMessages(const HomeGoal &goal, const QList<ThreadRow> &all)
{
    // The first note stands in its own card until the introduction is shown.
    const std::optional<ThreadRow> note = goal.helper.introShown ? std::nullopt : GoalPage::firstNote(all);
    GoalPageFirstNote first;
    first.shown = note.has_value();
    if (note) {
        first.eyebrow = HelperString::firstNoteEyebrow(goal.helper.name, goal.title).text(m_facesOn);
        first.text = FriendlyText::dashes(note->text);
    }
    if (store(m_firstNote, first))
        Q_EMIT firstNoteChanged();

    // Takes the note out of the rows while its card shows, so it does not appear twice.
    const QList<ThreadRow> rows = GoalPage::withoutFirstNote(all, goal.helper.introShown);
    // Found by searching from the end for a helper's outgoing message; -1 means there is none, and
    // then no row offers choices.
    qsizetype newest = -1;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (rows[i].dir == u"out" && rows[i].src == u"helper") {
            newest = i;
            break;
        }
    }
    const QList<ThreadRow> shown = GoalPage::recent(rows, m_showEarlier);
    // Also the offset from a shown row to its place in rows: with 26 rows and the last 20 shown,
    // hidden is 6, and shown row 19 is row 25. This holds because the shown rows are the tail.
    const qsizetype hidden = rows.size() - shown.size();
    const ClientClock clock = m_goals->clock();
    const QString today = clock.dayString(clock.now());
    QList<GoalMessage> out;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const ThreadRow &row = shown[i];
        QString time;
        // A timestamp that cannot be read leaves the time empty, and the texts below then drop
        // their separator too.
        if (const std::optional<QDateTime> at = ISODates::parse(row.ts)) {
            const QString day = clock.dayString(*at);
            // A message from today shows its time alone; an older one has the short day in front.
            time = day == today ? clock.timeText(*at)
                                : QString(ISODates::shortDay(day) + QStringLiteral(", ") + clock.timeText(*at));
        }
        GoalMessage item;
        item.key = goalRowKey(row);
        item.time = time;
        if (row.dir == u"sys") {
            // A draft line waits only while its draft is live. It then says so in place of the
            // time and keeps its pid, which is what readDraft() opens.
            const bool waiting = row.kind == u"draft" && !row.pid.isEmpty() && isDraftLive(row.pid);
            const QString line = row.text
                + (waiting              ? QString(HomeCopy::separator + QStringLiteral("Waiting for you"))
                       : time.isEmpty() ? QString()
                                        : QString(HomeCopy::separator + time));
            item.kind = int(MessageKind::System);
            item.text = line;
            item.spoken = HomeCopy::spoken(line);
            item.pid = waiting ? row.pid : QString();
        } else if (row.dir == u"in") {
            item.kind = int(MessageKind::Mine);
            item.text = row.text;
            item.spoken = QStringLiteral("You: ") + row.text
                + (time.isEmpty() ? QString() : QString(QStringLiteral(", ") + time));
        } else {
            // A row may name its own speaker; otherwise the goal's helper is meant.
            const QString speaker = row.who.isEmpty() ? goal.helper.name : row.who;
            const QString label = row.kind == u"first-note"
                ? QStringLiteral("First note")
                : HelperString::messageLabel(speaker, goal.title, time).text(m_facesOn);
            const QString text = FriendlyText::dashes(row.text);
            // With faces off, the spoken text names the goal's helper by the goal instead of by
            // name.
            const QString voice = m_facesOn ? speaker : QString(goal.title + QStringLiteral(" helper"));
            item.kind = int(MessageKind::Helper);
            item.label = label;
            item.text = text;
            item.spoken = voice + QStringLiteral(": ") + text;
            // Old questions lose their choices, so an answer cannot go to a question that a newer
            // helper message has replaced.
            item.choices = i + hidden == newest ? row.choices : QStringList();
        }
        out << item;
    }
    m_messages->apply(out);

    // With the fold open nothing is hidden, so the length decides whether "Hide earlier" stays: 26
    // open rows keep it, 12 do not. The 20 has to match the number GoalPage::recent() leaves when
    // folded.
    const bool foldShown = hidden > 0 || (m_showEarlier && rows.size() > 20);
    const GoalPageFold fold{foldShown, m_showEarlier ? QStringLiteral("Hide earlier") : QStringLiteral("Earlier"),
                               m_showEarlier ? QStringLiteral("Expanded") : QStringLiteral("Collapsed")};
    if (store(m_fold, fold))
        Q_EMIT foldChanged();

    QList<GoalSending> sending;
    // A failure takes the place of the status: the row shows the failure's text and an empty
    // status, otherwise "Sent" or "Sending". The id goes out as text and is parsed again for a
    // retry or removal.
    if (ChatSession *session = chat()) {
        for (const ChatOutgoing &message : session->outgoing()) {
            sending << GoalSending{
                message.id.toString(QUuid::WithoutBraces),
                message.text,
                message.failure         ? QString()
                    : message.delivered ? QStringLiteral("Sent")
                                        : QStringLiteral("Sending"),
                message.failure.value_or(QString()),
            };
        }
    }
    m_outgoing->apply(sending);
}

// Called by refresh() and each second by the timer, since the chat's phase depends on the current
// time as well as on its signals.
void GoalPageState::buildWriting(const std::optional<HomeGoal> &goal)
{
    WritingKind kind = WritingKind::Idle;
    GoalPageWriting line;
    if (goal && chat()) {
        const ChatSession::Phase phase = chat()->phase(m_goals->time()->now());
        const QString name = goal->helper.name;
        if (phase == ChatSession::Phase::Thinking || phase == ChatSession::Phase::Typing) {
            kind = WritingKind::Typing;
            line.text = HelperString::typing(name).text(m_facesOn);
        } else if (phase == ChatSession::Phase::Stalled) {
            // Offers the person's last message again, which askAgain() sends. If there is none the
            // text is empty, and askAgain() ignores that.
            const std::optional<QString> last = GoalPage::lastIncoming(threadRows());
            kind = WritingKind::Stalled;
            line.text = HelperString::noAnswer(name).text(m_facesOn);
            line.askAgain = last.value_or(QString());
            line.askLabel = askAgainLabel;
        }
    }
    line.kind = int(kind);
    // Announced each time the writing row comes into view, not while it
    // stays; only where the row shows, never from the summary beside it.
    if (kind == WritingKind::Typing && m_writingKind != WritingKind::Typing && m_part != Part::Summary)
        Q_EMIT announce(line.text);
    // Kept after the comparison, so a later return to typing is announced again.
    m_writingKind = kind;
    if (store(m_writing, line))
        Q_EMIT writingChanged();
}

// Also called by the timer, because the wait line depends on how long the last message has waited.
void GoalPageState::buildFoot(const std::optional<HomeGoal> &goal, const QList<ThreadRow> &rows)
{
    GoalPageFoot foot;
    foot.shown = goal.has_value() && m_part != Part::Summary;
    if (goal) {
        // The pill counts against the seen date read on arrival, and drops to 0 once the person
        // has used it.
        const qint64 unread = m_pillGone ? 0 : GoalPage::unreadCount(rows, m_seenAt);
        const QString count = unread == 1 ? QStringLiteral("1 new message")
                                          : QString(QString::number(unread) + QStringLiteral(" new messages"));
        foot.unread = int(unread);
        foot.pill = count;
        foot.pillSpoken
            = QString(count + (unread == 1 ? QStringLiteral(". Show it.") : QStringLiteral(". Show them.")));
        // A hint from a chosen reply takes the place of the usual words until a message is sent.
        foot.placeholder = m_composerHint.isEmpty()
            ? HelperString::composer(goal->helper.name, goal->title).text(m_facesOn)
            : m_composerHint;
        foot.goalTitle = goal->title;
        // The wait line: only while the person's own message waits for nothing.
        WaitKind waitKind = WaitKind::NoWait;
        QString waitText;
        QString askText;
        const QDateTime now = m_goals->time()->now();
        // When the chat is in another phase, the writing line already speaks for it; asking for
        // Idle keeps the two from showing together. No chat counts as idle.
        const bool idle = !chat() || chat()->phase(now) == ChatSession::Phase::Idle;
        if (idle) {
            if (const std::optional<double> gap = firstNoteGap(rows, now)) {
                // Below the limit the helper is shown as writing, from the limit on as not
                // answering, the same limit the chat session defines.
                if (*gap < ChatSession::stalledAfter) {
                    waitKind = WaitKind::Writing;
                    waitText = HelperString::typing(goal->helper.name).text(m_facesOn);
                } else {
                    waitKind = WaitKind::NoAnswer;
                    waitText = HelperString::noAnswer(goal->helper.name).text(m_facesOn);
                    // Offers the row before the last one to be sent again, which relies on
                    // firstNoteGap() giving a gap only for two rows or more.
                    askText = rows[rows.size() - 2].text;
                }
            }
        }
        foot.waitKind = int(waitKind);
        foot.waitText = waitText;
        foot.askText = askText;
        foot.askLabel = askAgainLabel;
    }
    if (store(m_foot, foot))
        Q_EMIT footChanged();
}

// Turns the grouped steps into plain values for the view. The order of sections and rows is kept
// as PlanSections gives it.
QList<GoalPlanSection> GoalPageState::planSections(const QList<GoalTask> &steps, const QString &first,
                                                  const QString &helper)
{
    QList<GoalPlanSection> sections;
    for (const PlanSections::Section &section : PlanSections::sections(steps, first, helper)) {
        GoalPlanSection shown{section.title, {}};
        for (const PlanSections::Row &row : section.rows) {
            QStringList details;
            for (const QString &part : {row.when, row.who}) {
                // Leaving out empty parts keeps a lone separator from appearing when a step has a
                // day but nobody named, or the other way round.
                if (!part.isEmpty())
                    details << part;
            }
            const QString detail = details.join(HomeCopy::separator);
            shown.rows << GoalPlanLine{row.id, row.title, detail,
                                       QString(row.title + QStringLiteral(", ") + HomeCopy::spoken(detail))};
        }
        sections << shown;
    }
    return sections;
}
