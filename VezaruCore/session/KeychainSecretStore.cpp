#include "session/KeychainSecretStore.h"
#include "base/StartTrace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

template <typename T> QCoro::Task<T> awaitResult(OneShot<T> result)
{
    co_return co_await result;
}

QCoro::Task<> awaitDone(OneShot<bool> result)
{
    co_await result;
}

// The client library the keychain library loads by this name on its first job.
constexpr char clientLibrary[] = "libsecret-1.so.0";
// GLib's G_BUS_TYPE_SESSION.
constexpr int glibSessionBus = 2;

// How long the application's end waits for a keychain job still on the thread.
constexpr int threadEndWaitMs = 2000;

// One thread for every keychain job of the process: the keychain library keeps
// its job queue, and the Secret Service client its connection, on the thread
// that used them first. It ends with the application.
QThread *&keychainThread()
{
    static QThread *thread = nullptr;
    return thread;
}

QObject *&keychainContext()
{
    static QObject *context = nullptr;
    return context;
}

void endKeychainThread()
{
    QThread *thread = std::exchange(keychainThread(), nullptr);
    QObject *context = std::exchange(keychainContext(), nullptr);
    if (!thread)
        return;
    thread->quit();
    // A job stuck in a blocking call keeps its thread: it is left, not killed.
    if (!thread->wait(QDeadlineTimer(threadEndWaitMs)))
        return;
    delete context;
    delete thread;
}

// The preload and a first job must not meet inside GLib: its type system
// deadlocks when one thread registers GDBusConnection's type while another
// initialises a class that needs it. A job that comes while the preload runs
// is handed to the preload, which posts it back to the keychain thread when
// it is done; neither thread waits for the other.
struct PreloadGate
{
    std::mutex mutex;
    bool running = false;
    std::vector<std::pair<QObject *, std::function<void()>>> held;
};

PreloadGate &preloadGate()
{
    static PreloadGate gate;
    return gate;
}

// On the keychain thread, whose `context` runs `job` now or once the preload ends.
void afterPreload(QObject *context, std::function<void()> job)
{
    PreloadGate &gate = preloadGate();
    {
        const std::lock_guard lock(gate.mutex);
        if (gate.running) {
            gate.held.emplace_back(context, std::move(job));
            return;
        }
    }
    job();
}

void preloadEnded()
{
    PreloadGate &gate = preloadGate();
    const std::lock_guard lock(gate.mutex);
    gate.running = false;
    // Posted under the lock, so they keep their order ahead of any later job.
    for (auto &[context, job] : std::exchange(gate.held, {}))
        QMetaObject::invokeMethod(context, std::move(job), Qt::QueuedConnection);
}

QObject *keychainWorker()
{
    if (!keychainContext()) {
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("keychain"));
        auto *context = new QObject;
        context->moveToThread(thread);
        thread->start();
        keychainThread() = thread;
        keychainContext() = context;
        qAddPostRoutine(endKeychainThread);
    }
    return keychainContext();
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
    if (const auto early = m_prefetched.constFind(key); early != m_prefetched.constEnd()) {
        const OneShot<std::optional<QByteArray>> result = *early;
        m_prefetched.erase(early);
        return awaitResult(result);
    }
    OneShot<std::optional<QByteArray>> result;
    enqueue({Kind::Read, key, {}, [result](bool ok, const QByteArray &data) mutable {
                 result.set(ok ? std::optional<QByteArray>(data) : std::nullopt);
             }});
    return awaitResult(result);
}

void KeychainSecretStore::prefetch(const QString &key)
{
    OneShot<std::optional<QByteArray>> result;
    m_prefetched.insert(key, result);
    enqueue({Kind::Read, key, {}, [result](bool ok, const QByteArray &data) mutable {
                 result.set(ok ? std::optional<QByteArray>(data) : std::nullopt);
             }});
}

QCoro::Task<bool> KeychainSecretStore::write(QString key, QByteArray data)
{
    m_prefetched.remove(key);
    OneShot<bool> result;
    // Delete-then-add, queued together so nothing runs between the two.
    enqueue({Kind::Delete, key, {}, [](bool, const QByteArray &) {}});
    enqueue({Kind::Write, key, data, [result](bool ok, const QByteArray &) mutable { result.set(ok); }});
    return awaitResult(result);
}

QCoro::Task<> KeychainSecretStore::remove(QString key)
{
    m_prefetched.remove(key);
    OneShot<bool> result;
    enqueue({Kind::Delete, key, {}, [result](bool ok, const QByteArray &) mutable { result.set(ok); }});
    return awaitDone(result);
}

void KeychainSecretStore::enqueue(Step step)
{
    m_queue.push_back(std::move(step));
    // Handing a job over only posts it, so it can leave at once: its answer
    // comes back through the event loop, never inside the caller.
    runNext();
}

void KeychainSecretStore::runNext()
{
    if (m_running || m_queue.empty())
        return;
    m_running = std::move(m_queue.front());
    m_queue.pop_front();

    const Kind kind = m_running->kind;
    const QString key = m_running->key;
    const QByteArray data = m_running->data;
    const QString service = m_service;
    const QPointer<KeychainSecretStore> self(this);
    QObject *worker = keychainWorker();
    QMetaObject::invokeMethod(worker, [worker, kind, key, data, service, self] {
        afterPreload(worker, [kind, key, data, service, self] { startJob(kind, key, data, service, self); });
    });
}

void KeychainSecretStore::startJob(Kind kind, const QString &key, const QByteArray &data, const QString &service,
                                   const QPointer<KeychainSecretStore> &self)
{
    // On the keychain thread.
    QKeychain::Job *job = nullptr;
    switch (kind) {
    case Kind::Read:
        job = new QKeychain::ReadPasswordJob(service);
        break;
    case Kind::Write: {
        auto *writeJob = new QKeychain::WritePasswordJob(service);
        writeJob->setBinaryData(data);
        job = writeJob;
        break;
    }
    case Kind::Delete:
        job = new QKeychain::DeletePasswordJob(service);
        break;
    }
    job->setKey(key);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [kind, self](QKeychain::Job *done) {
        const QKeychain::Error error = done->error();
        // Failures become a missing value or false for the caller; a
        // missing entry is what a delete wants anyway.
        const bool ok = error == QKeychain::NoError || (kind == Kind::Delete && error == QKeychain::EntryNotFound);
        StartTrace::mark("keychain-answered");
        QByteArray read;
        if (ok && kind == Kind::Read)
            read = static_cast<QKeychain::ReadPasswordJob *>(done)->binaryData();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, ok, read] {
                if (self)
                    self->finished(ok, read);
            },
            Qt::QueuedConnection);
    });
    job->start();
}

void KeychainSecretStore::preloadClient()
{
    // Read here, before anything of the process could change the environment.
    const bool busKnown = std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
    {
        const std::lock_guard lock(preloadGate().mutex);
        if (preloadGate().running)
            return;
        preloadGate().running = true;
    }
    std::thread([busKnown] {
        // Bound now, on this thread, instead of symbol by symbol in the first job.
        void *client = dlopen(clientLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!client) {
            preloadEnded();
            return;
        }
        // The client uses GLib's shared session-bus connection; opened here, the
        // first job finds it ready. GLib need not keep it for nobody, so this
        // reference stays. Without an address GLib would start a bus of its
        // own, which is left to the client as before.
        using BusGetSync = void *(*)(int type, void *cancellable, void **error);
        const auto busGetSync = reinterpret_cast<BusGetSync>(dlsym(client, "g_bus_get_sync"));
        if (busGetSync && busKnown)
            busGetSync(glibSessionBus, nullptr, nullptr);
        StartTrace::mark("keychain-loaded");
        preloadEnded();
        // The handle stays: the keychain library opens the same library again.
    }).detach();
}

void KeychainSecretStore::finished(bool ok, const QByteArray &data)
{
    if (!m_running)
        return;
    Step step = std::move(*m_running);
    m_running.reset();
    step.done(ok, data);
    runNext();
}
