/*
 * Builds the title, detail and single action of one item shown as a row, and carries that action
 * out. reread() runs when the item id changes or the chief card signals, and stores a new row only
 * if it differs from the last. The stored row also keeps the ids the action needs, so act() passes
 * on what was last read and the chief card does the work.
 */
#include "app/home/ChiefRowState.h"

#include "app/home/ChiefCard.h"
#include "app/drafts/DraftFacts.h"
#include "app/drafts/DraftsArea.h"
#include "app/home/HomeArea.h"
#include "base/HelperString.h"
#include "home/HomeCopy.h"
#include "home/HomeChipAction.h"
#include "home/HomeCopyDrafts.h"

ChiefRowState::ChiefRowState(ChiefCard *chief, QObject *parent) : QObject(parent)
{
    attach(chief);
}

void ChiefRowState::attach(ChiefCard *chief)
{
    // The first live card is kept; a null leaves the place open for a later call.
    if (!chief || m_chief)
        return;
    m_chief = chief;
    connect(chief, &ChiefCard::cardsChanged, this, &ChiefRowState::reread);
    // An item set before the card came: read it now.
    if (!m_itemId.isEmpty())
        reread();
}

void ChiefRowState::setItemId(const QString &itemId)
{
    if (itemId == m_itemId)
        return;
    m_itemId = itemId;
    Q_EMIT itemIdChanged();
    reread();
}

void ChiefRowState::reread()
{
    std::optional<HomeGoal> goal;
    const Row row = read(goal);
    // The goal is outside the row's comparison, so the face must be given it before the early
    // return.
    m_face.show(goal);
    if (row == m_row)
        return;
    m_row = row;
    Q_EMIT changed();
}

ChiefRowState::Row ChiefRowState::read(std::optional<HomeGoal> &goal) const
{
    Row row;
    const std::optional<HomeItem> item = m_chief && !m_itemId.isEmpty() ? m_chief->findItem(m_itemId) : std::nullopt;
    // With no card, no id or no matching item the row is blank: its action is NoAction and act()
    // does nothing.
    if (!item)
        return row;
    const HomeArea *home = m_chief->home();
    goal = home->crewGoal(item->goalId().value_or(QString()));
    const QString goalTitle = goal ? goal->title : QString();
    const QString now = m_chief->today();
    // Shared by steps and waits. Goal g1 and task t4 give the key "done/g1/t4"; a key that is not
    // empty is what makes guarded() true.
    const auto guarded = [&row](const QString &goalId, const QString &taskId) {
        row.goalId = goalId;
        row.taskId = taskId;
        row.verb = QStringLiteral("markDone");
        row.tapKey = QStringLiteral("done/") + goalId + u'/' + taskId;
    };
    if (const auto *a = std::get_if<HomeItem::Approval>(&item->value)) {
        // The draft in the same words as its approval card.
        const std::optional<DraftFacts> draft = m_chief->drafts()->facts(a->pid);
        const QString day = HomeCopy::itemDay(*item, home->clock().timeZone());
        // The goal's title comes first, then the draft's kind, then nothing when neither is found.
        const QString name = goal ? goalTitle : draft ? draft->kindLabel : QString();
        // Days are compared as text, which follows the calendar only for year-first, zero-padded
        // days. An unreadable day, or one not before today, reads as "today".
        const QString when
            = HomeCopy::isValidDay(day) && day < now ? HomeCopy::since(day, now) : QStringLiteral("today");
        row.title = draft ? draft->title : QString();
        row.detail = name + HomeCopy::separator + when;
        row.action = Action::Read;
        row.actionLabel = QStringLiteral("Read it");
        row.pid = a->pid;
    } else if (const auto *step = std::get_if<HomeItem::Step>(&item->value)) {
        // The separator travels with the day, so a step without a valid day leaves none dangling
        // after the goal's title.
        const QString when = HomeCopy::isValidDay(step->day)
            ? QString(HomeCopy::separator + HomeCopy::stepDay(step->day, now))
            : QString();
        row.title = step->title;
        row.detail = goalTitle + when;
        row.action = Action::Done;
        row.actionLabel = QStringLiteral("Done");
        guarded(step->goalId, step->taskId);
    } else if (const auto *waiting = std::get_if<HomeItem::Waiting>(&item->value)) {
        row.title = waiting->title;
        row.detail = goalTitle + QStringLiteral(" · waiting on ") + waiting->who;
        row.action = Action::CameIn;
        row.actionLabel = QStringLiteral("It came in");
        guarded(waiting->goalId, waiting->taskId);
    } else if (const auto *setup = std::get_if<HomeItem::Setup>(&item->value)) {
        const QString helper = goal ? goal->helper.name : QString();
        row.title = HomeCopy::answerLabel(helper, m_chief->facesOn());
        row.detail = goalTitle;
        row.action = Action::Answer;
        row.actionLabel = HelperString::answer(helper).text(m_chief->facesOn());
        // Set directly and not through guarded(), so the tap key stays empty and opening the
        // answers is not held back.
        row.goalId = setup->goalId;
    }
    return row;
}

void ChiefRowState::act()
{
    if (!m_chief)
        return;
    // Each case reads only the ids that read() filled for that action: the draft's pid, the goal
    // and task, or the goal alone.
    switch (m_row.action) {
    case Action::Read:
        m_chief->readItAll(m_row.pid);
        break;
    case Action::Done:
        m_chief->markDone(m_row.goalId, m_row.taskId);
        break;
    case Action::CameIn:
        m_chief->itCameIn(m_row.goalId, m_row.taskId);
        break;
    case Action::Answer:
        m_chief->answer(m_row.goalId);
        break;
    case Action::NoAction:
        break;
    }
}
