/*
 * Turns the home page's items into property maps for a view, and taps on them into draft, step and
 * navigation actions. The maps are built anew on each call from HomeArea, DraftsArea and the
 * session, so a view has to ask again when the revision rises, which happens when either area
 * reports a change. Draft taps go on to DraftsArea, while marking done and moving look the step up
 * in its plan and start the session's save without waiting for it. Picking a day is held in the
 * session's moving step, which startMove() sets and keepDay() or a finished pickDay() clears.
 */
#include "app/ChiefCard.h"

#include "app/DraftsArea.h"
#include "app/HomeArea.h"
#include "base/HelperString.h"
#include "base/ISODates.h"
#include "base/Spawn.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"
#include "goals/CrewCopyDays.h"
#include "goals/GoalSchedule.h"
#include "home/CrewChipAction.h"
#include "home/CrewCopy.h"
#include "home/CrewCopyDrafts.h"

namespace {

// Returns a copy that stays valid when the plan is replaced, or nullopt when the step is no longer
// in the plan.
std::optional<GoalTask> chiefTask(const Plan &plan, const QString &taskId)
{
    for (const GoalTask &task : plan.tasks)
        if (task.id == taskId)
            return task;
    return std::nullopt;
}

// These words are the "kind" values in the maps of card() and row(), so a change here has to be
// matched in the view.
QString chiefKindName(CrewItem::Kind kind)
{
    switch (kind) {
    case CrewItem::Kind::Approval:
        return QStringLiteral("approval");
    case CrewItem::Kind::Step:
        return QStringLiteral("step");
    case CrewItem::Kind::Waiting:
        return QStringLiteral("waiting");
    case CrewItem::Kind::Setup:
        return QStringLiteral("setup");
    }
    return {};
}

} // namespace

// The home area is the QObject parent and deletes this object with itself; the drafts area is only
// pointed to.
ChiefCard::ChiefCard(HomeArea *home, DraftsArea *drafts) : QObject(home), m_home(home), m_drafts(drafts)
{
    connect(home, &HomeArea::changed, this, &ChiefCard::bump);
    connect(drafts, &DraftsArea::cardsChanged, this, &ChiefCard::bump);
}

// Asked from the home area every time, so a change of session is picked up without any wiring
// here. It can be null, for instance while the card is still on screen.
const SessionBundle *ChiefCard::session() const
{
    return m_home->session();
}

void ChiefCard::bump()
{
    // The number has no meaning of its own; it changes so that bindings which read it run again.
    ++m_revision;
    Q_EMIT revisionChanged();
}

const QString ChiefCard::laterWord = QStringLiteral("Later");

// The day in the zone of the home area's clock. Other methods here compare such day strings with <
// as text.
QString ChiefCard::today() const
{
    const ClientClock clock = m_home->clock();
    return clock.dayString(clock.now());
}

bool ChiefCard::facesOn() const
{
    return m_home->facesOn();
}

// Searches the home area's later items by id. An item that has left that list gives nullopt, which
// card() and row() turn into a map with an empty kind.
std::optional<CrewItem> ChiefCard::findItem(const QString &itemId) const
{
    for (const CrewItem &item : m_home->laterItems())
        if (item.id() == itemId)
            return item;
    return std::nullopt;
}

QString ChiefCard::moreLine() const
{
    const QString mode = m_home->mode();
    // Any mode other than "waiting" and "clear" is treated as a card.
    const CrewMode crewMode = mode == u"waiting" ? CrewMode::waiting
        : mode == u"clear"                       ? CrewMode::clear
                                                 : CrewMode::card;
    return CrewCopy::whenReadyLine(m_home->more()->rows(), today(), crewMode, m_home->clock().timeZone());
}

QString ChiefCard::moreSpoken() const
{
    return CrewCopy::spoken(moreLine());
}

// The goal's face for HelperMark; empty without a goal.
QVariantMap ChiefCard::face(const std::optional<CrewGoal> &goal) const
{
    if (!goal)
        return {};
    // The status decides needsYou, paused and done, so at most one of them is true. The muted flag
    // comes from the progress instead and can go with any of them.
    const GoalStatus::Case status = goal->status.kind;
    return {
        {QStringLiteral("goalId"), goal->id},
        {QStringLiteral("title"), goal->title},
        {QStringLiteral("helperName"), goal->helper.name},
        {QStringLiteral("helperShape"), HelperShapes::rawValue(goal->helper.shape)},
        {QStringLiteral("helperColour"), goal->helper.colour},
        {QStringLiteral("helperInitial"), goal->helper.initial},
        {QStringLiteral("fraction"), goal->progress.fraction},
        {QStringLiteral("needsYou"), status == GoalStatus::Case::needs},
        {QStringLiteral("paused"), status == GoalStatus::Case::paused},
        {QStringLiteral("done"), status == GoalStatus::Case::done},
        {QStringLiteral("muted"), goal->progress.state == u"missed"},
    };
}

// Keys: id, kind, eyebrow, eyebrowSpoken, openLabel, face ({} for the
// assistant's mark); approval: listed, pid, title, recipients,
// recipientsSpoken, body (quoted, "" for none), effect, decision ("row",
// "pending", "sending"), hairline, sendingText, layout ("stale" or "check":
// the view measures whether the text fits), approveLabel, rowEnabled; step:
// goalId, taskId, title, estimate, late, moveLabel, picking, dayChoices;
// waiting: goalId, taskId, title, asked; setup: goalId, found, title,
// answerLabel.
QVariantMap ChiefCard::card(const QString &itemId) const
{
    const std::optional<CrewItem> item = findItem(itemId);
    if (!item)
        return {{QStringLiteral("kind"), QString()}};
    // An item without a goal is looked up under an empty id. When no goal is found, the face is an
    // empty map and openLabel an empty string.
    const std::optional<CrewGoal> goal = m_home->crewGoal(item->goalId().value_or(QString()));
    const auto *draftItem = std::get_if<CrewItem::Approval>(&item->value);
    // Fetched here for the eyebrow only; draftPart() looks the draft up again by its pid.
    const std::optional<Approval> draft = draftItem ? m_home->approval(draftItem->pid) : std::nullopt;
    const QString eyebrow = CrewCopy::eyebrow(*item, goal ? &*goal : nullptr, draft ? &*draft : nullptr, today(),
                                              facesOn(), m_home->clock().timeZone());
    QVariantMap card{
        {QStringLiteral("id"), item->id()},
        {QStringLiteral("kind"), chiefKindName(item->kind())},
        {QStringLiteral("eyebrow"), eyebrow},
        {QStringLiteral("eyebrowSpoken"), CrewCopy::spoken(eyebrow)},
        {QStringLiteral("openLabel"), goal ? QString(QStringLiteral("Open ") + goal->title) : QString()},
        {QStringLiteral("face"), face(goal)},
    };
    // Inserting a map into a map merges the keys, so the keys of a part land beside the common
    // ones. A part must not reuse a common key such as "title" of another kind by accident,
    // because the later insert wins.
    if (draftItem)
        card.insert(draftPart(draftItem->pid));
    else if (const auto *step = std::get_if<CrewItem::Step>(&item->value))
        card.insert(stepPart(*step));
    else if (const auto *waiting = std::get_if<CrewItem::Waiting>(&item->value)) {
        card.insert(QStringLiteral("goalId"), waiting->goalId);
        card.insert(QStringLiteral("taskId"), waiting->taskId);
        card.insert(QStringLiteral("title"), waiting->title);
        // The service may send the instant of asking: read it as a day in the person's zone.
        QString since = waiting->waitingSince;
        // Qt also reads a plain day as an instant at midnight, so the valid-day test keeps a plain
        // day from being converted and perhaps shifted. A real instant of 23:30 UTC becomes the
        // next day for a person two hours ahead. Text that is neither is passed on unchanged.
        const QDateTime instant = QDateTime::fromString(since, Qt::ISODate);
        if (!CrewCopy::isValidDay(since) && instant.isValid())
            since = m_home->clock().dayString(instant);
        card.insert(QStringLiteral("asked"), CrewCopy::asked(since, today()));
    } else if (const auto *setup = std::get_if<CrewItem::Setup>(&item->value)) {
        card.insert(QStringLiteral("goalId"), setup->goalId);
        // Lets the view tell a missing goal from one whose helper has no name, since both give the
        // labels an empty name.
        card.insert(QStringLiteral("found"), goal.has_value());
        card.insert(QStringLiteral("title"), CrewCopy::answerLabel(goal ? goal->helper.name : QString(), facesOn()));
        card.insert(QStringLiteral("answerLabel"),
                    HelperString::answer(goal ? goal->helper.name : QString()).text(facesOn()));
    }
    return card;
}

// The pid and listed keys are present in every result. The others are missing once the draft is no
// longer listed, so the view has to check listed first.
QVariantMap ChiefCard::draftPart(const QString &pid) const
{
    QVariantMap part{{QStringLiteral("pid"), pid}};
    const std::optional<Approval> draft = m_home->approval(pid);
    part.insert(QStringLiteral("listed"), draft.has_value());
    if (!draft)
        return part;
    const ClientClock clock = m_home->clock();
    const ApprovalKind kind = ApprovalRules::kind(*draft);
    const QString body = ApprovalRules::draftFields(*draft, clock.timeZone()).body;
    // When there is no effect sentence for this kind and number of attendees, the longer
    // explanation is used instead.
    const QString effect = CrewCopy::approveEffect(kind.key, CrewCopy::attendeeCount(*draft))
                               .value_or(ApprovalRules::explanation(*draft, clock.timeZone()));
    const QString recipients = CrewCopy::fromYourEmail(*draft).value_or(QString());
    part.insert(QStringLiteral("title"), ApprovalRules::headline(*draft));
    part.insert(QStringLiteral("recipients"), recipients);
    part.insert(QStringLiteral("recipientsSpoken"), CrewCopy::spoken(recipients));
    // The quotation marks are left off an empty body, so that the view can still test for an empty
    // string.
    part.insert(QStringLiteral("body"), body.isEmpty() ? QString() : u'\u201C' + body + u'\u201D');
    part.insert(QStringLiteral("effect"), effect);
    part.insert(QStringLiteral("approveLabel"), ApprovalRules::approveLabel(kind.key));

    // The decision area follows the coordinator for this draft.
    const UndoCoordinator *undo = m_drafts->undo();
    QString decision = QStringLiteral("row");
    // The order decides when several states hold: a draft that is both pending and in flight shows
    // "pending". An outcome of Sending counts like a draft in flight, and if none of these applies
    // the decision stays "row".
    if (undo && undo->pending().contains(pid)) {
        decision = QStringLiteral("pending");
    } else if (undo
               && (undo->inFlight().contains(pid)
                   || (undo->outcomes().contains(pid)
                       && undo->outcomes().value(pid).kind == UndoCoordinator::Outcome::Sending))) {
        decision = QStringLiteral("sending");
        // Both a cancel and an approval pass through "sending"; the last action tells which word
        // to show.
        const bool cancelling = undo->lastAction().value(pid) == DecisionAction::Cancel;
        part.insert(QStringLiteral("sendingText"),
                    QString((cancelling ? QStringLiteral("Canceling") : ApprovalRules::progressWord(kind.key))
                            + QStringLiteral("...")));
    }
    // Without a coordinator there is no state to follow, so the decision is emptied and matches
    // none of the three words.
    if (!undo)
        decision = QString();
    part.insert(QStringLiteral("decision"), decision);
    part.insert(QStringLiteral("hairline"), session() && session()->homeLayout());
    // A draft from an earlier day is settled here; for the rest the view measures the text, with
    // fits() holding the limit.
    part.insert(QStringLiteral("layout"),
                ApprovalRules::isFromEarlierDay(*draft, clock) ? QStringLiteral("stale") : QStringLiteral("check"));
    // The same test as AppModel::approvalsConfirmed(), made on the session's store: the buttons
    // stay disabled until the list is confirmed and again while it is stale.
    const ApprovalsStore *store = session() ? session()->approvals : nullptr;
    part.insert(QStringLiteral("rowEnabled"),
                store && store->confirmed() && store->state().kind != DataState::Kind::Stale);
    return part;
}

QVariantMap ChiefCard::stepPart(const CrewItem::Step &step) const
{
    const std::optional<StepRef> moving = session() ? session()->movingStep() : std::nullopt;
    const std::optional<Plan> plan = m_home->goalPlan(step.goalId);
    // Picking is on when the session's moving step is exactly this one and the step is still in
    // its plan. Otherwise dayChoices stays empty.
    const bool picking = moving && moving->goalId == step.goalId && moving->taskId == step.taskId && plan
        && chiefTask(*plan, step.taskId);
    QVariantList days;
    if (picking)
        for (const QString &day : CrewCopy::nextThreeDays(today()))
            days << QVariantMap{{QStringLiteral("day"), day}, {QStringLiteral("label"), ISODates::shortDay(day)}};
    // The label follows lateness: a late step reads "Move to another day", one that is not late
    // "Move to tomorrow".
    return {
        {QStringLiteral("goalId"), step.goalId},
        {QStringLiteral("taskId"), step.taskId},
        {QStringLiteral("title"), step.title},
        {QStringLiteral("estimate"), CrewCopy::aboutMinutes(step.estimate).value_or(QString())},
        {QStringLiteral("late"), step.late},
        {QStringLiteral("moveLabel"),
         step.late ? QStringLiteral("Move to another day") : QStringLiteral("Move to tomorrow")},
        {QStringLiteral("picking"), picking},
        {QStringLiteral("dayChoices"), days},
    };
}

QVariantMap ChiefCard::summary(int count) const
{
    const QString eyebrow = QStringLiteral("Waiting for you");
    return {
        {QStringLiteral("eyebrow"), eyebrow},
        {QStringLiteral("eyebrowSpoken"), CrewCopy::spoken(eyebrow)},
        {QStringLiteral("sentence"), CrewCopy::goThroughAll(count)},
    };
}

// Keys: id, kind, title, detail, face, action ("read", "done", "cameIn",
// "answer"), actionLabel, goalId, taskId, pid, verb and key ("" when unguarded).
QVariantMap ChiefCard::row(const QString &itemId) const
{
    const std::optional<CrewItem> item = findItem(itemId);
    if (!item)
        return {{QStringLiteral("kind"), QString()}};
    const std::optional<CrewGoal> goal = m_home->crewGoal(item->goalId().value_or(QString()));
    const QString goalTitle = goal ? goal->title : QString();
    const QString now = today();
    QVariantMap row{
        {QStringLiteral("id"), item->id()},   {QStringLiteral("kind"), chiefKindName(item->kind())},
        {QStringLiteral("face"), face(goal)}, {QStringLiteral("verb"), QString()},
        {QStringLiteral("key"), QString()},
    };
    // Goal g1 and task t2 give the key done/g1/t2. doneWith() builds the same verb and key for
    // allowTap(), so the two places have to change together.
    const auto guarded = [&row](const QString &goalId, const QString &taskId) {
        row.insert(QStringLiteral("goalId"), goalId);
        row.insert(QStringLiteral("taskId"), taskId);
        row.insert(QStringLiteral("verb"), QStringLiteral("markDone"));
        row.insert(QStringLiteral("key"), QString(QStringLiteral("done/") + goalId + u'/' + taskId));
    };
    if (const auto *a = std::get_if<CrewItem::Approval>(&item->value)) {
        const std::optional<Approval> draft = m_home->approval(a->pid);
        const QString day = CrewCopy::itemDay(*item, m_home->clock().timeZone());
        // The name falls back from the goal's title to the draft's kind label, and to nothing when
        // the draft is gone too.
        const QString name = goal ? goalTitle : draft ? ApprovalRules::kind(*draft).label : QString();
        // Only a valid day before today gets a "since" text. Today, a later day and an unreadable
        // one all read "today".
        const QString when
            = CrewCopy::isValidDay(day) && day < now ? CrewCopy::since(day, now) : QStringLiteral("today");
        row.insert(QStringLiteral("title"), draft ? ApprovalRules::headline(*draft) : QString());
        row.insert(QStringLiteral("detail"), QString(name + CrewCopy::separator + when));
        row.insert(QStringLiteral("action"), QStringLiteral("read"));
        row.insert(QStringLiteral("actionLabel"), QStringLiteral("Read it"));
        row.insert(QStringLiteral("pid"), a->pid);
    } else if (const auto *step = std::get_if<CrewItem::Step>(&item->value)) {
        // The separator belongs to the day text, so a step without a valid day shows the goal's
        // title with nothing dangling after it.
        const QString when = CrewCopy::isValidDay(step->day)
            ? QString(CrewCopy::separator + CrewCopy::stepDay(step->day, now))
            : QString();
        row.insert(QStringLiteral("title"), step->title);
        row.insert(QStringLiteral("detail"), QString(goalTitle + when));
        row.insert(QStringLiteral("action"), QStringLiteral("done"));
        row.insert(QStringLiteral("actionLabel"), QStringLiteral("Done"));
        guarded(step->goalId, step->taskId);
    } else if (const auto *waiting = std::get_if<CrewItem::Waiting>(&item->value)) {
        row.insert(QStringLiteral("title"), waiting->title);
        row.insert(QStringLiteral("detail"), QString(goalTitle + QStringLiteral(" · waiting on ") + waiting->who));
        row.insert(QStringLiteral("action"), QStringLiteral("cameIn"));
        row.insert(QStringLiteral("actionLabel"), QStringLiteral("It came in"));
        // The same verb as a step's Done button, because itCameIn() also ends in marking the step
        // done.
        guarded(waiting->goalId, waiting->taskId);
    } else if (const auto *setup = std::get_if<CrewItem::Setup>(&item->value)) {
        const QString helper = goal ? goal->helper.name : QString();
        row.insert(QStringLiteral("title"), CrewCopy::answerLabel(helper, facesOn()));
        row.insert(QStringLiteral("detail"), goalTitle);
        row.insert(QStringLiteral("action"), QStringLiteral("answer"));
        row.insert(QStringLiteral("actionLabel"), HelperString::answer(helper).text(facesOn()));
        row.insert(QStringLiteral("goalId"), setup->goalId);
    }
    return row;
}

// Empty text fits without being measured. Other text fits up to six lines: at a line height of 20,
// a height of 120 fits and 121 does not. A height of 0 does not count as fitting.
bool ChiefCard::fits(bool empty, double height, double lineHeight)
{
    return empty || (height > 0 && height <= 6 * lineHeight);
}

// ---- drafts

void ChiefCard::approve(const QString &pid)
{
    m_drafts->tapApprove(pid);
}

void ChiefCard::cancel(const QString &pid)
{
    // The card cancels at once; the undo window is the second thought.
    m_drafts->tapCancel(pid, false);
}

void ChiefCard::snooze(const QString &pid)
{
    m_drafts->tapLater(pid, false);
}

void ChiefCard::rewrite(const QString &pid)
{
    // allowTap() has the last word here; when it refuses, no edit is requested.
    if (session() && session()->allowTap(QStringLiteral("edit"), QStringLiteral("edit/") + pid))
        session()->requestEdit(pid);
}

void ChiefCard::readItAll(const QString &pid)
{
    if (!pid.isEmpty() && session())
        session()->showSheet(HomeSheet::readApprove(pid));
}

void ChiefCard::undoFromHairline(const QString &pid)
{
    m_drafts->undoWithToast(pid);
}

// ---- steps

void ChiefCard::doneWith(const QString &goalId, const QString &taskId, const std::optional<QString> &toast)
{
    // The view passes ids alone, so the step is looked up again, and a tap on one that has since
    // left the plan does nothing.
    const std::optional<Plan> plan = m_home->goalPlan(goalId);
    const std::optional<GoalTask> task = plan ? chiefTask(*plan, taskId) : std::nullopt;
    if (!task)
        return;
    // The count is written before the step is ticked.
    const SessionBundle *session = this->session();
    // Without a toast of its own the line states the count including this step. If it starts with
    // "Done. ", setStepStatus() writes it again from the plan's counts.
    const QString text = toast.value_or(CrewCopy::doneOfNext(session->goalProgress(goalId)));
    if (!session->allowTap(QStringLiteral("markDone"), QStringLiteral("done/") + goalId + u'/' + taskId))
        return;
    // Runs on without being awaited, so the saved-or-not result is not seen here. The true asks
    // for the toast with Undo.
    spawn(session->setStepStatus(*plan, *task, QStringLiteral("done"), true, text));
}

void ChiefCard::markDone(const QString &goalId, const QString &taskId)
{
    doneWith(goalId, taskId, std::nullopt);
}

void ChiefCard::itCameIn(const QString &goalId, const QString &taskId)
{
    // Passing a fixed toast replaces the count line; the step is ticked in the same way as by
    // markDone().
    doneWith(goalId, taskId, cameInToast);
}

void ChiefCard::moveTo(const QString &goalId, const QString &taskId, const QString &day, const QString &toast)
{
    const std::optional<Plan> plan = m_home->goalPlan(goalId);
    const std::optional<GoalTask> task = plan ? chiefTask(*plan, taskId) : std::nullopt;
    if (!task)
        return;
    // startMove() uses the same verb and key, so a direct move and opening the day picker share
    // one guard for a step.
    if (!session()->allowTap(QStringLiteral("move"), QStringLiteral("move/") + goalId + u'/' + taskId))
        return;
    spawn(session()->moveStep(*plan, *task, day, toast));
}

// Takes the move over by value and keeps it alive until it ends. The picker closes whether or not
// the move was saved, because moveStep() reports no result. The QPointer covers a card destroyed
// in the meantime.
QCoro::Task<> ChiefCard::runMoveThenClose(QPointer<ChiefCard> self, QCoro::Task<> move)
{
    co_await std::move(move);
    if (self && self->session())
        self->session()->setMovingStep(std::nullopt);
}

void ChiefCard::moveToTomorrow(const QString &goalId, const QString &taskId)
{
    // Worked out once, so the day that is saved and the day named in the toast are the same even
    // around midnight.
    const QString tomorrow = ISODates::day(today(), 1);
    moveTo(goalId, taskId, tomorrow,
           QStringLiteral("Moved to tomorrow, ") + ISODates::longDay(tomorrow, m_home->clock().timeZone()) + u'.');
}

void ChiefCard::remindMonday(const QString &goalId, const QString &taskId)
{
    // One day past the end of the current week, which is the first day of the next week whatever
    // today is.
    moveTo(goalId, taskId, ISODates::day(GoalSchedule::weekEnd(today()), 1), mondayToast);
}

// Moves nothing yet: it marks the step as moving, and stepPart() then offers the days.
void ChiefCard::startMove(const QString &goalId, const QString &taskId)
{
    if (session() && session()->allowTap(QStringLiteral("move"), QStringLiteral("move/") + goalId + u'/' + taskId))
        session()->setMovingStep(StepRef{goalId, taskId});
}

void ChiefCard::pickDay(const QString &goalId, const QString &taskId, const QString &day)
{
    const std::optional<Plan> plan = m_home->goalPlan(goalId);
    const std::optional<GoalTask> task = plan ? chiefTask(*plan, taskId) : std::nullopt;
    // Only a day from today on, in the person's zone.
    if (!task || !CrewCopy::isValidDay(day) || day < today())
        return;
    // allowTap() is not asked here; startMove() asks it when the picker opens. No toast text is
    // passed, so moveStep() names the chosen day itself.
    spawn(runMoveThenClose(this, session()->moveStep(*plan, *task, day, std::nullopt)));
}

void ChiefCard::keepDay()
{
    // Closes the picker and leaves the step on its day.
    if (session())
        session()->setMovingStep(std::nullopt);
}

void ChiefCard::laterToday(const QString &itemId)
{
    const std::optional<CrewItem> item = findItem(itemId);
    // The item must still be among the later items; an id from an outdated card finds nothing and
    // is ignored.
    if (item && session()->allowTap(QStringLiteral("later"), QStringLiteral("later/") + itemId))
        m_home->putOff(*item);
}

// ---- opening

void ChiefCard::answer(const QString &goalId)
{
    if (session())
        session()->answerGoal(goalId);
}

void ChiefCard::openWaiting()
{
    if (session())
        session()->showSheet(HomeSheet::of(HomeSheet::Kind::Waiting));
}

void ChiefCard::openGoal(const QString &goalId)
{
    if (session())
        session()->openGoal(goalId);
}
