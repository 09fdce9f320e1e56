#pragma once
#include "base/Clock.h"
#include "devices/Push.h"
#include "devices/PushRecordStore.h"
#include "devices/PushRegistrar.h"
#include "devices/PushStatus.h"
#include "devices/PushSystem.h"
#include "session/Session.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class APIError;

namespace PushProblems {
PushProblem from(const APIError &error);
}

// Keeps this device's push registration in step with the system and the
// service: reads (and on request asks for) the notification permission,
// asks the system for a device token, sends it when the registration rule
// says so, remembers the last accepted registration, and derives the one
// status the account page shows. Main thread only.
class PushCoordinator : public QObject
{
    Q_OBJECT
public:
    using RegistrarFactory = std::function<std::shared_ptr<PushRegistrar>(const Session &)>;

    // At most this many decisions per call, so a state that keeps changing
    // under a request cannot loop.
    static constexpr int maxPasses = 4;

    PushCoordinator(PushEnvironment environment, std::shared_ptr<PushSystem> system,
                    std::shared_ptr<PushRecordStore> store, Clock *clock, RegistrarFactory registrar,
                    QObject *parent = nullptr);

    PushEnvironment environment() const { return m_environment; }
    const PushStatus &status() const { return m_status; }
    PushRegistration::Facts facts() const;

    // The host's session, lock state and (when it has one) the service's view of this device.
    QCoro::Task<> update(std::optional<Session> session, bool unlocked, std::optional<PushServerFact> server);
    // A fresh view of this device from the device list.
    QCoro::Task<> noteServer(PushServerFact server);
    // The person's "Turn on notifications".
    QCoro::Task<> turnOn();
    // The person's "Try again".
    QCoro::Task<> retry();
    // The system's device token.
    QCoro::Task<> receiveToken(QByteArray bytes);
    void systemRegistrationFailed();

    // For tests and diagnostics.
    const std::optional<PushSentRecord> &record() const { return m_record; }
    const std::optional<QString> &token() const { return m_token; }
    bool systemRequested() const { return m_systemRequested; }
    bool sending() const { return m_sending; }
    std::optional<PushProblem> problem() const { return m_problem; }

Q_SIGNALS:
    void statusChanged();

private:
    QCoro::Task<> advance();
    QCoro::Task<> askPermission();
    void refreshStatus();
    std::optional<QString> deviceId() const;

    const PushEnvironment m_environment;
    PushStatus m_status;
    std::shared_ptr<PushSystem> m_system;
    std::shared_ptr<PushRecordStore> m_store;
    Clock *m_clock;
    RegistrarFactory m_registrar;

    std::optional<Session> m_session;
    bool m_unlocked = false;
    std::optional<PushPermission> m_permission;
    std::optional<QString> m_token;
    bool m_systemRequested = false;
    bool m_sending = false;
    bool m_asking = false;
    std::optional<PushProblem> m_problem;
    std::optional<QDateTime> m_failedAt;
    std::optional<PushServerFact> m_server;
    QSet<QString> m_serverResent;
    std::optional<PushSentRecord> m_record;
};
