#pragma once
#include <csignal>
#include <sys/resource.h>

// While alive, caps the size of every file this process writes, so a write past
// the cap fails for real (EFBIG) as it would on a full disk. SIGXFSZ is ignored
// meanwhile, so the process gets the error instead of being stopped.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_saved = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        if (!m_saved)
            return;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = m_before;
        capped.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeLimit()
    {
        if (!m_saved)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_before{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_saved = false;
    bool m_active = false;
};
