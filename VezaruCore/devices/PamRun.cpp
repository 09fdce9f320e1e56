/*
 * Runs one PAM transaction on a detached worker thread and carries its questions and verdict back
 * to the receiver's thread. start() launches work(), which calls authenticate(); PAM calls back
 * into converse(), and awaitAnswer() blocks the worker there until give() or abandon() wakes it.
 * m_mutex guards the receiver pointer and the answer, and a null receiver means the run was
 * abandoned. A separate process-wide counter lets waitIdle() wait for all workers.
 */
#include "devices/PamRun.h"

#include "base/Log.h"

#include <QMetaObject>

#include <security/pam_appl.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

std::atomic<int> openHandles{0};

// Detached workers may outlive static destruction at exit, so this is never destroyed.
struct Workers
{
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};
Workers &workers()
{
    static auto *instance = new Workers;
    return *instance;
}

void wipe(void *data, size_t size)
{
    if (data && size)
        explicit_bzero(data, size);
}

// Goes through the whole array even if only some entries were answered, which works because calloc
// left the others null. Text is wiped up to its terminator before being freed.
void freeReplies(pam_response *replies, int count)
{
    for (int i = 0; i < count; ++i) {
        if (replies[i].resp) {
            wipe(replies[i].resp, std::strlen(replies[i].resp));
            std::free(replies[i].resp);
        }
    }
    std::free(replies);
}

} // namespace

PamRun::PamRun(std::string service, std::string user, Mode mode, QObject *receiver, PromptHandler onPrompt)
    : m_service(std::move(service)), m_user(std::move(user)), m_mode(mode), m_onPrompt(std::move(onPrompt)),
      m_receiver(receiver)
{ }

PamRun::~PamRun()
{
    wipeAnswer();
}

std::shared_ptr<PamRun> PamRun::start(std::string service, std::string user, Mode mode, QObject *receiver,
                                      PromptHandler onPrompt)
{
    // The run must be owned by a shared_ptr before the thread starts, since work() and
    // awaitAnswer() call shared_from_this().
    std::shared_ptr<PamRun> run(new PamRun(std::move(service), std::move(user), mode, receiver, std::move(onPrompt)));
    {
        // Counted before the thread exists, so a waitIdle() right after start() cannot miss a
        // worker that has not begun yet.
        std::lock_guard lock(workers().mutex);
        ++workers().running;
    }
    std::thread([run] { run->work(); }).detach();
    return run;
}

void PamRun::work()
{
    const Verdict verdict = authenticate();
    // m_done belongs to the main thread, so the verdict is set by a queued call. The captured self
    // keeps the run alive until that call has run or been discarded.
    post([self = shared_from_this(), verdict] { self->finish(verdict); });
    std::lock_guard lock(workers().mutex);
    --workers().running;
    workers().idle.notify_all();
}

PamRun::Verdict PamRun::authenticate()
{
    const pam_conv conv{&PamRun::conversation, this};
    pam_handle_t *handle = nullptr;
    int status = pam_start(m_service.c_str(), m_user.c_str(), &conv, &handle);
    if (status != PAM_SUCCESS) {
        qCWarning(logLock) << "pam: cannot start service" << m_service.c_str() << "-" << pam_strerror(handle, status);
        if (handle)
            pam_end(handle, status);
        return Verdict::failure;
    }
    ++openHandles;

    Verdict verdict = Verdict::failure;
    if (m_mode == Mode::probe) {
        status = pam_authenticate(handle, PAM_SILENT);
        // Having asked outweighs the status: a stack that prompts and still returns success
        // through another module counts as prompted, not as open.
        if (m_asked)
            verdict = Verdict::prompted;
        else if (status == PAM_SUCCESS)
            verdict = Verdict::success;
    } else {
        status = pam_authenticate(handle, 0);
        bool abandoned;
        {
            // An abandoned prompt usually reaches this point as a failed status, so the receiver
            // is checked first to tell cancelled from refused. Even a success counts as cancelled
            // once the run is abandoned.
            std::lock_guard lock(m_mutex);
            abandoned = !m_receiver;
        }
        if (abandoned) {
            verdict = Verdict::cancelled;
        } else if (status != PAM_SUCCESS) {
            qCInfo(logLock) << "pam: authentication refused -" << pam_strerror(handle, status);
        } else {
            status = pam_acct_mgmt(handle, 0);
            // An expired password was still the right one: the owner is proven.
            if (status == PAM_NEW_AUTHTOK_REQD)
                status = PAM_SUCCESS;
            if (status == PAM_SUCCESS)
                verdict = Verdict::success;
            else
                qCInfo(logLock) << "pam: account refused -" << pam_strerror(handle, status);
        }
    }
    pam_end(handle, status);
    --openHandles;
    return verdict;
}

int PamRun::conversation(int count, const pam_message **messages, pam_response **replies, void *self)
{
    return static_cast<PamRun *>(self)->converse(count, messages, replies);
}

int PamRun::converse(int count, const pam_message **messages, pam_response **replies)
{
    if (count <= 0 || count > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    // PAM takes ownership of this array on success and releases it with free(), so it must come
    // from the malloc family. Zeroed entries also let freeReplies() run at any point in the loop.
    auto *out = static_cast<pam_response *>(std::calloc(size_t(count), sizeof(pam_response)));
    if (!out)
        return PAM_BUF_ERR;
    for (int i = 0; i < count; ++i) {
        const pam_message *message = messages[i];
        switch (message->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
        case PAM_PROMPT_ECHO_ON:
            m_asked = true;
            if (!replies) {
                freeReplies(out, count);
                return PAM_CONV_ERR;
            }
            // "Again" rather than an error: a module that can resume stops
            // the stack there instead of failing the attempt.
            if (m_mode == Mode::probe
                || !awaitAnswer(message->msg, message->msg_style == PAM_PROMPT_ECHO_ON, &out[i].resp)) {
                freeReplies(out, count);
                return PAM_CONV_AGAIN;
            }
            break;
        case PAM_ERROR_MSG:
        case PAM_TEXT_INFO:
            break;
        default:
            freeReplies(out, count);
            return PAM_CONV_ERR;
        }
    }
    // Some modules pass no reply slot with bare messages.
    if (replies)
        *replies = out;
    else
        freeReplies(out, count);
    return PAM_SUCCESS;
}

bool PamRun::awaitAnswer(const char *text, bool echoes, char **reply)
{
    const QString prompt = QString::fromLocal8Bit(text ? text : "");
    std::unique_lock lock(m_mutex);
    if (!m_receiver)
        return false;
    // Clears the flag before the question is queued, so an answer given earlier cannot satisfy
    // this prompt.
    m_answered = false;
    QMetaObject::invokeMethod(
        m_receiver,
        [self = shared_from_this(), prompt, echoes] {
            {
                // The run may have been abandoned while this call sat in the queue. The lock is
                // released before the handler runs, because a handler that answers at once enters
                // give(), which takes the same mutex.
                std::lock_guard lock(self->m_mutex);
                if (!self->m_receiver)
                    return;
            }
            if (self->m_onPrompt)
                self->m_onPrompt(prompt, echoes);
        },
        Qt::QueuedConnection);
    // The lock is held from the receiver check until this wait releases it, so neither an answer
    // nor an abandon can slip in between unnoticed.
    m_changed.wait(lock, [this] { return m_answered || !m_receiver; });
    if (!m_receiver)
        return false;
    m_answered = false;
    // PAM frees (and should wipe) what it is given, so it gets its own malloc'd copy.
    auto *copy = static_cast<char *>(std::malloc(m_answer.size() + 1));
    // An answer of 3 bytes gets 4, the last for the terminator. An empty answer is still a valid
    // reply, the string "".
    if (copy) {
        if (!m_answer.empty())
            std::memcpy(copy, m_answer.data(), m_answer.size());
        copy[m_answer.size()] = '\0';
    }
    wipeAnswer();
    *reply = copy;
    return copy != nullptr;
}

void PamRun::give(const char *secret, size_t size)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_receiver)
            return;
        // Wiped before assign(), which could otherwise reallocate and leave the old bytes behind
        // in freed memory.
        wipeAnswer();
        m_answer.assign(secret, secret + size);
        m_answered = true;
    }
    m_changed.notify_all();
}

void PamRun::abandon()
{
    {
        std::lock_guard lock(m_mutex);
        m_receiver = nullptr;
        wipeAnswer();
    }
    m_changed.notify_all();
}

void PamRun::post(std::function<void()> call)
{
    // Holding the lock across invokeMethod makes abandon() wait, so a receiver that abandons its
    // runs on destruction stays valid during the call.
    std::lock_guard lock(m_mutex);
    if (m_receiver)
        QMetaObject::invokeMethod(m_receiver, std::move(call), Qt::QueuedConnection);
}

void PamRun::wipeAnswer()
{
    wipe(m_answer.data(), m_answer.size());
    m_answer.clear();
}

int PamRun::handlesOpen()
{
    return openHandles.load();
}

bool PamRun::waitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(workers().mutex);
    // Returns false if the timeout passes with workers still running, whichever object started
    // them.
    return workers().idle.wait_for(lock, timeout, [] { return workers().running == 0; });
}
