// The objects the views read, one per screen area, and what each is handed
// for a session.
#include "app/account/AccountArea.h"
#include "app/root/AppModel.h"
#include "app/conversation/ConversationArea.h"
#include "app/common/DisplaySettings.h"
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "app/common/LaterOrder.h"
#include "app/learning/LearningArea.h"
#include "app/common/SessionBundle.h"
#include "app/signin/SignInArea.h"
#include "base/Spawn.h"
#include "conversation/ChatSession.h"
#include "conversation/ThreadAttachment.h"
#include "goals/GoalEdits.h"
#include "goals/Plan.h"
#include "home/LocalLater.h"
#include "voice/SpeechEngine.h"

// Builds the objects behind the screens and joins them to the root model. Areas ask the root for
// state through lambdas that read its members when called, so a new session or layout is seen
// without handing anything over again. Signals tell the areas when to refresh, and the areas' own
// signals ask the root to navigate, publish or show a sheet. The order matters: an area's pointer
// must exist before it is passed to another area or used in a connection. The short methods at the
// end forward to what was built here.
void AppModel::makeAreas()
{
    m_speech = new SpeechEngine(this);
    // Each area is made after the areas it takes. Today's items in the
    // person's order are below the drafts and the home areas, which both read them.
    m_laterOrder = new LaterOrder(this);
    m_drafts = new DraftsArea(
        m_laterOrder,
        {
            .assistantName = [this] { return assistantName(); },
            .homeLayout = [this] { return m_homeAvailable; },
            .talk = [this](const QString &prefill) { talk(prefill); },
            .openGoal = [this](const QString &goalId) { openGoal(goalId, false); },
            .holdTaps = [this](double seconds) { holdTaps(seconds); },
            .holdBack = [this](const QString &key) { holdBackTap(key); },
            .takeEditRequest = [this](const QString &draftId) { return consumeEditRequest(draftId); },
        },
        this);
    // Every card shows the minute, the layout and the lock.
    for (auto changed : {&AppModel::minuteChanged, &AppModel::homeAvailableChanged, &AppModel::lockedChanged})
        QObject::connect(this, changed, m_drafts, &DraftsArea::refreshCards);
    // Reconciled first, so the snapshot counts only the drafts still showing.
    QObject::connect(m_drafts, &DraftsArea::reconciled, this, [this] { publishFromStores(); });
    QObject::connect(m_drafts, &DraftsArea::decisionCommitted, this, &AppModel::decisionCommitted);
    // The menu's Undo falls back on the toast's and offers nothing while locked.
    const auto handUndoFallback = [this] { m_drafts->setMenuUndoFallback(m_locked, m_toastUndoTitle); };
    // Called once by hand because the connections below report changes alone. Without this call
    // the drafts would have no fallback until the first lock or the first new toast title.
    handUndoFallback();
    // With m_drafts as the context object, Qt drops these connections when the drafts area is
    // destroyed, so the lambda is not run on a dead pointer.
    for (auto changed : {&AppModel::lockedChanged, &AppModel::toastUndoTitleChanged})
        QObject::connect(this, changed, m_drafts, handUndoFallback);
    QObject::connect(m_drafts, &DraftsArea::undoChosen, this, [this] { spawn(runUndoCommand(this)); });
    // The home takes these two; they are wired after it, so the root's signals
    // reach the areas in the order they always have.
    m_conversation = new ConversationArea(
        m_speech,
        {
            .assistantName = [this] { return assistantName(); },
            .windowShown = [this] { return mainWindowOnScreen(); },
            .offline = [this] { return m_offlineCopy; },
            .jitter = [this] { return pollJitter(); },
            .takeFocusRequest =
                [this] {
                    // Asking also uses the request up. With m_chiefFocus true, this call clears it
                    // and answers true, and a second call answers false until focus is requested
                    // again, so one request moves the focus once.
                    if (!m_chiefFocus)
                        return false;
                    setChiefFocus(false);
                    return true;
                },
            .chooseFile = [this](const FileRequest &request, QObject *context,
                                 FileChooser::Done done) { chooseFile(request, context, std::move(done)); },
            .localReplyFile = [this](const ThreadAttachment &file) { return localReplyFile(file); },
            .downloadReplyFile = [this](ThreadAttachment file) { return downloadReplyFile(std::move(file)); },
        },
        this);
    // The address and the client options are read once, here. The cache is a function instead:
    // each call builds a SnapshotCache from the directory and the gate the root holds at that
    // moment.
    GoalsArea::ThreadSetup threads;
    threads.baseURL = m_baseURL;
    threads.options = clientOptions();
    threads.cache = [this] { return SnapshotCache(m_cacheDirectory, m_cacheGate); };
    // Sheet and route are read and written through the root, so the goals area works on the same
    // navigation state as the home instead of a copy. countDone reads the current count and sets
    // one more, for example 2 becomes 3. zoomToGoal passes true to openGoal, where the other
    // callbacks here pass false.
    m_goalsArea = new GoalsArea(
        m_clock,
        {
            .homeLayout = [this] { return m_homeAvailable; },
            .toastWith = [this](const QString &text,
                                AppToastOptions options) { showToast(text, std::move(options)); },
            .haptic = [this](HapticWord word) { playHaptic(word); },
            .countDone = [this] { setDoneThisVisit(m_doneThisVisit + 1); },
            .showMoment = [this](const GoalMoment &moment) { setMoment(moment); },
            .refreshHome = [this] { return refreshHome(); },
            .showSheet = [this](const std::optional<HomeSheet> &sheet) { setSheet(sheet); },
            .sheet = [this] { return m_sheet; },
            .route = [this] { return m_route; },
            .setRoute = [this](const QList<Route> &route) { setRoute(route); },
            .keep = [this](const QString &goalId) { setJustKept(goalId); },
            .zoomToGoal = [this](const QString &goalId) { openGoal(goalId, true); },
            .talk = [this](const QString &prefill) { talk(prefill); },
            .announce = [this](const QString &text) { Q_EMIT announce(text); },
            .rejected = [this] { sessionRejected(); },
            .checkHomeLayout = [this] { checkHomeAvailability(); },
        },
        std::move(threads), this);
    // Takes five objects made above, so it has to come after them. homeInFront is true just when
    // no sheet is up and the route is empty. The names fall back to an empty string without a
    // session, and openLink answers false when no opener is set, so both can be called signed out.
    m_home = new HomeArea(
        m_drafts, m_goalsArea, m_conversation, m_laterOrder, m_speech, m_clock,
        {
            .homeLayout = [this] { return m_homeAvailable; },
            .personName = [this] { return m_session ? m_session->name : QString(); },
            .assistantName = [this] { return m_session ? m_session->assistantName : QString(); },
            .doneThisVisit = [this] { return m_doneThisVisit; },
            .cancelledThisVisit = [this] { return m_cancelledThisVisit; },
            .visitAway = [this] { return m_visitAway; },
            .firstOpenToday = [this] { return m_firstOpenToday; },
            .justKept = [this] { return m_justKept; },
            .placedJustKept = [this] { setJustKept(std::nullopt); },
            .homeInFront = [this] { return !m_sheet && m_route.isEmpty(); },
            .holdTaps = [this](double seconds) { holdTaps(seconds); },
            .refreshHome = [this] { return refreshHome(); },
            .refreshAll = [this] { return refresh(); },
            .talk = [this](const QString &prefill) { talk(prefill); },
            .openGoal = [this](const QString &goalId) { openGoal(goalId, false); },
            .showSheet = [this](const std::optional<HomeSheet> &sheet) { setSheet(sheet); },
            .openChief = [this](const std::optional<QString> &prefill, bool focus) { openChief(prefill, focus); },
            .showGoalsTab = [this] { setSelectedTab(AppTab::Goals); },
            .goBack =
                [this] {
                    // A route of two entries becomes its first one, and a single entry becomes the
                    // empty route, which is the home itself. On an empty route the size minus one
                    // would be -1, which QList::first does not accept, so going back there does
                    // nothing. answerGoal below appends to a copy, which leaves the change to
                    // m_route to setRoute.
                    if (!m_route.isEmpty())
                        setRoute(m_route.first(m_route.size() - 1));
                },
            .answerGoal =
                [this](const QString &goalId) { setRoute(QList<Route>(m_route) << Route::goal(goalId)); },
            .requestEdit = [this](const QString &draftId) { requestEdit(draftId); },
            .openLink = [this](const QUrl &link) { return m_opener && m_opener(link); },
            .announce = [this](const QString &text) { Q_EMIT announce(text); },
        },
        this);
    // What the home's lists and lines read of the root besides the session's stores.
    for (auto changed : {&AppModel::homeAvailableChanged, &AppModel::sessionChanged, &AppModel::minuteChanged,
                         &AppModel::doneThisVisitChanged, &AppModel::cancelledThisVisitChanged,
                         &AppModel::visitAwayChanged, &AppModel::firstOpenTodayChanged})
        QObject::connect(this, changed, m_home, &HomeArea::refresh);
    // Qt calls the slots of a signal in the order they were connected, so on a session change the
    // home's refresh above runs before its talk part hears of the new names.
    QObject::connect(this, &AppModel::sessionChanged, m_home->talk(), &HomeTalk::namesChanged);
    // The snapshot counts what the home lists, which a decision or a put-off
    // changes without any store moving.
    QObject::connect(m_home, &HomeArea::changed, this, [this] {
        // This snapshot is built just for the comparison. publishFromStores takes no argument and
        // does its own work, so nothing set on this copy is published.
        std::optional<WidgetSnapshot> next = makeWidgetSnapshot();
        const std::optional<WidgetSnapshot> &last = m_widgets.lastSnapshot();
        // With no current or no earlier snapshot there is nothing to compare, so a change in the
        // home does not cause the first publication.
        if (!next || !last)
            return;
        // The time is made equal so that it cannot count as a difference. Two snapshots with the
        // same content, one from 9:00 and one from 9:05, then compare equal and nothing is
        // published; without this line the passing of time alone could publish on a home change.
        next->asOf = last->asOf;
        if (!(*next == *last))
            publishFromStores();
    });
    for (auto changed : {&AppModel::homeAvailableChanged, &AppModel::minuteChanged})
        QObject::connect(this, changed, m_home->chief(), &ChiefCard::refreshCards);
    QObject::connect(m_laterOrder, &LaterOrder::changed, this, &AppModel::laterChanged);
    QObject::connect(m_home, &HomeArea::accountWanted, this, [this] { setShowAccount(true); });
    // The name and whether the person may act show on the conversation's screen.
    for (auto changed : {&AppModel::sessionChanged, &AppModel::canActChanged})
        QObject::connect(this, changed, m_conversation, &ConversationArea::changed);
    // Navigation stays with the root.
    QObject::connect(m_goalsArea, &GoalsArea::goalWanted, this,
                     [this](const QString &goalId) { openGoal(goalId, false); });
    // Of the minuteChanged connections made in this method, this is the last, so the drafts, the
    // home and the chief's card have run before the goals area does. Moving the line changes that
    // order.
    QObject::connect(this, &AppModel::minuteChanged, m_goalsArea, &GoalsArea::minute);
    QObject::connect(this, &AppModel::canActChanged, m_goalsArea, &GoalsArea::canActChanged);
    QObject::connect(this, &AppModel::storesChanged, m_goalsArea, &GoalsArea::storesChanged);
    // The home's card shows the step whose day is being picked too.
    QObject::connect(m_goalsArea, &GoalsArea::movingStepChanged, m_home->chief(), &ChiefCard::refreshCards);
    // The tap guard stays the root's: it holds taps on every list that moved.
    QObject::connect(m_goalsArea, &GoalsArea::listShown, this, &AppModel::listAppeared);
    QObject::connect(m_goalsArea, &GoalsArea::listHidden, this, &AppModel::listHidden);
    QObject::connect(m_goalsArea, &GoalsArea::listLaidOut, this,
                     [this](const QString &list, const QUuid &view, const QHash<QString, QRectF> &rows) {
                         // The signal carries three values and noteListLayout takes four, so a
                         // lambda supplies the last one instead of a direct connection.
                         noteListLayout(list, view, rows, 0);
                     });
    // Has to run before the learning area is wired: signInPageWanted is connected to m_signInArea
    // below, and QObject::connect makes no connection to a null receiver.
    makeSignInArea();
    m_learning = new LearningArea(
        m_conversation, m_clock,
        {
            .assistantName = [this] { return m_session ? m_session->assistantName : QString(); },
            .chooseFile = [this](const FileRequest &request, QObject *context,
                                 FileChooser::Done done) { chooseFile(request, context, std::move(done)); },
        },
        this);
    // The conversation and the browser stay the root's.
    QObject::connect(m_learning, &LearningArea::conversationWanted, this,
                     [this](const std::optional<QString> &prefill) { talk(prefill); });
    QObject::connect(m_learning, &LearningArea::signInPageWanted, m_signInArea, &SignInArea::openBrowserSignIn);
    // The goals area is passed in, so it must exist by now. The token is fetched through a
    // function at each use and is empty without a session, so the page follows a sign-in or
    // sign-out without being built again.
    m_account = new AccountArea(
        m_goalsArea, m_defaults, m_personTokens, m_personBaseURL,
        {
            .personName = [this] { return m_session ? m_session->name : QString(); },
            .assistantName = [this] { return m_session ? m_session->assistantName : QString(); },
            .sessionToken = [this] { return m_session ? m_session->token : QString(); },
            .talk = [this](const QString &prefill) { talk(prefill); },
            .announce = [this](const QString &text) { Q_EMIT announce(text); },
            .signOut = [this](bool everywhere) { return signOut(everywhere); },
        },
        this);
    // The account page shows the window's frame signed out too: it is handed
    // over whenever a part of it moves.
    const auto handFrame = [this] {
        // The frame is filled afresh from the current members on each call, so whichever signal
        // fires, the page gets a complete and consistent set. A new field also needs its change
        // signal connected below, or the page shows the old value until something else moves.
        AccountArea::Frame frame;
        frame.signingOut = m_isSigningOut;
        frame.homeAvailable = m_homeAvailable;
        frame.textScale = m_display->textScale();
        frame.canGrowText = m_display->canGrowText();
        frame.canShrinkText = m_display->canShrinkText();
        frame.locked = m_locked;
        frame.lockAvailable = m_lockAvailable;
        frame.lockName = m_lockName;
        frame.update = m_updatePrompt;
        m_account->setFrame(frame);
    };
    // Gives the page its first frame, since the connections that follow fire on later changes
    // alone.
    handFrame();
    for (auto changed : {&AppModel::isSigningOutChanged, &AppModel::homeAvailableChanged,
                         &AppModel::updatePromptChanged, &AppModel::lockedChanged, &AppModel::lockAvailableChanged,
                         &AppModel::lockNameChanged})
        QObject::connect(this, changed, m_account, handFrame);
    // One signal serves three fields: the scale and the two limits are read again together, so the
    // grow and shrink choices match the new size.
    QObject::connect(m_display, &DisplaySettings::textScaleChanged, m_account, handFrame);
    QObject::connect(this, &AppModel::sessionChanged, m_account, &AccountArea::sessionChanged);
    QObject::connect(m_account, &AccountArea::textSizeWanted, this, [this](int step) {
        // Just the sign of the step counts: 1 and 3 both grow the text by one call, -1 shrinks it,
        // and 0 returns to the actual size.
        if (step > 0)
            m_display->biggerText();
        else if (step < 0)
            m_display->smallerText();
        else
            m_display->actualTextSize();
    });
    QObject::connect(m_account, &AccountArea::updateAnswered, this, [this](bool install) {
        if (install)
            startUpdateInstall();
        else
            dismissUpdate();
    });
    QObject::connect(m_account, &AccountArea::sheetWanted, this,
                     [this](HomeSheet::Kind kind) { setSheet(HomeSheet::of(kind)); });
    QObject::connect(m_account, &AccountArea::accountDeleted, this, &AppModel::finishAccountDeletion);
}

// Fills the setup in two ways. Members assigned directly are read once, so replacing m_opener or
// m_baseURL later does not reach the area. Session, lock, launching, device name and fake backend
// are functions, so the area gets the value of the moment it asks.
void AppModel::makeSignInArea()
{
    SignInArea::Setup setup;
    setup.platform = m_platform;
    setup.deviceName = [this] { return m_deviceName; };
    setup.baseURL = m_baseURL;
    setup.personBaseURL = m_personBaseURL;
    setup.clock = m_clock;
    setup.defaults = m_defaults;
    setup.secrets = m_secrets;
    setup.personService = m_personService;
    setup.opener = m_opener;
    setup.launcher = m_launcher;
    setup.fakeBackend = [this] { return m_fakeBackend; };
    setup.session = [this] { return m_session; };
    setup.locked = [this] { return m_locked; };
    setup.launching = [this] { return m_launching; };
    setup.startSession = [this](Session session, std::optional<QString> personToken) {
        return finishSignIn(std::move(session), std::move(personToken));
    };
    setup.openLink = [this](QUrl url) { return handle(std::move(url)); };
    setup.toast = [this](const QString &text) { showToast(text); };
    setup.firstRunDone = [this] {
        // With the home layout the first run ends on the chief's screen, otherwise on the Talk
        // tab.
        if (m_homeAvailable)
            open(Route::chief());
        else
            setSelectedTab(AppTab::Talk);
        // The assistant's first question comes first: the connect sheet
        // would stand over it. It is offered once that is answered.
        if (!m_signInArea || !m_signInArea->firstGreetingPending())
            offerConnectApps();
    };
    setup.sayFirst = [this](std::optional<QString> message) { return sayFirst(std::move(message)); };
    // m_signInArea is still null while the constructor runs, which is why firstRunDone tests it
    // before asking about the greeting. The setup is moved, so it must not be used after this
    // line.
    m_signInArea = new SignInArea(std::move(setup), this);
    QObject::connect(this, &AppModel::sessionChanged, m_signInArea, &SignInArea::sessionChanged);
    // A function can give the current state but cannot tell that it changed, so these signals
    // complete the launching and locked functions in the setup.
    for (auto changed : {&AppModel::launchingChanged, &AppModel::lockedChanged})
        QObject::connect(this, changed, m_signInArea, &SignInArea::gateChanged);
}

// Does nothing without a session or on the fake backend. Otherwise it needs makeAreas to have
// finished, because m_learning is made after the sign-in area whose firstRunDone leads here.
void AppModel::offerConnectApps()
{
    if (!m_session || m_fakeBackend)
        return;
    m_learning->offerConnectApps();
}

// Collects what an area needs for one session. The pointers and the client name are those of the
// moment of the call, so a bundle does not follow a change of session and a new one has to be
// made. Clock and lock are functions and stay current. Without stores the devices, role and home
// pointers are null, and without a session the client is empty, so readers must allow for both.
SessionBundle AppModel::sessionBundle()
{
    // The areas give the bundle back before the model goes (see ~AppModel).
    return {
        .api = m_api.get(),
        .client = m_session ? m_session->client : QString(),
        .time = m_clock,
        .defaults = m_defaults,
        .approvals = approvals(),
        .goals = goals(),
        .events = events(),
        .thread = threadStore(),
        .devices = m_stores ? m_stores->devices.get() : nullptr,
        .role = m_stores ? m_stores->role.get() : nullptr,
        .home = m_stores ? m_stores->crew.get() : nullptr,
        .homePlatform = HomePlatforms::contains(m_platform),
        .clock = [this] { return clock(); },
        .locked = [this] { return m_locked; },
        .toast = [this](const QString &text) { showToast(text); },
        .allowTap = [this](const QString &verb, const QString &key) { return allowTap(verb, key); },
    };
}

// Null until the drafts area exists, so it can be asked while the areas are still being built.
UndoCoordinator *AppModel::undo() const
{
    return m_drafts ? m_drafts->undo() : nullptr;
}

// Null until the conversation area exists. That area is made after the drafts, so for a while
// undo() can have a value when this has none.
ChatSession *AppModel::chat() const
{
    return m_conversation ? m_conversation->chat() : nullptr;
}

// Call it after makeAreas: unlike undo() and chat(), it goes straight through the pointer.
GoalEdits *AppModel::goalEdits() const
{
    return m_goalsArea->edits();
}

// Reads the same object the drafts and the home were given, so they agree on the order. The
// reference must not outlive m_laterOrder.
const LocalLater &AppModel::later() const
{
    return m_laterOrder->later();
}

// Adds the root's own passes to the conversation's: one here and two there give 3, and zero means
// that neither has a pass running.
int AppModel::pollPassesRunning() const
{
    return m_passesRunning + m_conversation->passesRunning();
}

// The conversation area holds the following state, and the root keeps no copy that could drift
// from it. This and the three methods below need makeAreas to have run.
void AppModel::followThread()
{
    m_conversation->followThread();
}

void AppModel::stopFollowingThread()
{
    m_conversation->stopFollowingThread();
}

bool AppModel::followingThread() const
{
    return m_conversation->followingThread();
}

// The token is optional, so a caller has to check that there is one before using it.
std::optional<CancelToken> AppModel::threadFollower() const
{
    return m_conversation->threadFollower();
}
