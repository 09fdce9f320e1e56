// Links of the "vezaru" scheme and pasted sign-in links; the group invitation
// kept across a sign-in; the first greeting's answer.
#include "app/root/AppModel.h"

#include "app/conversation/ConversationArea.h"
#include "app/learning/LearningArea.h"
#include "app/signin/SignInArea.h"
#include "base/Log.h"
#include "conversation/ChatSession.h"
#include "session/DeepLink.h"
#include "session/JoinLink.h"
#include "session/NativeSignIn.h"
#include "session/SignInLink.h"

#include <QSettings>

QCoro::Task<bool> AppModel::handle(QUrl url)
{
    // A Google trip in flight takes its own callback first.
    if (m_signInArea->offerToTrip(url))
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
    const std::optional<Route> route = Route::fromUrl(url);
    if (route && route->kind() == Route::Case::group) {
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
        co_await m_signInArea->completeBrowserSignIn(*callback);
        co_return true;
    }
    // A sign-in link can come from any page or mail. While someone is signed in
    // or the window is locked it would switch accounts (and open the lock), so
    // it waits for the person's yes instead.
    if (const auto opening = SignInLink::open(url, signedIn || m_locked)) {
        co_await m_signInArea->takeLink(*opening);
        co_return true;
    }
    co_return false;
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

QCoro::Task<> AppModel::sayFirst(std::optional<QString> message)
{
    // The greeting answered, the apps the first run held back are offered.
    offerConnectApps();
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
