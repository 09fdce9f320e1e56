#pragma once
#include <atomic>
#include <memory>

// Whether the cache files of one signed-in session may still be written. The
// model opens a gate for each session it wires and closes it when the session
// ends, so a read or download that finishes after a sign-out cannot write back
// the files the sign-out just removed. Copies share one gate; a default gate
// never closes.
class CacheGate
{
public:
    CacheGate() = default;
    static CacheGate opened() { return CacheGate(std::make_shared<std::atomic<bool>>(false)); }

    void close() const
    {
        if (m_closed)
            m_closed->store(true);
    }
    bool isOpen() const { return !m_closed || !m_closed->load(); }

private:
    explicit CacheGate(std::shared_ptr<std::atomic<bool>> closed) : m_closed(std::move(closed)) {}
    std::shared_ptr<std::atomic<bool>> m_closed;
};
