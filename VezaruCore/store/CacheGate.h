#pragma once
#include <atomic>
#include <memory>

// Whether the session a cache serves is still the signed-in one. Copies share
// the state: the model closes the gate when its session ends or is replaced,
// and a read or download that finishes later then writes nothing into the
// folders the sign-out just emptied. A default gate is always open. The state
// is atomic: snapshot writes check it on their writer thread.
class CacheGate
{
public:
    // A gate that can be closed; open until then.
    static CacheGate open() { return CacheGate(std::make_shared<std::atomic<bool>>(true)); }
    CacheGate() = default;

    bool isOpen() const { return !m_open || m_open->load(); }
    // Closes this gate and every copy of it, for good.
    void close() const
    {
        if (m_open)
            m_open->store(false);
    }

private:
    explicit CacheGate(std::shared_ptr<std::atomic<bool>> open) : m_open(std::move(open)) { }
    std::shared_ptr<std::atomic<bool>> m_open; // none: never closes
};
