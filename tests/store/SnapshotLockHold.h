#pragma once
#include "store/SnapshotCache.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Test-only: holds the snapshot file lock from a thread of its own, with real
// files and no hook in the cache. That thread reads a pair ("hold", "lock")
// whose payload is a FIFO: the read opens it inside the lock and stays there
// until the FIFO's writing end closes. A clear() of the folder waits for it, so
// release first. Should the code under test wait for the lock on this thread,
// the hold lets go by itself after `valve`, so the test fails instead of hanging.
class SnapshotLockHold
{
public:
    explicit SnapshotLockHold(const QString &directory, std::chrono::seconds valve = std::chrono::seconds(30))
    {
        const QString folder = directory + QStringLiteral("/hold");
        QDir().mkpath(folder);
        m_fifo = QFile::encodeName(folder + QStringLiteral("/lock.json"));
        if (mkfifo(m_fifo.constData(), 0600) != 0)
            return;
        m_reader = std::thread(
            [directory] { (void)SnapshotCache(directory).read(QStringLiteral("hold"), QStringLiteral("lock")); });
        // The writing end opens without blocking only once the reader has the
        // FIFO open, which it does inside the lock.
        (void)QTest::qWaitFor(
            [this] {
                m_fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK);
                return m_fd >= 0;
            },
            10000);
        if (m_fd < 0)
            return;
        m_closer = std::thread([this, valve] {
            std::unique_lock lock(m_mutex);
            m_releaseAsked.wait_for(lock, valve, [this] { return m_release; });
            ::close(m_fd);
        });
    }
    ~SnapshotLockHold() { release(); }
    SnapshotLockHold(const SnapshotLockHold &) = delete;
    SnapshotLockHold &operator=(const SnapshotLockHold &) = delete;

    bool isHeld() const { return m_fd >= 0; }

    // Lets the lock go and waits until the reader has left it.
    void release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_release = true;
        }
        m_releaseAsked.notify_all();
        if (m_closer.joinable())
            m_closer.join();
        else if (m_reader.joinable())
            ::close(::open(m_fifo.constData(), O_WRONLY)); // never opened: let the reader's open return
        if (m_reader.joinable())
            m_reader.join();
    }

private:
    QByteArray m_fifo;
    int m_fd = -1;
    std::thread m_reader;
    std::thread m_closer;
    std::mutex m_mutex;
    std::condition_variable m_releaseAsked;
    bool m_release = false;
};
