/*
 * Stands in for an owner-authentication prompt that a test drives by hand. evaluate() either uses
 * up a queued outcome or opens a prompt and suspends; answer() and cancel() then go through
 * finish(), which closes the prompt and resumes the waiter.
 */
#include "fakes/FakeOwnerAuth.h"

#include <QPointer>

FakeOwnerAuth::~FakeOwnerAuth()
{
    // Whoever still awaits the open prompt resumes, as with the real one.
    if (m_open && QCoreApplication::instance())
        m_open->set(Outcome::cancelled);
}

void FakeOwnerAuth::setAvailability(LockPolicy::Biometry availability)
{
    if (availability == m_availability)
        return;
    m_availability = availability;
    emit availabilityChanged();
}

QCoro::Task<LockPolicy::Biometry> FakeOwnerAuth::refreshAvailability()
{
    m_calls << QStringLiteral("refreshAvailability");
    co_return m_availability;
}

QCoro::Task<OwnerAuth::Outcome> FakeOwnerAuth::evaluate(QString reason, QString cancelTitle)
{
    m_calls << QStringLiteral("evaluate ") + reason + QLatin1Char('|') + cancelTitle;
    ++m_evaluations;
    // A second call during an open prompt fails at once, yet is still logged and counted, and
    // leaves the queue untouched.
    if (m_open)
        co_return Outcome::failure;
    if (!m_queued.empty()) {
        const Outcome outcome = m_queued.front();
        m_queued.pop_front();
        co_return outcome;
    }
    QPointer<FakeOwnerAuth> self(this);
    OneShot<Outcome> open;
    m_open = open;
    setPrompt({true, QStringLiteral("Password:"), false, reason, cancelTitle});
    const Outcome outcome = co_await open;
    // The destructor also resumes this wait, so no member may be touched until the pointer has
    // been checked.
    if (!self)
        co_return Outcome::cancelled;
    co_return outcome;
}

void FakeOwnerAuth::finish(Outcome outcome)
{
    if (!m_open)
        return;
    // The slot is emptied before the waiter resumes, so an evaluate() made in response finds no
    // prompt open.
    OneShot<Outcome> open = *std::exchange(m_open, std::nullopt);
    setPrompt({});
    open.set(outcome);
}

void FakeOwnerAuth::answer(const QString &secret)
{
    if (!m_open)
        return;
    m_calls << QStringLiteral("answer");
    finish(secret == m_password ? Outcome::success : Outcome::failure);
}

void FakeOwnerAuth::cancel()
{
    if (!m_open)
        return;
    m_calls << QStringLiteral("cancel");
    finish(Outcome::cancelled);
}
