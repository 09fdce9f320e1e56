#include "session/KeychainSecretStore.h"
#include "base/StartTrace.h"
#include "session/SecretServiceRead.h"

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
// How long the read ahead waits for each Secret Service answer before it
// leaves the read to the keychain library, which waits as long as it needs.
constexpr int earlyReadTimeoutMs = 1000;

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

    // The one item the preload reads itself, and who waits for it.
    QString earlyService;
    QString earlyKey;
    bool earlyAsked = false;
    bool earlyTaken = false;
    bool earlyDone = false;
    std::optional<QByteArray> earlyFound;
    std::function<void(std::optional<QByteArray>)> earlyWaiter;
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

// Hands `answer` to the main thread's event loop, never inside the caller.
void postEarly(std::function<void(std::optional<QByteArray>)> waiter, std::optional<QByteArray> answer)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [waiter = std::move(waiter), answer = std::move(answer)] { waiter(answer); },
        Qt::QueuedConnection);
}

void earlyReadDone(std::optional<QByteArray> found)
{
    PreloadGate &gate = preloadGate();
    const std::lock_guard lock(gate.mutex);
    gate.earlyDone = true;
    gate.earlyFound = std::move(found);
    if (gate.earlyWaiter)
        postEarly(std::exchange(gate.earlyWaiter, {}), std::exchange(gate.earlyFound, {}));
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

// Whether the preload reads `key` of `service`; if so, `waiter` gets its
// answer on the main thread, once, nothing when only the keychain can say:
// at once when the read is done, else through the event loop when it is.
bool takeEarlyRead(const QString &service, const QString &key,
                   std::function<void(std::optional<QByteArray>)> waiter)
{
    PreloadGate &gate = preloadGate();
    std::optional<QByteArray> answer;
    {
        const std::lock_guard lock(gate.mutex);
        if (!gate.earlyAsked || gate.earlyTaken || gate.earlyService != service || gate.earlyKey != key)
            return false;
        gate.earlyTaken = true;
        if (!gate.earlyDone) {
            gate.earlyWaiter = std::move(waiter);
            return true;
        }
        answer = std::exchange(gate.earlyFound, {});
    }
    waiter(std::move(answer));
    return true;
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
    enqueueRead(key, result);
    return awaitResult(result);
}

void KeychainSecretStore::enqueueRead(const QString &key, OneShot<std::optional<QByteArray>> result)
{
    enqueue({Kind::Read, key, {}, [result](bool ok, const QByteArray &data) mutable {
                 result.set(ok ? std::optional<QByteArray>(data) : std::nullopt);
             }});
}

void KeychainSecretStore::prefetch(const QString &key)
{
    // A read ahead that is done settles the prefetch here: nothing awaits it
    // yet, and the launch then finds its answer without a turn of the loop.
    OneShot<std::optional<QByteArray>> result;
    m_prefetched.insert(key, result);
    const QPointer<KeychainSecretStore> self(this);
    const bool early = takeEarlyRead(m_service, key, [self, key, result](std::optional<QByteArray> found) mutable {
        if (found || !self) {
            result.set(std::move(found));
            return;
        }
        // Nothing read ahead: the keychain library's own read settles it.
        self->enqueueRead(key, result);
    });
    if (!early)
        enqueueRead(key, result);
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

void KeychainSecretStore::preloadClient(const QString &service, const QString &key)
{
    // Read here, before anything of the process could change the environment.
    // Without a bus address GLib would start a bus of its own: that is left
    // to the keychain library, as is the read.
    const bool busKnown = std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
    bool readEarly = busKnown && !key.isEmpty() && SecretServiceRead::keychainUsesIt();
    {
        PreloadGate &gate = preloadGate();
        const std::lock_guard lock(gate.mutex);
        if (gate.running)
            return;
        gate.running = true;
        // The read ahead is for the process's first moments: once.
        readEarly = readEarly && !gate.earlyAsked;
        if (readEarly) {
            gate.earlyAsked = true;
            gate.earlyService = service;
            gate.earlyKey = key;
        }
    }
    std::thread([busKnown, readEarly, service, key] {
        // Bound now, on this thread, instead of symbol by symbol in the first job.
        // The keychain library keeps its items in the Secret Service only with it.
        void *client = dlopen(clientLibrary, RTLD_NOW | RTLD_LOCAL);
        // The client uses GLib's shared session-bus connection; opened here, the
        // first job finds it ready.
        const bool bus = client && busKnown && SecretServiceRead::openBus();
        StartTrace::mark("keychain-loaded");
        if (readEarly) {
            earlyReadDone(bus ? SecretServiceRead::item(service, key, earlyReadTimeoutMs) : std::nullopt);
            StartTrace::mark("keychain-read-ahead");
        }
        // The handle stays: the keychain library opens the same library again.
        preloadEnded();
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
