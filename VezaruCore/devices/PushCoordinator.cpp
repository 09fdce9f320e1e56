/*
 * Records events about push (session and lock changes, permission answers, device tokens, the
 * service's view) as member state and lets advance() act on them. There PushRegistration::step
 * picks the next step from a snapshot of that state. State can change, or the coordinator can be
 * destroyed, while a coroutine is suspended, so code that goes on afterwards checks a QPointer
 * before it touches members. An accepted send becomes m_record, a failed one leaves m_problem and
 * m_failedAt. refreshStatus() folds the same state into one status and signals only when it
 * differs.
 */
#include "devices/PushCoordinator.h"

#include "base/Log.h"
#include "net/APIError.h"

#include <QPointer>

namespace PushProblems {
// Conflicts, rejections and decoding errors count as refused, while server errors and rate limits
// share unreachable with real connection failures, so they show the same text.
PushProblem from(const APIError &error)
{
    switch (error.kind()) {
    case APIError::Kind::Conflict:
    case APIError::Kind::Rejected:
    case APIError::Kind::Decoding:
        return PushProblem::refused;
    case APIError::Kind::Unauthorized:
        return PushProblem::signedOut;
    case APIError::Kind::Server:
    case APIError::Kind::RateLimited:
    case APIError::Kind::Offline:
    case APIError::Kind::Unreachable:
        break;
    }
    return PushProblem::unreachable;
}
} // namespace PushProblems

// The store is read at once and must not be null, while a null clock falls back to the system
// clock.
PushCoordinator::PushCoordinator(PushEnvironment environment, std::shared_ptr<PushSystem> system,
                                 std::shared_ptr<PushRecordStore> store, Clock *clock, RegistrarFactory registrar,
                                 QObject *parent)
    : QObject(parent), m_environment(environment), m_system(std::move(system)), m_store(std::move(store)),
      m_clock(clock ? clock : Clock::system()), m_registrar(std::move(registrar))
{
    m_record = m_store->load();
}

std::optional<QString> PushCoordinator::deviceId() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->deviceId;
}

// Takes one reading of the clock with the copied state, so a decision and its log line rest on the
// same values.
PushRegistration::Facts PushCoordinator::facts() const
{
    PushRegistration::Facts facts;
    facts.deviceId = deviceId();
    facts.unlocked = m_unlocked;
    facts.permission = m_permission;
    facts.token = m_token;
    facts.systemRequested = m_systemRequested;
    facts.sending = m_sending;
    facts.record = m_record;
    facts.environment = m_environment;
    facts.server = m_server;
    facts.serverResent = m_serverResent;
    facts.failedAt = m_failedAt;
    facts.now = m_clock->now();
    return facts;
}

void PushCoordinator::refreshStatus()
{
    const bool current = m_session && m_record && m_record->matches(m_token, m_session->deviceId, m_environment);
    // A view counts only if it was requested after the record was accepted. With a record at
    // 12:00:05, a view requested at 12:00:03 that shows no push is too old to matter, while one
    // from 12:00:09 makes serverAsks true.
    const bool serverAsks = current && m_server && !m_server->hasPush && m_server->requestedAt > m_record->at;
    const bool resent = m_session && m_serverResent.contains(m_session->deviceId);
    const PushStatus next
        = PushStatus::derive(m_permission, m_asking, m_sending, m_problem, current, serverAsks, resent);
    if (next == m_status)
        return;
    m_status = next;
    Q_EMIT statusChanged();
}

QCoro::Task<> PushCoordinator::update(std::optional<Session> session, bool unlocked,
                                      std::optional<PushServerFact> server)
{
    QPointer<PushCoordinator> self(this);
    const std::optional<QString> newDevice = session ? std::optional(session->deviceId) : std::nullopt;
    // These three values belong to one device. They are cleared before the server argument is
    // stored below, or a view arriving with the new session would be lost.
    if (newDevice != deviceId()) {
        m_problem.reset();
        m_failedAt.reset();
        m_server.reset();
    }
    m_session = std::move(session);
    m_unlocked = unlocked;
    if (server)
        m_server = server;

    if (!m_session || !m_unlocked) {
        refreshStatus();
        co_return;
    }
    // Without a token, an unlocked update allows a new request to the system and drops the problem
    // the earlier one left.
    if (!m_token) {
        m_systemRequested = false;
        if (m_problem == PushProblem::system)
            m_problem.reset();
    }
    // Clears the mark advance() sets on a resend; left in place, it would let derive() go on
    // reporting that resend as refused.
    m_serverResent.remove(m_session->deviceId);
    const PushPermission permission = co_await m_system->permission();
    if (!self)
        co_return;
    m_permission = permission;
    co_await advance();
}

QCoro::Task<> PushCoordinator::noteServer(PushServerFact server)
{
    m_server = server;
    co_await advance();
}

// turnOn() returns early while m_asking is set, so a second call cannot ask again. The answer is
// not followed by a refresh here because turnOn() goes on to advance(), which does it.
QCoro::Task<> PushCoordinator::askPermission()
{
    QPointer<PushCoordinator> self(this);
    m_asking = true;
    refreshStatus();
    const PushPermission answer = co_await m_system->requestPermission();
    if (!self)
        co_return;
    m_permission = answer;
    m_asking = false;
}

QCoro::Task<> PushCoordinator::turnOn()
{
    QPointer<PushCoordinator> self(this);
    if (!m_session || !m_unlocked || m_asking)
        co_return;
    if (!m_permission) {
        const PushPermission permission = co_await m_system->permission();
        if (!self)
            co_return;
        m_permission = permission;
    }
    if (m_permission == PushPermission::notAsked) {
        co_await askPermission();
        if (!self)
            co_return;
    }
    co_await advance();
}

QCoro::Task<> PushCoordinator::retry()
{
    QPointer<PushCoordinator> self(this);
    m_problem.reset();
    m_failedAt.reset();
    if (!m_token)
        m_systemRequested = false;
    if (m_session)
        m_serverResent.remove(m_session->deviceId);
    if (!m_session || !m_unlocked) {
        refreshStatus();
        co_return;
    }
    const PushPermission permission = co_await m_system->permission();
    if (!self)
        co_return;
    m_permission = permission;
    co_await advance();
}

QCoro::Task<> PushCoordinator::receiveToken(QByteArray bytes)
{
    const QString token = PushToken::hex(bytes);
    if (!PushToken::isValid(token)) {
        m_problem = PushProblem::system;
        refreshStatus();
        co_return;
    }
    m_token = token;
    m_systemRequested = false;
    if (m_problem == PushProblem::system)
        m_problem.reset();
    co_await advance();
}

void PushCoordinator::systemRegistrationFailed()
{
    // m_systemRequested stays set; update() and retry() clear it while there is no token.
    m_problem = PushProblem::system;
    refreshStatus();
}

QCoro::Task<> PushCoordinator::advance()
{
    QPointer<PushCoordinator> self(this);
    for (int pass = 0; pass < maxPasses; ++pass) {
        const PushRegistration::Facts now = facts();
        const PushRegistration::Step step = PushRegistration::step(now);
        using Kind = PushRegistration::Step::Kind;
        if (step.kind == Kind::nothing)
            break;
        Log::write([&] { qCInfo(logPush).noquote() << PushRegistration::debugLine(now, step); });

        // The flag is set before the call so that an answer arriving during it can still clear the
        // flag in receiveToken(). The loop ends because that method starts advance() again once
        // the token is there.
        if (step.kind == Kind::registerWithSystem) {
            m_systemRequested = true;
            refreshStatus();
            m_system->registerForPush();
            co_return;
        }

        if (!m_session)
            break;
        // A copy, since m_session may be replaced during the request; its device id is compared
        // with the current one afterwards.
        const Session session = *m_session;
        std::shared_ptr<PushRegistrar> registrar = m_registrar ? m_registrar(session) : nullptr;
        if (!registrar)
            break;
        if (step.kind == Kind::resend)
            m_serverResent.insert(session.deviceId);
        m_sending = true;
        refreshStatus();

        const APIResult<Done> result = co_await registrar->registerToken(step.token, m_environment);
        if (!self)
            co_return;
        if (deviceId() != session.deviceId) {
            // Another person signed in meanwhile: this answer is not theirs.
            Log::write([&] { qCInfo(logPush) << "push: dropped the answer for a session that ended"; });
            m_sending = false;
            continue;
        }
        if (result) {
            m_record = PushSentRecord{PushToken::fingerprint(step.token), session.deviceId,
                                      PushEnvironments::rawValue(m_environment), m_clock->now()};
            m_store->save(m_record);
            m_problem.reset();
            m_failedAt.reset();
            Log::write([&] { qCInfo(logPush) << "push: registered with Vezaru"; });
        } else {
            m_problem = PushProblems::from(result.error());
            m_failedAt = m_clock->now();
            Log::write([&] { qCWarning(logPush).noquote() << "push: registering with Vezaru failed:" << PushProblems::name(*m_problem); });
        }
        m_sending = false;
    }
    refreshStatus();
}
