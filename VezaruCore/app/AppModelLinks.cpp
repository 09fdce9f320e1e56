// Links of the "vezaru" scheme and pasted sign-in links; the group invitation
// kept across a sign-in; the first greeting owed after a first run.
#include "app/AppModel.h"

#include "base/Log.h"
#include "session/DeepLink.h"
#include "session/JoinLink.h"

#include <QSettings>

QCoro::Task<bool> AppModel::handle(QUrl url)
{
    // A Google trip in flight takes its own callback first.
    if (m_webAuth->offer(url))
        co_return true;
    if (keepPendingJoin(url))
        co_return true;
    const bool signedIn = m_session.has_value();
    if (url.scheme().compare(QLatin1String("vezaru"), Qt::CaseInsensitive) == 0
        && url.host().compare(QLatin1String("connections"), Qt::CaseInsensitive) == 0) {
        if (signedIn)
            m_learning->openConnectApps();
        co_return true;
    }
    const std::optional<GoalRoute> route = GoalRoute::fromUrl(url);
    if (route && route->kind() == GoalRoute::Case::group) {
        setPendingGroupOpen(route->id());
        refreshGroups();
        co_return true;
    }
    if (m_homeAvailable && route) {
        if (signedIn)
            open(*route);
        co_return true;
    }
    if (const auto word = DeepLink::route(url)) {
        if (const auto tab = AppTabs::fromRaw(*word); tab && signedIn) {
            setSelectedTab(*tab);
            setShowAccount(false);
        }
        co_return true;
    }
    if (const auto callback = NativeSignIn::Callback::parse(url)) {
        co_await completeBrowserSignIn(*callback);
        co_return true;
    }
    // A sign-in link can come from any page or mail. While someone is signed in
    // or the window is locked it would switch accounts (and open the lock), so
    // it waits for the person's yes instead.
    if (const auto opening = SignInLink::open(url, signedIn || m_locked)) {
        // The link this run already redeemed (or is redeeming) is done with.
        if (m_redeemedKeys.contains(opening->code))
            co_return true;
        if (opening->action == SignInLink::Opening::Action::AskFirst) {
            if (m_heldSignInLink != std::optional(opening->code)) {
                m_heldSignInLink = opening->code;
                Q_EMIT heldSignInLinkChanged();
            }
            co_return true;
        }
        co_await redeem(opening->code);
        co_return true;
    }
    co_return false;
}

QString AppModel::heldSignInLinkQuestion() const
{
    return SignInLink::switchAccountQuestion();
}

QCoro::Task<> AppModel::confirmHeldSignInLink()
{
    // A link never opens the lock: the person unlocks first, then says yes.
    if (!m_heldSignInLink || m_locked)
        co_return;
    const QString code = *std::exchange(m_heldSignInLink, std::nullopt);
    Q_EMIT heldSignInLinkChanged();
    co_await redeem(code);
}

void AppModel::dropHeldSignInLink()
{
    if (m_heldSignInLink) {
        m_heldSignInLink.reset();
        Q_EMIT heldSignInLinkChanged();
    }
}

QCoro::Task<> AppModel::redeem(QString key)
{
    if (m_redeemedKeys.contains(key))
        co_return;
    m_redeemedKeys.insert(key);
    setIsRedeeming(true);
    m_signInArea->setNotice(std::nullopt);
    QPointer<AppModel> self(this);
    const auto session = co_await authService().redeem(key, m_deviceName, m_platform);
    if (!self)
        co_return;
    if (session) {
        co_await finishSignIn(*session, std::nullopt);
        if (self)
            setIsRedeeming(false);
        co_return;
    }
    m_redeemedKeys.remove(key);
    const APIError &error = session.error();
    QString text = error.message();
    if (error.kind() == APIError::Kind::Rejected && error.reason() == QLatin1String("expired"))
        text = QStringLiteral("That link has expired or was already used. Get a fresh one and try again.");
    else if (error.isConnectionProblem())
        text = QStringLiteral(
            "Could not reach Vezaru to finish signing in. Check your connection and try the link again.");
    reportSignInProblem(text);
    setIsRedeeming(false);
}

// ---- pending group join

bool AppModel::keepPendingJoin(const QUrl &url)
{
    if (m_session)
        return false;
    const auto group = JoinLink::parse(url);
    if (!group)
        return false;
    m_defaults->setValue(pendingJoinKey, *group);
    qCInfo(logFirstRun) << "group invite kept until sign-in";
    return true;
}

std::optional<QString> AppModel::takePendingJoin()
{
    const QVariant kept = m_defaults->value(pendingJoinKey);
    m_defaults->remove(pendingJoinKey);
    if (!kept.isValid())
        return std::nullopt;
    return kept.toString();
}

void AppModel::resumePendingJoin()
{
    if (!m_session)
        return;
    const auto group = takePendingJoin();
    if (!group)
        return;
    if (onPendingJoin) {
        onPendingJoin(*group);
        return;
    }
    setPendingGroupOpen(*group);
    refreshGroups();
}

// ---- first greeting

void AppModel::restoreFirstGreetingPending()
{
    if (!m_session) {
        setFirstGreetingPending(false);
        return;
    }
    const QVariant owed = m_defaults->value(firstGreetingKey);
    setFirstGreetingPending(owed.isValid() && owed.toString() == m_session->client);
}

QCoro::Task<> AppModel::sendFirstGreeting(std::optional<QString> message)
{
    setFirstGreetingPending(false);
    m_defaults->remove(firstGreetingKey);
    if (!message) {
        m_conversation->setPrefill(QString());
        co_return;
    }
    if (!canAct() || !chat()) {
        // The choice is not lost: it waits in the composer for the person to send.
        m_conversation->setPrefill(*message);
        co_return;
    }
    QPointer<AppModel> self(this);
    QPointer<ChatSession> chat(this->chat());
    co_await chat->send(*message);
    if (!self)
        co_return;
    if (ThreadStore *store = threadStore())
        co_await store->refresh(true, false);
}
