#include "session/KeychainSecretStore.h"
#include "base/OneShot.h"

#include <qt6keychain/keychain.h>

namespace {

template <typename T> QCoro::Task<T> awaitResult(OneShot<T> result)
{
    co_return co_await result;
}

QCoro::Task<> awaitDone(OneShot<bool> result)
{
    co_await result;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(const QString &service, QObject *parent) : QObject(parent), m_service(service)
{ }

KeychainSecretStore::~KeychainSecretStore()
{
    // Whoever still waits gets the failure answer instead of waiting forever.
    if (m_running)
        m_running->done(false, {});
    for (Step &step : m_queue)
        step.done(false, {});
}

QCoro::Task<std::optional<QByteArray>> KeychainSecretStore::read(QString key)
{
    OneShot<std::optional<QByteArray>> result;
    enqueue({Kind::Read, key, {}, [result](bool ok, const QByteArray &data) mutable {
                 result.set(ok ? std::optional<QByteArray>(data) : std::nullopt);
             }});
    return awaitResult(result);
}

QCoro::Task<bool> KeychainSecretStore::write(QString key, QByteArray data)
{
    OneShot<bool> result;
    // Delete-then-add, queued together so nothing runs between the two.
    enqueue({Kind::Delete, key, {}, [](bool, const QByteArray &) {}});
    enqueue({Kind::Write, key, data, [result](bool ok, const QByteArray &) mutable { result.set(ok); }});
    return awaitResult(result);
}

QCoro::Task<> KeychainSecretStore::remove(QString key)
{
    OneShot<bool> result;
    enqueue({Kind::Delete, key, {}, [result](bool ok, const QByteArray &) mutable { result.set(ok); }});
    return awaitDone(result);
}

void KeychainSecretStore::enqueue(Step step)
{
    m_queue.push_back(std::move(step));
    scheduleNext();
}

void KeychainSecretStore::scheduleNext()
{
    // Always from the event loop: never inside a caller or a job's finished signal.
    if (m_running || m_scheduled || m_queue.empty())
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &KeychainSecretStore::runNext, Qt::QueuedConnection);
}

void KeychainSecretStore::runNext()
{
    m_scheduled = false;
    if (m_running || m_queue.empty())
        return;
    m_running = std::move(m_queue.front());
    m_queue.pop_front();

    QKeychain::Job *job = nullptr;
    switch (m_running->kind) {
    case Kind::Read:
        job = new QKeychain::ReadPasswordJob(m_service);
        break;
    case Kind::Write: {
        auto *writeJob = new QKeychain::WritePasswordJob(m_service);
        writeJob->setBinaryData(m_running->data);
        job = writeJob;
        break;
    }
    case Kind::Delete:
        job = new QKeychain::DeletePasswordJob(m_service);
        break;
    }
    job->setKey(m_running->key);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    connect(job, &QKeychain::Job::finished, this, &KeychainSecretStore::finished);
    job->start();
}

void KeychainSecretStore::finished(QKeychain::Job *job)
{
    if (!m_running)
        return;
    Step step = std::move(*m_running);
    m_running.reset();

    const QKeychain::Error error = job->error();
    bool ok = error == QKeychain::NoError;
    QByteArray data;
    if (ok && step.kind == Kind::Read)
        data = static_cast<QKeychain::ReadPasswordJob *>(job)->binaryData();
    // Failures become a missing value or false for the caller; a missing
    // entry is what a delete wants anyway.
    if (step.kind == Kind::Delete && error == QKeychain::EntryNotFound)
        ok = true;
    step.done(ok, data);
    scheduleNext();
}
