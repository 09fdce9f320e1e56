/*
 * Turns one home item, or a count of waiting drafts, into the words and flags a card view shows. A
 * new item id, a new count or the chief card's change signal leads to reread(), which builds a
 * fresh card from the home and drafts areas, hands the goal to the face and announces a change
 * only if the card differs. Text heights come the other way, from the view, and decide only
 * whether the draft's text fits and so which layout is offered. Before a chief card is attached
 * the card stays blank.
 */
#include "app/home/ChiefItemState.h"

#include "app/home/ChiefCard.h"
#include "app/drafts/DraftFacts.h"
#include "app/drafts/DraftsArea.h"
#include "app/home/HomeArea.h"
#include "base/HelperString.h"
#include "goals/HomeCopyDays.h"
#include "home/HomeCopy.h"
#include "home/HomeChipAction.h"

ChiefItemState::ChiefItemState(ChiefCard *chief, QObject *parent) : QObject(parent)
{
    attach(chief);
}

void ChiefItemState::attach(ChiefCard *chief)
{
    // A null card is ignored, so a later call can still supply the real one. A second card is
    // refused while the first is alive, which keeps a single cardsChanged connection.
    if (!chief || m_chief)
        return;
    m_chief = chief;
    connect(chief, &ChiefCard::cardsChanged, this, &ChiefItemState::reread);
    // An item set before the card came: read it now.
    if (!m_itemId.isEmpty())
        reread();
}

void ChiefItemState::setItemId(const QString &itemId)
{
    if (itemId == m_itemId)
        return;
    m_itemId = itemId;
    Q_EMIT itemIdChanged();
    reread();
}

void ChiefItemState::setWaitingCount(int count)
{
    if (count == m_waitingCount)
        return;
    m_waitingCount = count;
    Q_EMIT waitingCountChanged();
    // The counting property is announced through changed(), which reread() sends, because the
    // counting card differs from the item's card.
    reread();
}

void ChiefItemState::setBodyHeight(double height)
{
    // qFuzzyCompare works relative to its arguments and is unreliable near 0, the height before
    // any measurement. Adding 1 to both sides avoids that.
    if (qFuzzyCompare(height + 1, m_bodyHeight + 1))
        return;
    m_bodyHeight = height;
    Q_EMIT measureChanged();
    // fits and layout derive from the heights and have their own signal, so both signals are
    // needed.
    Q_EMIT measuredChanged();
}

void ChiefItemState::setLineHeight(double height)
{
    if (qFuzzyCompare(height + 1, m_lineHeight + 1))
        return;
    m_lineHeight = height;
    Q_EMIT measureChanged();
    Q_EMIT measuredChanged();
}

bool ChiefItemState::fits(bool empty, double height, double lineHeight)
{
    // With a line height of 20 the limit is 120: a text 120 tall fits, one 121 tall does not. A
    // height of 0 means not measured yet and counts as not fitting, unless there is no text.
    return empty || (height > 0 && height <= 6 * lineHeight);
}

bool ChiefItemState::fits() const
{
    return fits(body().isEmpty(), m_bodyHeight, m_lineHeight);
}

ChiefItemState::Layout ChiefItemState::layout() const
{
    if (m_card.kind != Kind::ApprovalItem)
        return Layout::NoLayout;
    // Staleness is tested before the height, so a stale draft is not offered for approval even
    // when it is short.
    if (m_card.stale)
        return Layout::Stale;
    return fits() ? Layout::Fits : Layout::ReadFirst;
}

void ChiefItemState::reread()
{
    std::optional<HomeGoal> goal;
    const Card card = read(goal);
    // The goal is not part of Card, so the face is updated before the comparison; otherwise a goal
    // change that leaves the words alone would not reach it.
    m_face.show(goal);
    if (card == m_card)
        return;
    m_card = card;
    Q_EMIT changed();
    // The body and the stale flag come from the card and feed fits and layout, so these must be
    // announced here too.
    Q_EMIT measuredChanged();
}

ChiefItemState::Card ChiefItemState::read(std::optional<HomeGoal> &goal) const
{
    Card card;
    if (!m_chief)
        return card;
    // Counting wins over any item id. The kind stays NoItem and the goal stays empty, so the face
    // is shown without a goal.
    if (counting()) {
        card.eyebrow = QStringLiteral("Waiting for you");
        card.eyebrowSpoken = HomeCopy::spoken(card.eyebrow);
        card.sentence = HomeCopy::goThroughAll(m_waitingCount);
        return card;
    }
    const std::optional<HomeItem> item = m_itemId.isEmpty() ? std::nullopt : m_chief->findItem(m_itemId);
    if (!item)
        return card;
    const HomeArea *home = m_chief->home();
    const QString today = m_chief->today();
    goal = home->crewGoal(item->goalId().value_or(QString()));
    const auto *draftItem = std::get_if<HomeItem::Approval>(&item->value);
    const std::optional<Approval> draft = draftItem ? home->approval(draftItem->pid) : std::nullopt;
    card.eyebrow = HomeCopy::eyebrow(*item, goal ? &*goal : nullptr, draft ? &*draft : nullptr, today,
                                     m_chief->facesOn(), home->clock().timeZone());
    card.eyebrowSpoken = HomeCopy::spoken(card.eyebrow);
    card.openLabel = goal ? QString(QStringLiteral("Open ") + goal->title) : QString();
    if (draftItem) {
        card.kind = Kind::ApprovalItem;
        readDraft(card, draftItem->pid);
    } else if (const auto *step = std::get_if<HomeItem::Step>(&item->value)) {
        card.kind = Kind::StepItem;
        card.goalId = step->goalId;
        card.taskId = step->taskId;
        card.title = step->title;
        card.estimate = HomeCopy::aboutMinutes(step->estimate).value_or(QString());
        card.late = step->late;
        card.moveLabel = step->late ? QStringLiteral("Move to another day") : QStringLiteral("Move to tomorrow");
        card.picking = m_chief->isMoving(step->goalId, step->taskId);
        if (card.picking)
            card.dayChoices = GoalDayChoice::nextThree(today);
    } else if (const auto *waiting = std::get_if<HomeItem::Waiting>(&item->value)) {
        card.kind = Kind::WaitingItem;
        card.goalId = waiting->goalId;
        card.taskId = waiting->taskId;
        card.title = waiting->title;
        // The service may send the instant of asking: read it as a day in the person's zone.
        QString since = waiting->waitingSince;
        // A plain day also parses as an ISO instant, at midnight, so the day test below keeps it
        // from being shifted between zones. A real instant is converted: 23:30 UTC is already the
        // next day at UTC+2.
        const QDateTime instant = QDateTime::fromString(since, Qt::ISODate);
        if (!HomeCopy::isValidDay(since) && instant.isValid())
            since = home->clock().dayString(instant);
        card.asked = HomeCopy::asked(since, today);
    } else if (const auto *setup = std::get_if<HomeItem::Setup>(&item->value)) {
        card.kind = Kind::SetupItem;
        card.goalId = setup->goalId;
        // settingUp() needs this flag, so a setup item whose goal is not found does not show as
        // setting up.
        card.found = goal.has_value();
        const QString helper = goal ? goal->helper.name : QString();
        card.title = HomeCopy::answerLabel(helper, m_chief->facesOn());
        card.answerLabel = HelperString::answer(helper).text(m_chief->facesOn());
    }
    return card;
}

void ChiefItemState::readDraft(Card &card, const QString &pid) const
{
    card.pid = pid;
    // The draft in the same words as its approval card.
    const std::optional<DraftFacts> facts = m_chief->drafts()->facts(pid);
    // Without facts the card keeps its approval kind, but draft() is false and decision() reports
    // NoDecision.
    card.listed = facts.has_value();
    if (!facts)
        return;
    card.title = facts->title;
    card.recipients = facts->recipients;
    card.recipientsSpoken = facts->recipientsSpoken;
    card.body = facts->quotedBody;
    card.effect = facts->approveEffect;
    card.approveLabel = facts->approveLabel;
    // The first match wins: a pending undo is shown ahead of a send in flight, and the decision
    // buttons come only when neither holds.
    if (!m_chief->drafts()->undo())
        card.decision = Decision::NoDecision;
    else if (facts->pending)
        card.decision = Decision::PendingUndo;
    else if (facts->inFlight || facts->face == DraftCardState::Face::SendingFace)
        card.decision = Decision::Sending;
    else
        card.decision = Decision::DecisionRow;
    if (card.decision == Decision::Sending)
        card.sendingText = facts->wireLine;
    card.hairline = facts->hairline;
    card.stale = facts->stale;
    card.rowEnabled = m_chief->approvalsSettled();
}
