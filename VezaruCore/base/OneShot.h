#pragma once
#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A result that is set once and that any number of coroutines may co_await.
// Copies share the same result. Waiters resume from the event loop, never
// from inside set(), so whoever sets it is not re-entered.
template <typename T> class OneShot
{
    struct State
    {
        std::optional<T> value;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    OneShot() : d(std::make_shared<State>()) { }

    bool isReady() const { return d->value.has_value(); }
    const T &value() const { return *d->value; }

    // Returns false when the result was already set (the first value stays).
    bool set(T value)
    {
        if (d->value)
            return false;
        d->value = std::move(value);
        auto waiters = std::exchange(d->waiters, {});
        for (auto handle : waiters)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        return true;
    }

    auto operator co_await() const
    {
        struct Awaiter
        {
            std::shared_ptr<State> d;
            bool await_ready() const noexcept { return d->value.has_value(); }
            void await_suspend(std::coroutine_handle<> handle) { d->waiters.push_back(handle); }
            T await_resume() const { return *d->value; }
        };
        return Awaiter{d};
    }

    bool operator==(const OneShot &other) const { return d == other.d; }

private:
    std::shared_ptr<State> d;
};
