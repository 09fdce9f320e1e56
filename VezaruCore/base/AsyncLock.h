#pragma once
#include "base/OneShot.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <utility>

// Serialises read-modify-write sequences of coroutines on the main thread:
// each holder waits for the one before it. Copies share the same lock.
//
//     const auto turn = co_await lock.acquire();   // held until `turn` is destroyed
class AsyncLock
{
public:
    class Turn
    {
    public:
        explicit Turn(OneShot<bool> done) : m_done(std::move(done)) { }
        Turn(Turn &&other) noexcept : m_done(std::exchange(other.m_done, std::nullopt)) { }
        Turn &operator=(Turn &&) = delete;
        Turn(const Turn &) = delete;
        ~Turn()
        {
            if (m_done)
                m_done->set(true);
        }

    private:
        std::optional<OneShot<bool>> m_done;
    };

    AsyncLock() : d(std::make_shared<State>()) { d->tail.set(true); }

    // Resumes once every earlier holder has released its turn.
    QCoro::Task<Turn> acquire()
    {
        OneShot<bool> mine;
        OneShot<bool> before = std::exchange(d->tail, mine);
        return waitTurn(before, mine);
    }

private:
    static QCoro::Task<Turn> waitTurn(OneShot<bool> before, OneShot<bool> mine)
    {
        co_await before;
        co_return Turn(mine);
    }

    struct State
    {
        OneShot<bool> tail;
    };
    std::shared_ptr<State> d;
};
