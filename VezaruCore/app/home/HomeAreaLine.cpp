// The home page's words and the actions its controls forward: the greeting,
// the assistant's line, the card and its list, the next event, the
// assistant's page, today's events and the navigation of the home stack.
#include "app/conversation/ConversationArea.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "base/Spawn.h"
#include "decisions/ApprovalRules.h"
#include "home/HomeCopy.h"
#include "home/TodayComposer.h"

// ---- the header

QString HomeArea::personName() const
{
    // The checks run in this order because the chain after loaded() reads the session and the
    // payload without testing them again. A payload with an empty first name falls through to the
    // session's name below.
    if (loaded() && !m_session->homeIfOffered()->value()->owner.first.isEmpty())
        return m_session->homeIfOffered()->value()->owner.first;
    // The root's ways may be asked only while a session is wired, so signed out the name is empty.
    return m_session ? m_ways.personName() : QString();
}

QString HomeArea::greeting() const
{
    return TodayComposer::greeting(personName(), clock().hour());
}

QString HomeArea::ownerInitial() const
{
    const QString name = personName();
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

// ---- the assistant's line and card

int HomeArea::draftCount() const
{
    // Counts approvals among the needs-now rows; the card's mode, the waiting count and the tray
    // summary rest on this number.
    int drafts = 0;
    for (const HomeItem &item : m_needsNow->rows())
        drafts += item.isApproval() ? 1 : 0;
    return drafts;
}

// Gathers the facts for the assistant's line and leaves the wording to ChiefLine::compose. It is
// composed afresh on each call, so the text, the second line and the button follow the state at
// the moment they are read.
ChiefLine HomeArea::chiefLine() const
{
    if (!loaded())
        return {};
    const HomePayload &payload = *m_session->homeIfOffered()->value();
    const QList<HomeItem> all = items();
    ChiefLine::Inputs in;
    in.itemCount = all.size();
    in.draftCount = draftCount();
    // Whatever is not an approval counts as a step here, waiting items included: 5 items with 2
    // drafts give 3.
    in.stepCount = in.itemCount - in.draftCount;
    QList<Approval> drafts;
    // A draft whose approval is not found is left out of the all-email test, though it still
    // counts in draftCount.
    for (const HomeItem &item : all) {
        if (const auto *draft = std::get_if<HomeItem::Approval>(&item.value))
            if (const auto held = approval(draft->pid))
                drafts << *held;
    }
    in.allEmail = HomeCopy::allEmail(drafts);
    in.doneThisVisit = m_ways.doneThisVisit();
    in.cancelledThisVisit = m_ways.cancelledThisVisit();
    if (payload.chief.firstLaunch)
        in.firstLaunchCount = payload.chief.firstLaunch->count;
    in.visitAway = m_ways.visitAway();
    in.hasGoals = !payload.goals.isEmpty();
    // Quiet only on the day's first open and before a step is done in this visit.
    in.quietNight = m_ways.firstOpenToday() && in.doneThisVisit == 0;
    const bool allOnTrack = std::all_of(payload.goals.begin(), payload.goals.end(), [](const HomeGoal &goal) {
        return goal.status.kind == GoalStatus::Case::onTrack;
    });
    // std::all_of is true for an empty list, so hasGoals keeps a home without goals from claiming
    // that all are on track.
    if (in.hasGoals && allOnTrack)
        in.onTrackCount = payload.goals.size();
    in.firstName = payload.owner.first;
    in.assistantName = payload.owner.cos;
    if (const auto &next = payload.chief.nextUp) {
        const auto goal = crewGoal(next->goalId);
        in.nextUpLine = HomeCopy::nextUpLine(*next, goal ? goal->title : QString());
    }
    return ChiefLine::compose(in);
}

QString HomeArea::chiefSecondSpoken() const
{
    return HomeCopy::spoken(chiefSecondLine());
}

QString HomeArea::chiefButton() const
{
    // A title without an action gives no button, the same test performChiefAction makes before it
    // acts.
    const ChiefLine line = chiefLine();
    return line.button && line.action ? *line.button : QString();
}

void HomeArea::performChiefAction()
{
    // Composed again at the tap, so the action is the one that fits the state now, and nothing
    // happens if the line has lost its button since.
    const ChiefLine line = chiefLine();
    if (!line.button || !line.action || !m_session)
        return;
    switch (*line.action) {
    case ChiefAction::gotIt:
        // The root drops the note from the held payload at once; the service hears later.
        spawn(m_goalsArea->markFirstLaunchSeen());
        return;
    case ChiefAction::giveGoal:
        m_ways.showSheet(HomeSheet::of(HomeSheet::Kind::NewGoal));
        return;
    case ChiefAction::seeThem:
        m_ways.openChief(std::nullopt, false);
        return;
    }
}

HomeArea::Mode HomeArea::mode() const
{
    if (m_needsNow->rows().isEmpty())
        return Mode::Clear;
    // 3 drafts and 5 steps still show a card; a fourth draft turns it into the waiting count.
    return draftCount() > 3 ? Mode::Waiting : Mode::Card;
}

QString HomeArea::cardItemId() const
{
    // The first row is the card, so putting an item off to the end of the list brings up the next
    // one.
    return m_needsNow->rows().isEmpty() ? QString() : m_needsNow->rows().first().id();
}

QString HomeArea::cardKey() const
{
    // With 5 drafts, settling one leaves 4 and the key stays "waiting"; at 3 it becomes the first
    // item's id, and the card counts as a new one.
    return mode() == Mode::Waiting ? QStringLiteral("waiting") : cardItemId();
}

int HomeArea::waitingCount() const
{
    return mode() == Mode::Waiting ? draftCount() : 0;
}

QString HomeArea::nextLine() const
{
    const EventsStore *events = m_session ? m_session->events : nullptr;
    // Signed out, without an events store and before its first value, the line is empty.
    if (!events || !events->value())
        return {};
    return HomeCopy::nextLine(events->value()->events, clock()).value_or(QString());
}

QString HomeArea::itemLine(const QString &itemId) const
{
    for (const HomeItem &item : m_needsNow->rows()) {
        if (item.id() != itemId)
            continue;
        if (const auto *draft = std::get_if<HomeItem::Approval>(&item.value)) {
            const auto held = approval(draft->pid);
            return held ? ApprovalRules::headline(*held) : QString();
        }
        if (const auto *step = std::get_if<HomeItem::Step>(&item.value))
            return step->title;
        if (const auto *waiting = std::get_if<HomeItem::Waiting>(&item.value))
            return waiting->title;
        // An item of another kind goes by its goal's title, and a goal that is not found gives an
        // empty line.
        const auto goal = crewGoal(item.goalId().value_or(QString()));
        return goal ? goal->title : QString();
    }
    return {};
}

// ---- the assistant's page

QString HomeArea::pageName() const
{
    // Once loaded, the payload's name is returned as it is, even when empty; the fallback name
    // serves only while the payload is still missing.
    if (loaded())
        return m_session->homeIfOffered()->value()->owner.cos;
    if (m_session) {
        const QString name = m_ways.assistantName();
        return name.isEmpty() ? HomeTalk::fallbackName : name;
    }
    return {};
}

QString HomeArea::settledLine() const
{
    const auto away = m_session ? m_ways.visitAway() : std::nullopt;
    if (!away || away->settled <= 0)
        return {};
    if (away->settled == 1)
        return QStringLiteral("While you were away, 1 thing settled itself. See it.");
    return QStringLiteral("While you were away, %1 things settled themselves. See them.").arg(away->settled);
}

void HomeArea::applyExpired()
{
    // Signed out or without a time away, an empty list is applied, so rows of an earlier absence
    // do not linger.
    const auto away = m_session ? m_ways.visitAway() : std::nullopt;
    m_expired->apply(away ? away->expired : QList<HomeExpired>());
}

// 2 drafts and 3 others read "2 to approve, 3 more"; 0 and 3 read "3 to look at"; 0 and 0 give an
// empty string.
QString HomeArea::summaryLine(int drafts, int others)
{
    QStringList parts;
    if (drafts >= 1) {
        parts << QString::number(drafts) + QStringLiteral(" to approve");
        if (others >= 1)
            parts << QString::number(others) + QStringLiteral(" more");
    } else if (others >= 1) {
        parts << QString::number(others) + QStringLiteral(" to look at");
    }
    return parts.join(QStringLiteral(", "));
}

QString HomeArea::traySummary() const
{
    const int drafts = draftCount();
    // Both counts come from the needs-now rows, so the difference cannot fall below zero.
    return summaryLine(drafts, trayCount() - drafts);
}

void HomeArea::openWaiting()
{
    if (m_session)
        m_ways.showSheet(HomeSheet::of(HomeSheet::Kind::Waiting));
}

// ---- your day

QString HomeArea::askLabel() const
{
    const QString name = m_session ? m_ways.assistantName() : QString();
    if (!name.isEmpty())
        return QStringLiteral("Ask ") + name + QStringLiteral(" about it");
    return QStringLiteral("Ask about it");
}

void HomeArea::askAbout(const QString &eventId)
{
    // The event is looked up by id at the tap, since the rows may have changed; one that is gone
    // does nothing.
    const int row = m_dayEvents->indexOf(eventId);
    if (row >= 0 && m_session)
        m_ways.talk(m_dayEvents->rows()[row].detail.askPrompt);
}

bool HomeArea::openMeeting(const QString &eventId)
{
    const int row = m_dayEvents->indexOf(eventId);
    if (row < 0)
        return false;
    const QUrl link = DayEventsListModel::webLink(m_dayEvents->rows()[row].detail.meetingLink);
    // False tells the caller that no meeting was opened: the event is gone, its link yields no web
    // address, nobody is signed in, or the root could not open it.
    return !link.isEmpty() && m_session && m_ways.openLink(link);
}

// ---- navigation of the home stack

void HomeArea::openAccount()
{
    Q_EMIT accountWanted();
}

void HomeArea::openChiefPage(bool focus)
{
    if (m_session)
        m_ways.openChief(std::nullopt, focus);
}

void HomeArea::openNewGoal()
{
    if (m_session)
        m_ways.showSheet(HomeSheet::of(HomeSheet::Kind::NewGoal));
}

void HomeArea::dismissSheet()
{
    if (m_session)
        m_ways.showSheet(std::nullopt);
}

void HomeArea::goBack()
{
    if (m_session)
        m_ways.goBack();
}
