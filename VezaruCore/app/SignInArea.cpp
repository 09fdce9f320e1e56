/*
 * Presents the model's sign-in, first-run and greeting state to the page as plain values, and
 * turns the page's actions into calls on the model. Only the e-mail request, the notice and the
 * copied mark are stored here; the rest is read from the model each time a getter runs, and the
 * constructor passes the model's change signals on. Most actions start a task with spawn and
 * return without its outcome. Getters tied to one stage or state give an empty or default value
 * outside it.
 */
#include "app/SignInArea.h"

#include "app/AppModel.h"
#include "base/Spawn.h"
#include "session/FirstRun.h"
#include "session/SeatStage.h"
#include "session/SeatStarter.h"
#include "session/SignInLink.h"

#include <QClipboard>
#include <QGuiApplication>

// The model is also the QObject parent, so it deletes this object and m_model needs no null check.
SignInArea::SignInArea(AppModel *model) : QObject(model), m_model(model)
{
    connect(model, &AppModel::sessionChanged, this, &SignInArea::sessionChanged);
    connect(model, &AppModel::browserSignInChanged, this, [this] {
        // A copy belongs to the sign-in that was waiting then.
        if (m_model->browserSignIn().kind != BrowserSignInState::Kind::Waiting)
            m_linkCopied = false;
        Q_EMIT browserChanged();
    });
    connect(model, &AppModel::isRedeemingChanged, this, &SignInArea::isRedeemingChanged);
    // busy is partly derived from isRedeeming, so the one model signal has to announce both
    // properties.
    connect(model, &AppModel::isRedeemingChanged, this, &SignInArea::busyChanged);
    connect(model, &AppModel::heldSignInLinkChanged, this, &SignInArea::heldLinkChanged);
    connect(model, &AppModel::firstRunChanged, this, &SignInArea::firstRunChanged);
    connect(model, &AppModel::firstGreetingPendingChanged, this, &SignInArea::firstGreetingPendingChanged);
}

void SignInArea::setRequest(const SignInState &request)
{
    // An equal request raises no signal, so setting the same state twice does not make the page
    // read everything again.
    if (m_request == request)
        return;
    m_request = request;
    Q_EMIT stateChanged();
    // Sent on every change of the request, even when busy keeps its value, as from Sent to Failed.
    Q_EMIT busyChanged();
}

void SignInArea::setNotice(const std::optional<QString> &notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

SignInArea::State SignInArea::state() const
{
    // Without a default case the compiler can warn when a new kind is not handled; such a kind
    // would read as Idle.
    switch (m_request.kind) {
    case SignInState::Kind::Sending:
        return State::Sending;
    case SignInState::Kind::Sent:
        return State::Sent;
    case SignInState::Kind::Failed:
        return State::Failed;
    case SignInState::Kind::Idle:
        break;
    }
    return State::Idle;
}

QString SignInArea::sentTo() const
{
    // The request's text field has two uses: the address when Sent and the failure sentence when
    // Failed. Each getter therefore checks the state before handing it out.
    return state() == State::Sent ? m_request.text : QString();
}

QString SignInArea::sentLine() const
{
    return state() == State::Sent ? QStringLiteral("We sent a link to %1.").arg(sentTo()) : QString();
}

QString SignInArea::failure() const
{
    return state() == State::Failed ? m_request.text : QString();
}

QString SignInArea::notice() const
{
    // No notice and an empty notice look the same here; hasNotice tells them apart.
    return m_notice.value_or(QString());
}

bool SignInArea::hasNotice() const
{
    return m_notice.has_value();
}

bool SignInArea::signedIn() const
{
    return m_model->signedIn();
}

bool SignInArea::busy() const
{
    return state() == State::Sending || isRedeeming();
}

SignInArea::Browser SignInArea::browser() const
{
    switch (m_model->browserSignIn().kind) {
    case BrowserSignInState::Kind::Waiting:
        return Browser::Waiting;
    case BrowserSignInState::Kind::Finishing:
        return Browser::Finishing;
    case BrowserSignInState::Kind::Idle:
        break;
    }
    return Browser::Off;
}

QUrl SignInArea::browserUrl() const
{
    return m_model->browserSignIn().url;
}

bool SignInArea::isRedeeming() const
{
    return m_model->isRedeeming();
}

bool SignInArea::hasHeldLink() const
{
    return m_model->hasHeldSignInLink();
}

QString SignInArea::heldLinkQuestion() const
{
    return hasHeldLink() ? m_model->heldSignInLinkQuestion() : QString();
}

SignInArea::Stage SignInArea::stage() const
{
    const auto &run = m_model->firstRun();
    if (!run)
        return Stage::None;
    switch (run->kind) {
    case FirstRunStage::Kind::Welcome:
        return Stage::Welcome;
    case FirstRunStage::Kind::SettingUp:
        return Stage::SettingUp;
    case FirstRunStage::Kind::Failed:
        return Stage::SetupFailed;
    case FirstRunStage::Kind::Intro:
        return Stage::Intro;
    case FirstRunStage::Kind::NotInvited:
        return Stage::NotInvited;
    case FirstRunStage::Kind::Waitlist:
        return Stage::Waitlist;
    }
    return Stage::None;
}

QString SignInArea::welcomeName() const
{
    // stage() can be Welcome only when firstRun() holds a value, so the check must come before the
    // dereference. The other getters that read a field of the first run rely on the same order.
    return stage() == Stage::Welcome ? m_model->firstRun()->text : QString();
}

QString SignInArea::stageFailure() const
{
    return stage() == Stage::SetupFailed ? m_model->firstRun()->text : QString();
}

QString SignInArea::seatStatus() const
{
    // Empty both outside SettingUp and while setting up has no status yet.
    return stage() == Stage::SettingUp ? m_model->firstRun()->status.value_or(QString()) : QString();
}

QString SignInArea::seatStage() const
{
    return stage() == Stage::SettingUp ? m_model->firstRun()->stage.value_or(QString()) : QString();
}

int SignInArea::etaSeconds() const
{
    // -1 means there is no estimate, either because another stage is showing or because setting up
    // gave none; 0 remains a real value.
    return stage() == Stage::SettingUp ? int(m_model->firstRun()->etaSeconds.value_or(-1)) : -1;
}

int SignInArea::introIndex() const
{
    // Also 0 outside the intro, so read stage as well to know whether a card is showing.
    return stage() == Stage::Intro ? m_model->firstRun()->intro : 0;
}

int SignInArea::introCount() const
{
    return int(FirstRun::cards().size());
}

QVariantList SignInArea::introCards() const
{
    QVariantList cards;
    // The view finds the fields by these key names, so they must change together with it. "index"
    // carries the card's own id, not its position in the list.
    for (const FirstRun::Card &card : FirstRun::cards())
        cards << QVariantMap{{QStringLiteral("index"), card.id},
                             {QStringLiteral("symbol"), card.symbol},
                             {QStringLiteral("title"), card.title},
                             {QStringLiteral("body"), card.body}};
    return cards;
}

QString SignInArea::welcomeTitle() const
{
    if (stage() != Stage::Welcome)
        return {};
    // Only an empty name falls back; blanks count as a name.
    const QString name = welcomeName();
    return name.isEmpty() ? QStringLiteral("Welcome to Vezaru") : QStringLiteral("Welcome, ") + name;
}

QString SignInArea::stopTitle() const
{
    // stopTitle, stopBody, stopAction and stopLeave answer for the same three stages. A new stage
    // that stops setting up needs a case in each of them, or part of its screen stays blank.
    switch (stage()) {
    case Stage::SetupFailed:
        return QStringLiteral("That did not quite work");
    case Stage::NotInvited:
        return QStringLiteral("Almost there");
    case Stage::Waitlist:
        return QStringLiteral("You are on your way in");
    default:
        return {};
    }
}

QString SignInArea::stopBody() const
{
    switch (stage()) {
    case Stage::SetupFailed:
        return stageFailure();
    case Stage::NotInvited:
        return SeatStarter::notInvitedText();
    case Stage::Waitlist:
        return SeatStarter::waitlistText();
    default:
        return {};
    }
}

QString SignInArea::stopAction() const
{
    switch (stage()) {
    case Stage::SetupFailed:
    case Stage::Waitlist:
        return QStringLiteral("Try again");
    case Stage::NotInvited:
        return QStringLiteral("I was invited, check again");
    default:
        return {};
    }
}

QString SignInArea::stopLeave() const
{
    switch (stage()) {
    case Stage::SetupFailed:
    case Stage::Waitlist:
        return QStringLiteral("Use a different account");
    case Stage::NotInvited:
        return QStringLiteral("Try a different email");
    default:
        return {};
    }
}

QString SignInArea::stopLeaveHint() const
{
    return stage() == Stage::NotInvited ? QStringLiteral("Signs you out so you can sign in with another email")
                                        : QString();
}

bool SignInArea::firstGreetingPending() const
{
    return m_model->firstGreetingPending();
}

QString SignInArea::greetingSpeaker() const
{
    // A missing session and a session with an empty name both end in the fallback below.
    const QString cos = m_model->session() ? m_model->session()->cosName : QString();
    return cos.isEmpty() ? QStringLiteral("your Zurur iv Adoze") : cos;
}

// Builds the greeting afresh on each call from the session's two names, or from empty ones without
// a session. The texts, the choices and chooseGreeting all go through here, so an index taken from
// greetingChoices is looked up in a list made from the same names while the session is unchanged.
static FirstRun::Greeting greetingOf(const AppModel &model)
{
    const auto &session = model.session();
    return FirstRun::greeting(session ? session->cosName : QString(), session ? session->name : QString());
}

QStringList SignInArea::greetingLines() const
{
    return greetingOf(*m_model).lines;
}

QString SignInArea::greetingQuestion() const
{
    return greetingOf(*m_model).question;
}

QVariantList SignInArea::greetingChoices() const
{
    QVariantList choices;
    // The loop runs over a member of a temporary; binding to the member directly keeps the whole
    // greeting alive until the loop ends. "hasMessage" is needed because a missing message and an
    // empty one both give an empty "message".
    for (const FirstRun::Choice &choice : greetingOf(*m_model).choices)
        choices << QVariantMap{{QStringLiteral("label"), choice.label},
                               {QStringLiteral("message"), choice.message.value_or(QString())},
                               {QStringLiteral("hasMessage"), choice.message.has_value()}};
    return choices;
}

void SignInArea::emailLink(const QString &address)
{
    spawn(m_model->emailSignInLink(address));
}

void SignInArea::sendAgain()
{
    // Only the Sent state holds an address to repeat; in any other state this does nothing.
    if (state() == State::Sent)
        emailLink(sentTo());
}

void SignInArea::useDifferentEmail()
{
    // Forgets the address or failure along with the state, but leaves the notice as it is.
    setRequest(SignInState::idle());
}

void SignInArea::signInWithPassword(const QString &email, const QString &password)
{
    spawn(m_model->signInWithPassword(email, password));
}

void SignInArea::signInWithGoogle()
{
    spawn(m_model->signInWithGoogle());
}

void SignInArea::clearNotice()
{
    setNotice(std::nullopt);
}

void SignInArea::startBrowserSignIn()
{
    spawn(m_model->startBrowserSignIn());
}

void SignInArea::reopenBrowserSignIn()
{
    m_model->reopenBrowserSignIn();
}

void SignInArea::cancelBrowserSignIn()
{
    spawn(m_model->cancelBrowserSignIn());
}

bool SignInArea::browserOpened() const
{
    return m_model->browserOpened();
}

void SignInArea::copyBrowserLink()
{
    const BrowserSignInState &state = m_model->browserSignIn();
    // The clipboard needs a QGuiApplication; the cast gives null when the application is a plain
    // QCoreApplication or there is none.
    const auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (state.kind != BrowserSignInState::Kind::Waiting || !gui)
        return;
    // toEncoded percent-encodes everything outside ASCII, so reading the bytes as Latin-1 loses
    // nothing.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(state.url.toEncoded()));
    m_linkCopied = true;
    // The model's state has not changed, so the copied mark must be announced from here.
    Q_EMIT browserChanged();
}

bool SignInArea::pasteLink(const QString &text)
{
    // Copied text often brings spaces or a line break along, hence the trim. Strict mode rejects a
    // malformed address where the default mode would try to repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !SignInLink::parse(url)) {
        setNotice(noLinkText);
        return false;
    }
    spawn(m_model->handle(url));
    // True means that handling the link has started, not that the sign-in succeeded.
    return true;
}

bool SignInArea::pasteFromClipboard()
{
    const auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a GUI application the text is empty, which is no valid URL, so pasteLink sets its
    // notice and returns false.
    return pasteLink(gui ? QGuiApplication::clipboard()->text() : QString());
}

void SignInArea::confirmHeldLink()
{
    spawn(m_model->confirmHeldSignInLink());
}

void SignInArea::dropHeldLink()
{
    m_model->dropHeldSignInLink();
}

void SignInArea::startSeatSetup()
{
    spawn(m_model->startSeatSetup());
}

void SignInArea::nextIntroStep()
{
    spawn(m_model->nextIntroStep());
}

void SignInArea::previousIntroStep()
{
    m_model->previousIntroStep();
}

void SignInArea::finishFirstRun()
{
    spawn(m_model->finishFirstRun());
}

void SignInArea::useDifferentAccount()
{
    spawn(m_model->useDifferentAccount());
}

QString SignInArea::setupLine(int tick) const
{
    // Stays empty unless setting up is under way and has a status; the line is then chosen without
    // a reply.
    std::optional<SeatStatusReply> reply;
    if (const auto &run = m_model->firstRun(); run && run->kind == FirstRunStage::Kind::SettingUp && run->status) {
        reply = SeatStatusReply{};
        reply->status = seatStatusOrProvisioning(*run->status);
        reply->stage = run->stage.value_or(QString());
        // Passed on as an optional, so a missing estimate stays missing instead of becoming the -1
        // that etaSeconds() returns.
        reply->etaSeconds = run->etaSeconds;
    }
    return SeatStage::line(reply, tick);
}

void SignInArea::chooseGreeting(int index)
{
    const QList<FirstRun::Choice> choices = greetingOf(*m_model).choices;
    // The index comes from the view and may be out of range for the list just rebuilt. With three
    // choices 0 to 2 pass, while -1 and 3 are ignored.
    if (index < 0 || index >= choices.size())
        return;
    spawn(m_model->sendFirstGreeting(choices[index].message));
}
