#pragma once
#include "base/OneShot.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace OrderedWritesDetail {
// Lets the caller finish its turn before a write's job starts: the job of a
// write never runs inside enqueue().
struct NextTurn
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept { }
};
} // namespace OrderedWritesDetail

// Runs asynchronous write jobs so that jobs under one key go strictly one after
// another in the order they were handed in, while different keys run side by
// side. Numbers every write, counts those in flight, records the order in
// which they land and lets a caller wait until none is in flight. A job never
// fails: a failure is one of the values of T. Main thread only.
//
// Writes already enqueued run to their landing even when this object goes
// away: their coroutines share its state.
template <typename T> class OrderedWrites
{
public:
    using Work = std::function<QCoro::Task<T>()>;

    struct Write
    {
        QString key;
        qint64 serial = 0;
        OneShot<T> result; // set when the write lands; may be awaited any number of times
    };

    OrderedWrites() : d(std::make_shared<Core>()) { }
    OrderedWrites(const OrderedWrites &) = delete;
    OrderedWrites &operator=(const OrderedWrites &) = delete;

    // Hands back the write at once; its job starts on a later turn of the event
    // loop, after the previous write of the same key has landed.
    Write enqueue(const QString &key, Work work)
    {
        const qint64 s = ++d->serial;
        d->newest.insert(key, s);
        ++d->running;
        std::optional<OneShot<bool>> prev;
        if (const auto it = d->tails.constFind(key); it != d->tails.cend())
            prev = it.value();
        OneShot<bool> tail;
        d->tails.insert(key, tail);
        Write write{key, s, OneShot<T>()};
        run(d, key, s, std::move(prev), std::move(work), write.result, tail);
        return write;
    }

    // Returns once no write is in flight: at once when none is, else after the
    // landing that brings the count to zero (not re-checked after waking).
    QCoro::Task<void> idle() const { return waitIdle(d); }

    bool isIdle() const { return d->running == 0; }
    // No later write has been enqueued under the same key.
    bool isNewest(const Write &write) const { return d->newest.value(write.key, 0) == write.serial; }
    // The write's landing ordinal, counting from 1; 0 until it has landed.
    qint64 landing(const Write &write) const { return d->landings.value(write.serial, 0); }
    qint64 landed() const { return d->landed; }
    qint64 running() const { return d->running; }
    bool hasTail(const QString &key) const { return d->tails.contains(key); }

private:
    struct Core
    {
        QHash<QString, OneShot<bool>> tails; // per key: set once the key's last enqueued write landed
        QHash<QString, qint64> newest; // per key: serial of its last enqueued write; kept
        qint64 serial = 0;
        qint64 running = 0;
        std::vector<OneShot<bool>> idleWaiters;
        qint64 landed = 0;
        QHash<qint64, qint64> landings; // serial -> landing ordinal
    };

    static QCoro::Task<void> run(std::shared_ptr<Core> d, QString key, qint64 s, std::optional<OneShot<bool>> prev,
                                 Work work, OneShot<T> result, OneShot<bool> tail)
    {
        co_await OrderedWritesDetail::NextTurn{};
        if (prev)
            co_await *prev;
        T value = co_await work();

        --d->running;
        ++d->landed;
        d->landings.insert(s, d->landed);
        if (d->newest.value(key) == s)
            d->tails.remove(key);
        // Whoever waits for this write's result hears of it before the next
        // write of the key starts and before idle waiters wake.
        result.set(value);
        tail.set(true);
        if (d->running == 0) {
            auto waiters = std::exchange(d->idleWaiters, {});
            for (OneShot<bool> &waiter : waiters)
                waiter.set(true);
        }
    }

    static QCoro::Task<void> waitIdle(std::shared_ptr<Core> d)
    {
        if (d->running == 0)
            co_return;
        OneShot<bool> woken;
        d->idleWaiters.push_back(woken);
        co_await woken;
    }

    std::shared_ptr<Core> d;
};
