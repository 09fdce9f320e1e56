/*
 * Carries one browser sign-in from the opened page to the verdict on its callback. start makes the
 * pending record, saves it and opens the page; complete judges a callback against that record;
 * cancel drops it. These three take turns through m_lock, while reopen takes no lock and works
 * from the page held in memory.
 */
#include "session/BrowserSignIn.h"
#include "base/Log.h"

#include <QPointer>

BrowserSignIn::BrowserSignIn(SecretStorePtr store, Clock *clock, UrlOpener opener, QObject *parent)
    : QObject(parent), m_store(std::move(store)), m_clock(clock), m_opener(std::move(opener))
{ }

QCoro::Task<std::optional<QUrl>> BrowserSignIn::start(QUrl webBase, QString deviceName)
{
    // This object may be destroyed while the coroutine waits. The lock and store are therefore
    // copied into the coroutine's frame, and self is checked before members are used again.
    QPointer<BrowserSignIn> self(this);
    AsyncLock lock = m_lock;
    NativePendingStore store = m_store;
    const auto turn = co_await lock.acquire();
    if (!self)
        co_return std::nullopt;

    const NativeSignIn::Pending pending = NativeSignIn::Pending::make(m_clock->now());
    const auto url = NativeSignIn::startURL(webBase, pending, deviceName);
    if (!url)
        co_return std::nullopt;
    m_pending = pending;
    m_page = url;
    co_await store.save(pending);
    if (!self)
        co_return std::nullopt;
    if (m_opener)
        m_opener(*url);
    co_return url;
}

bool BrowserSignIn::reopen()
{
    if (!m_page || !m_opener)
        return false;
    return m_opener(*m_page);
}

QCoro::Task<> BrowserSignIn::cancel()
{
    QPointer<BrowserSignIn> self(this);
    AsyncLock lock = m_lock;
    NativePendingStore store = m_store;
    const auto turn = co_await lock.acquire();
    if (!self)
        co_return;
    m_pending.reset();
    m_page.reset();
    co_await store.clear();
}

QCoro::Task<NativeSignIn::Verdict> BrowserSignIn::complete(NativeSignIn::Callback callback)
{
    using Verdict = NativeSignIn::Verdict;
    QPointer<BrowserSignIn> self(this);
    AsyncLock lock = m_lock;
    NativePendingStore store = m_store;
    const auto turn = co_await lock.acquire();
    if (!self)
        co_return Verdict::of(Verdict::Kind::StateMismatch);

    // A record loaded from the store stays local: after a mismatch m_pending is still empty, and
    // the next callback loads it again.
    std::optional<NativeSignIn::Pending> pending = m_pending;
    if (!pending) {
        // Started before a restart: the record survives only in the store.
        pending = co_await store.load();
        if (!self)
            co_return Verdict::of(Verdict::Kind::StateMismatch);
    }
    const Verdict verdict = NativeSignIn::verdict(callback, pending, m_clock->now());
    if (verdict.kind == Verdict::Kind::StateMismatch) {
        // Only the fact: the URL and its code stay out of the log.
        Log::write([&] { qCInfo(logFirstRun) << "browser sign-in: state did not match; ignored"; });
        co_return verdict;
    }
    // Both copies have to go: with only the memory cleared, a repeated callback would load the
    // stored record.
    m_pending.reset();
    m_page.reset();
    co_await store.clear();
    co_return verdict;
}
