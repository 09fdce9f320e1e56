/*
 * Keeps the sign-in page's state and turns it into the properties the views bind to. Each setter
 * returns early when nothing changed, otherwise stores the value and then emits the signals of the
 * properties computed from it, so a view reading back in its handler sees the new value. The gate,
 * stage and greeting are not stored but worked out on each read, from the setup's callbacks and
 * m_firstRun. The browser flow and the web session are created once, in the constructor, and
 * reset() clears what belongs to one person.
 */
#include "app/signin/SignInArea.h"

#include "base/Spawn.h"
#include "session/AuthService.h"
#include "session/BrowserSignIn.h"
#include "session/FirstRun.h"

#include <QSettings>
#include <QVariantMap>

// The last two initialisers read m_setup.secrets, since `setup` has been moved from by then. This
// works because m_setup is declared before them; members are initialised in declaration order.
SignInArea::SignInArea(Setup setup, QObject *parent)
    : QObject(parent), m_setup(std::move(setup)), m_personTokens(m_setup.secrets), m_appleNames(m_setup.secrets)
{
    QPointer<SignInArea> self(this);
    // Every opening of the sign-in page goes through the area, which the fake
    // services answer without a browser.
    m_browser = new BrowserSignIn(
        m_setup.secrets, m_setup.clock,
        [self](const QUrl &url) {
            // The flow may call back after the area is gone, so the weak pointer is checked. The
            // flow is told true either way; whether the page opened is tracked in the area itself.
            if (self)
                self->openSignInPage(url);
            return true;
        },
        this);
    m_webAuth = new WebAuthSession(m_setup.opener, this);
    // The gate is worked out from the session and the first run, so a change in either has to be
    // announced as a gate change too.
    connect(this, &SignInArea::sessionChanged, this, &SignInArea::gateChanged);
    connect(this, &SignInArea::firstRunChanged, this, &SignInArea::gateChanged);
}

SignInArea::~SignInArea()
{
    cancelSeatTask();
}

AuthService SignInArea::auth() const
{
    // Each call builds a new service on the setup's clock, so no service is kept between requests.
    APIClient::Options options;
    options.clock = m_setup.clock;
    return AuthService::fresh(m_setup.baseURL, options);
}

bool SignInArea::hasSession() const
{
    return m_setup.session().has_value();
}

void SignInArea::setIsRedeeming(bool on)
{
    if (m_isRedeeming == on)
        return;
    m_isRedeeming = on;
    Q_EMIT isRedeemingChanged();
    // busy() includes redeeming, so its readers need a signal of their own.
    Q_EMIT busyChanged();
}

void SignInArea::setBrowserSignIn(const BrowserSignInState &state)
{
    if (m_browserSignIn == state)
        return;
    m_browserSignIn = state;
    // A copy belongs to the sign-in that was waiting then.
    if (state.kind != BrowserSignInState::Kind::Waiting)
        m_linkCopied = false;
    Q_EMIT browserChanged();
}

void SignInArea::setFirstRun(const std::optional<FirstRunStage> &stage)
{
    if (m_firstRun == stage)
        return;
    m_firstRun = stage;
    Q_EMIT firstRunChanged();
}

void SignInArea::setFirstGreetingPending(bool pending)
{
    if (m_firstGreetingPending == pending)
        return;
    m_firstGreetingPending = pending;
    Q_EMIT firstGreetingPendingChanged();
}

void SignInArea::sessionWired()
{
    setRequest(SignInState::idle());
}

void SignInArea::reset()
{
    // The seat task first, so it writes nothing into what is cleared next.
    setFirstRun(std::nullopt);
    setFirstGreetingPending(false);
    // The flag and its stored key go together, so the owed greeting is not left behind in the
    // settings.
    m_setup.defaults->remove(firstGreetingKey);
    cancelSeatTask();
    m_readySeat.reset();
    setRequest(SignInState::idle());
    // The signal is sent only if a link was actually held.
    if (m_heldLink) {
        m_heldLink.reset();
        Q_EMIT heldLinkChanged();
    }
}

SignInArea::Gate SignInArea::gate() const
{
    // The order decides. Launching hides everything else, and a session outranks a first run: with
    // both present and no lock, the answer is SignedIn. The lock counts only with a session.
    if (m_setup.launching())
        return Gate::Launching;
    if (hasSession())
        return m_setup.locked() ? Gate::Locked : Gate::SignedIn;
    return inFirstRun() ? Gate::FirstRun : Gate::SignIn;
}

void SignInArea::setRequest(const SignInState &request)
{
    if (m_request == request)
        return;
    m_request = request;
    Q_EMIT stateChanged();
    // Sent on every change of the request, even one that leaves busy() as it was, such as Idle to
    // Failed.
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
    switch (m_request.kind) {
    case SignInState::Kind::Sending:
        return State::Sending;
    case SignInState::Kind::Sent:
        return State::Sent;
    case SignInState::Kind::Failed:
        return State::Failed;
    // No default case, so a compiler can warn when a new kind is not handled; Idle leaves the
    // switch for the return below.
    case SignInState::Kind::Idle:
        break;
    }
    return State::Idle;
}

QString SignInArea::sentTo() const
{
    // The request has one text for all kinds: the address when Sent, the error when Failed.
    // Without the check, one could show up as the other.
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
    // An unset notice and an empty one both read as an empty string here; hasNotice tells them
    // apart.
    return m_notice.value_or(QString());
}

bool SignInArea::hasNotice() const
{
    return m_notice.has_value();
}

bool SignInArea::signedIn() const
{
    return hasSession();
}

bool SignInArea::busy() const
{
    return state() == State::Sending || isRedeeming();
}

SignInArea::Browser SignInArea::browser() const
{
    switch (m_browserSignIn.kind) {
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
    return m_browserSignIn.url;
}

QString SignInArea::heldLinkQuestion() const
{
    return hasHeldLink() ? SignInLink::switchAccountQuestion() : QString();
}

SignInArea::Stage SignInArea::stage() const
{
    const auto &run = m_firstRun;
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
    // Reached only by a value outside the listed kinds, which then counts as no first run.
    return Stage::None;
}

QString SignInArea::greetingSpeaker() const
{
    const auto session = m_setup.session();
    const QString cos = session ? session->assistantName : QString();
    // No session and a session without an assistant name both lead to the fallback.
    return cos.isEmpty() ? QStringLiteral("your Zurur iv Adoze") : cos;
}

// Lines, question and choices all come from this one call, so they match as long as the session
// stays the same. Without a session both names are empty.
static FirstRun::Greeting greetingOf(const std::optional<Session> &session)
{
    return FirstRun::greeting(session ? session->assistantName : QString(), session ? session->name : QString());
}

QStringList SignInArea::greetingLines() const
{
    return greetingOf(m_setup.session()).lines;
}

QString SignInArea::greetingQuestion() const
{
    return greetingOf(m_setup.session()).question;
}

QStringList SignInArea::greetingChoices() const
{
    QStringList labels;
    for (const FirstRun::Choice &choice : greetingOf(m_setup.session()).choices)
        labels << choice.label;
    return labels;
}

void SignInArea::chooseGreeting(int index)
{
    // The list is built again, and `index` refers to the order greetingChoices gave out. With
    // three choices, 0 to 2 are accepted; -1 and 3 are ignored.
    const QList<FirstRun::Choice> choices = greetingOf(m_setup.session()).choices;
    if (index < 0 || index >= choices.size())
        return;
    // Started without waiting, so the view's call returns at once. The choice's message is passed
    // on as it is, even when it has none.
    spawn(sendFirstGreeting(choices[index].message));
}
