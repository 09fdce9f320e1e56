// The home page's words and the actions its controls forward: the greeting,
// the assistant's line, the card and its list, the next event, the
// assistant's page, today's events and the navigation of the home stack.
#include "app/AppModel.h"
#include "app/ConversationArea.h"
#include "app/HomeArea.h"
#include "decisions/ApprovalRules.h"
#include "devices/MacPlaces.h"
#include "home/CrewCopy.h"
#include "home/TodayComposer.h"

// Fixed words keyed by name. The three taken from ConversationArea share that class's constants,
// so the home page and the conversation keep the same wording. markDonePrefix ends in a colon and
// a space, so text can follow it directly.
QVariantMap HomeArea::texts()
{
    return {
        {QStringLiteral("home"), QStringLiteral("Home")},
        {QStringLiteral("account"), QStringLiteral("Account and devices")},
        {QStringLiteral("loadingDay"), QStringLiteral("Loading your day")},
        {QStringLiteral("tryAgain"), QStringLiteral("Try again")},
        {QStringLiteral("yourGoals"), QStringLiteral("Your goals")},
        {QStringLiteral("newGoal"), QStringLiteral("New goal")},
        {QStringLiteral("open"), QStringLiteral("Open")},
        {QStringLiteral("close"), QStringLiteral("Close")},
        {QStringLiteral("back"), QStringLiteral("Back")},
        {QStringLiteral("chiefSubtitle"), QStringLiteral("Your Zurur iv Adoze")},
        {QStringLiteral("justYou"), QStringLiteral("Just you. Same conversation as Telegram.")},
        {QStringLiteral("nothingNeedsYou"), QStringLiteral("Nothing needs you today.")},
        {QStringLiteral("messages"), QStringLiteral("Messages")},
        {QStringLiteral("onlyYou"), ConversationArea::onlyYouText},
        {QStringLiteral("message"), ConversationArea::messageWord},
        {QStringLiteral("send"), ConversationArea::sendWord},
        {QStringLiteral("needsYou"), QStringLiteral("Needs you")},
        {QStringLiteral("goThrough"), QStringLiteral("Go through them")},
        {QStringLiteral("expired"), QStringLiteral("Expired")},
        {QStringLiteral("yourDay"), QStringLiteral("Your day")},
        {QStringLiteral("expanded"), QStringLiteral("Expanded")},
        {QStringLiteral("collapsed"), QStringLiteral("Collapsed")},
        {QStringLiteral("detailsShown"), QStringLiteral("Details shown")},
        {QStringLiteral("showsDetails"), QStringLiteral("Shows the details")},
        {QStringLiteral("hidesDetails"), QStringLiteral("Hides the details")},
        {QStringLiteral("scrollsToIt"), QStringLiteral("Scrolls to it")},
        {QStringLiteral("yourDrafts"), QStringLiteral("your drafts")},
        {QStringLiteral("draftsAbsent"),
         QStringLiteral("Drafts waiting for your approval will appear here once your Zurur iv Adoze is set up.")},
        {QStringLiteral("nothingWaiting"), QStringLiteral("Nothing is waiting for your approval.")},
        {QStringLiteral("nextUp"), QStringLiteral("Next up")},
        {QStringLiteral("yourGoalsWhat"), QStringLiteral("your goals")},
        {QStringLiteral("goalsAbsent"),
         QStringLiteral("Your goals and their steps will appear here once you set them with your Zurur iv Adoze.")},
        {QStringLiteral("nothingDue"), QStringLiteral("Nothing is due today.")},
        {QStringLiteral("seeAllGoals"), QStringLiteral("See all goals")},
        {QStringLiteral("markDonePrefix"), QStringLiteral("Mark done: ")},
        {QStringLiteral("markDone"), QStringLiteral("Mark done")},
    };
}

// ---- the header

QString HomeArea::personName() const
{
    // The payload's name comes first; the session's stands in before the payload has loaded or
    // when its first name is empty. With no session either, the name is empty.
    if (loaded() && !m_model->crew()->value()->owner.first.isEmpty())
        return m_model->crew()->value()->owner.first;
    return m_model->session() ? m_model->session()->name : QString();
}

QString HomeArea::greeting() const
{
    return TodayComposer::greeting(personName(), m_model->clock().hour());
}

QString HomeArea::ownerInitial() const
{
    const QString name = personName();
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

// ---- the assistant's line and card

int HomeArea::draftCount() const
{
    // Counts the approvals in the rows refresh last applied. mode(), waitingCount(), traySummary()
    // and chiefLine() all rest on this number, so they agree on how many drafts there are.
    int drafts = 0;
    for (const CrewItem &item : m_needsNow->rows())
        drafts += item.isApproval() ? 1 : 0;
    return drafts;
}

// Gathers facts from the payload, the needs-now items and the visit, and leaves the choice of
// words to ChiefLine::compose. chiefButton and performChiefAction both call it, so the button
// shown and the action run follow the same rules.
ChiefLine HomeArea::chiefLine() const
{
    if (!loaded())
        return {};
    const CrewPayload &payload = *m_model->crew()->value();
    const QList<CrewItem> all = items();
    ChiefLine::Inputs in;
    in.itemCount = all.size();
    in.draftCount = draftCount();
    // Everything that is not a draft counts as a step here, waiting items too: 5 items with 2
    // drafts give 3.
    in.stepCount = in.itemCount - in.draftCount;
    QList<Approval> drafts;
    for (const CrewItem &item : all) {
        if (const auto *draft = std::get_if<CrewItem::Approval>(&item.value))
            if (const auto held = m_model->approval(draft->pid))
                drafts << *held;
    }
    in.allEmail = CrewCopy::allEmail(drafts);
    in.doneThisVisit = m_model->doneThisVisit();
    in.cancelledThisVisit = m_model->cancelledThisVisit();
    if (payload.chief.firstLaunch)
        in.firstLaunchCount = payload.chief.firstLaunch->count;
    in.visitAway = m_model->visitAway();
    in.hasGoals = !payload.goals.isEmpty();
    // Quiet only until the first thing is done: a doneThisVisit of 1 turns it off even on the
    // day's first open.
    in.quietNight = m_model->firstOpenToday() && m_model->doneThisVisit() == 0;
    const bool allOnTrack = std::all_of(payload.goals.begin(), payload.goals.end(), [](const CrewGoal &goal) {
        return goal.status.kind == GoalStatus::Case::onTrack;
    });
    // all_of is true for an empty list, so hasGoals keeps a person without goals from counting as
    // all on track. One goal off track leaves onTrackCount at its default, while 3 of 3 on track
    // set it to 3.
    if (in.hasGoals && allOnTrack)
        in.onTrackCount = payload.goals.size();
    in.firstName = payload.owner.first;
    in.chiefName = payload.owner.cos;
    if (const auto &next = payload.chief.nextUp) {
        const auto goal = m_model->crewGoal(next->goalId);
        in.nextUpLine = CrewCopy::nextUpLine(*next, goal ? goal->title : QString());
    }
    return ChiefLine::compose(in);
}

QString HomeArea::chiefSecondSpoken() const
{
    return CrewCopy::spoken(chiefSecondLine());
}

// Both a label and an action are needed, the same test performChiefAction makes, so a shown button
// has something to run.
QString HomeArea::chiefButton() const
{
    const ChiefLine line = chiefLine();
    return line.button && line.action ? *line.button : QString();
}

static QCoro::Task<> homeMarkFirstLaunchSeen(QPointer<AppModel> model)
{
    if (model)
        co_await model->markFirstLaunchSeen();
}

void HomeArea::performChiefAction()
{
    // The line is composed again at the press, so the action follows the present state even if it
    // changed since the button was drawn.
    const ChiefLine line = chiefLine();
    if (!line.button || !line.action)
        return;
    switch (*line.action) {
    case ChiefAction::gotIt:
        // The model drops the note from the held payload at once; the service hears later.
        homeMarkFirstLaunchSeen(m_model);
        return;
    case ChiefAction::giveGoal:
        m_model->setSheet(HomeSheet::of(HomeSheet::Kind::NewGoal));
        return;
    case ChiefAction::seeThem:
        m_model->openChief(std::nullopt, false);
        return;
    }
}

// Four or more drafts give "waiting"; a list with three drafts or fewer gives "card", and an empty
// list "clear". refresh relies on this when it splits the rows between the card and the list below
// it.
QString HomeArea::mode() const
{
    if (m_needsNow->rows().isEmpty())
        return QStringLiteral("clear");
    return draftCount() > 3 ? QStringLiteral("waiting") : QStringLiteral("card");
}

QString HomeArea::cardItemId() const
{
    return m_needsNow->rows().isEmpty() ? QString() : m_needsNow->rows().first().id();
}

// All of waiting mode shares one key, so going from 6 drafts to 5 keeps it; in card mode the key
// moves with the first item.
QString HomeArea::cardKey() const
{
    return mode() == QLatin1String("waiting") ? QStringLiteral("waiting") : cardItemId();
}

int HomeArea::waitingCount() const
{
    return mode() == QLatin1String("waiting") ? draftCount() : 0;
}

QString HomeArea::nextLine() const
{
    const EventsStore *events = m_model->events();
    if (!events || !events->value())
        return {};
    return CrewCopy::nextLine(events->value()->events, m_model->clock()).value_or(QString());
}

// The first row with the id decides, by kind: a draft's headline, a step's or waiting item's
// title, and for other kinds the goal's title. A draft or goal the model does not hold gives an
// empty line, as does an unknown id.
QString HomeArea::itemLine(const QString &itemId) const
{
    for (const CrewItem &item : m_needsNow->rows()) {
        if (item.id() != itemId)
            continue;
        if (const auto *draft = std::get_if<CrewItem::Approval>(&item.value)) {
            const auto held = m_model->approval(draft->pid);
            return held ? ApprovalRules::headline(*held) : QString();
        }
        if (const auto *step = std::get_if<CrewItem::Step>(&item.value))
            return step->title;
        if (const auto *waiting = std::get_if<CrewItem::Waiting>(&item.value))
            return waiting->title;
        const auto goal = m_model->crewGoal(item.goalId().value_or(QString()));
        return goal ? goal->title : QString();
    }
    return {};
}

// ---- the assistant's page

QString HomeArea::pageName() const
{
    // The payload's name comes first, then the session's, then the fallback for a session without
    // one; with no session the name is empty.
    if (loaded())
        return m_model->crew()->value()->owner.cos;
    if (const auto &session = m_model->session())
        return session->cosName.isEmpty() ? HomeTalk::fallbackName : session->cosName;
    return {};
}

QString HomeArea::settledLine() const
{
    // Zero or less says nothing; 1 has its own sentence, and 4 gives "4 things settled
    // themselves".
    const auto &away = m_model->visitAway();
    if (!away || away->settled <= 0)
        return {};
    if (away->settled == 1)
        return QStringLiteral("While you were away, 1 thing settled itself. See it.");
    return QStringLiteral("While you were away, %1 things settled themselves. See them.").arg(away->settled);
}

QVariantList HomeArea::expired() const
{
    QVariantList rows;
    if (const auto &away = m_model->visitAway())
        for (const CrewExpired &entry : away->expired)
            rows.append(QVariantMap{{QStringLiteral("pid"), entry.pid}, {QStringLiteral("summary"), entry.summary}});
    return rows;
}

// Drafts lead, and the wording for the others depends on them: (2, 3) gives "2 to approve, 3
// more", (2, 0) "2 to approve", (0, 3) "3 to look at", and (0, 0) an empty string.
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
    return summaryLine(drafts, trayCount() - drafts);
}

void HomeArea::openWaiting()
{
    m_model->setSheet(HomeSheet::of(HomeSheet::Kind::Waiting));
}

// ---- your day

QString HomeArea::askLabel() const
{
    const auto &session = m_model->session();
    if (session && !session->cosName.isEmpty())
        return QStringLiteral("Ask ") + session->cosName + QStringLiteral(" about it");
    return QStringLiteral("Ask about it");
}

void HomeArea::askAbout(const QString &eventId)
{
    const int row = m_dayEvents->indexOf(eventId);
    if (row >= 0)
        m_model->talk(std::optional<QString>(m_dayEvents->rows()[row].detail.askPrompt));
}

// True only when webLink yields an address, the model has an opener, and that opener reports
// success. The && order matters: the opener is tested before it is called.
bool HomeArea::openMeeting(const QString &eventId)
{
    const int row = m_dayEvents->indexOf(eventId);
    if (row < 0)
        return false;
    const QUrl link = DayEventsListModel::webLink(m_dayEvents->rows()[row].detail.meetingLink);
    return !link.isEmpty() && m_model->opener() && m_model->opener()(link);
}

// ---- navigation of the home stack

void HomeArea::openAccount()
{
    m_model->setShowAccount(true);
}

void HomeArea::openChiefPage(bool focus)
{
    m_model->openChief(std::nullopt, focus);
}

void HomeArea::openNewGoal()
{
    m_model->setSheet(HomeSheet::of(HomeSheet::Kind::NewGoal));
}

void HomeArea::dismissSheet()
{
    m_model->setSheet(std::nullopt);
}

// Works on a copy and hands it back through setRoute, so the model sees the change. The empty
// check comes first because removeLast needs an element.
void HomeArea::goBack()
{
    QList<GoalRoute> route = m_model->route();
    if (route.isEmpty())
        return;
    route.removeLast();
    m_model->setRoute(route);
}

// Before the payload loads, titles are made from no goals and an empty name. `id` matters for goal
// and group only; a kind other than these three gives an empty title.
QString HomeArea::routeTitle(const QString &kind, const QString &id) const
{
    const QList<CrewGoal> goals = loaded() ? m_model->crew()->value()->goals : QList<CrewGoal>();
    const QString cos = loaded() ? m_model->crew()->value()->owner.cos : QString();
    if (kind == QLatin1String("goal"))
        return MacPlaces::windowTitle(MacPlace::goal(id), goals, cos);
    if (kind == QLatin1String("chief"))
        return MacPlaces::windowTitle(MacPlace::chief(), goals, cos);
    if (kind == QLatin1String("group"))
        return MacPlaces::windowTitle(MacPlace::group(id), goals, cos);
    return {};
}
