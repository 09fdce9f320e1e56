#pragma once
// Shared by the benchmarks that count heap calls: include in exactly one
// source file per benchmark program, since it replaces malloc.
#include "TestHttpServer.h"

#include <QEventLoop>
#include <QThread>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <new>

// Allocation counting. Qt's containers take their blocks with malloc, not
// operator new, so the count is taken at malloc (glibc lets a program replace
// it) and operator new is routed there.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void __libc_free(void *block);
}

namespace {
std::atomic<long long> heapCalls{0};
thread_local bool uncounted = false; // set in the local server's thread

void countCall()
{
    if (!uncounted)
        heapCalls.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

extern "C" void *malloc(size_t size) noexcept
{
    countCall();
    return __libc_malloc(size);
}
extern "C" void *calloc(size_t count, size_t size) noexcept
{
    countCall();
    return __libc_calloc(count, size);
}
extern "C" void *realloc(void *block, size_t size) noexcept
{
    countCall();
    return __libc_realloc(block, size);
}
extern "C" void free(void *block) noexcept
{
    __libc_free(block);
}

void *operator new(std::size_t size)
{
    if (void *block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void *block) noexcept
{
    std::free(block);
}
void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

// Reports the allocations made on counted threads since construction.
class AllocCount
{
public:
    explicit AllocCount(benchmark::State &state) : m_state(state), m_start(heapCalls.load()) { }
    ~AllocCount()
    {
        m_state.counters["allocs"]
            = benchmark::Counter(double(heapCalls.load() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State &m_state;
    const long long m_start;
};

// The local server in a thread of its own whose allocations are not counted,
// so the counts are the client's (its network thread included).
class ServerThread
{
public:
    explicit ServerThread(TestHttpServer::Handler answer)
    {
        m_thread.reset(QThread::create([this, answer = std::move(answer)] {
            uncounted = true;
            TestHttpServer server;
            if (!server.listen()) {
                m_ready.set_value(QUrl());
                return;
            }
            server.setFallback(answer);
            m_ready.set_value(server.baseUrl());
            QEventLoop loop;
            loop.exec(); // until quit()
        }));
        m_thread->start();
        m_url = m_ready.get_future().get();
    }
    ~ServerThread()
    {
        m_thread->quit();
        m_thread->wait();
    }
    QUrl url() const { return m_url; }

private:
    std::promise<QUrl> m_ready;
    std::unique_ptr<QThread> m_thread;
    QUrl m_url;
};

} // namespace
