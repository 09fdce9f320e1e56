#pragma once
#include "base/OneShot.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One PAM transaction (start, authenticate, account check, end) on a worker
// thread of its own, so a slow module never holds up the main thread.
// Everything it reports reaches the main thread through queued calls on the
// receiver; once abandoned it reports nothing more and finishes on its own.
class PamRun : public std::enable_shared_from_this<PamRun>
{
public:
    enum class Mode {
        // Asks nothing: only learns whether the stack wants a secret.
        probe,
        // Asks the person through onPrompt / give().
        ask,
    };
    enum class Verdict { success, failure, cancelled, prompted };

    // Main-thread callback for a prompt: PAM's text and whether it echoes.
    using PromptHandler = std::function<void(const QString &text, bool echoes)>;

    static std::shared_ptr<PamRun> start(std::string service, std::string user, Mode mode, QObject *receiver,
                                         PromptHandler onPrompt = {});
    ~PamRun();

    // Main thread. The verdict; set once the worker has finished (or by the owner).
    OneShot<Verdict> done() const { return m_done; }
    void finish(Verdict verdict) { m_done.set(verdict); }
    // Main thread. Hands the answer to the waiting conversation; the caller
    // wipes its own copy.
    void give(const char *secret, size_t size);
    // Main thread. Stops reporting; a waiting conversation gives up.
    void abandon();

    // Process-wide: PAM handles started and not yet ended, and a wait until
    // every worker has returned (for tests and orderly shutdown).
    static int handlesOpen();
    static bool waitIdle(std::chrono::milliseconds timeout);

private:
    PamRun(std::string service, std::string user, Mode mode, QObject *receiver, PromptHandler onPrompt);
    void work();
    Verdict authenticate();
    int converse(int count, const struct pam_message **messages, struct pam_response **replies);
    // Waits for the person's answer to one prompt; false when abandoned.
    bool awaitAnswer(const char *text, bool echoes, char **reply);
    void post(std::function<void()> call);
    void wipeAnswer();
    static int conversation(int count, const struct pam_message **messages, struct pam_response **replies, void *self);

    const std::string m_service;
    const std::string m_user;
    const Mode m_mode;
    PromptHandler m_onPrompt; // main thread only
    OneShot<Verdict> m_done; // main thread only
    bool m_asked = false; // worker only

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QObject *m_receiver; // null once abandoned
    bool m_answered = false;
    std::vector<char> m_answer;
};
