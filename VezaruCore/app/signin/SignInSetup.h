#pragma once
#include "base/BrowserLaunch.h"
#include "base/UrlOpener.h"
#include "session/SecretStore.h"
#include "session/Session.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class PersonService;
class QSettings;

// What the sign-in area is built from: the services it signs in with and
// narrow ways to the root. Every way must be set.
struct SignInSetup
{
    QString platform;
    std::function<QString()> deviceName; // the latest, which the shell may learn late
    QUrl baseURL;
    QUrl personBaseURL;
    Clock *clock = nullptr;
    QSettings *defaults = nullptr; // not owned
    SecretStorePtr secrets;
    std::shared_ptr<PersonService> personService;
    UrlOpener opener;
    BrowserLauncher launcher; // none: the opener's own answer counts
    std::function<bool()> fakeBackend;
    // ---- the root
    std::function<std::optional<Session>()> session;
    std::function<bool()> locked;
    std::function<bool()> launching;
    // Hands a signed-in session (and the person token, when there is one)
    // to the root, which saves and wires it.
    std::function<QCoro::Task<>(Session, std::optional<QString>)> startSession;
    // Any link, through the root's own handling.
    std::function<QCoro::Task<bool>(QUrl)> openLink;
    std::function<void(const QString &)> toast;
    // After a first run signed in: the assistant's page and the connect-apps offer.
    std::function<void()> firstRunDone;
    // The first greeting's choice: sent, or left in the composer.
    std::function<QCoro::Task<>(std::optional<QString>)> sayFirst;
};
