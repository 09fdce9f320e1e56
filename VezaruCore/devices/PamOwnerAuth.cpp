/*
 * Turns PAM conversations on worker threads into one owner check that views can watch and answer.
 * refreshAvailability() probes the installed services and settles on the first whose stack asks
 * for a secret; evaluate() then runs that service and awaits its verdict. Meanwhile PAM's
 * questions arrive through showPrompt() and are settled by answer() or cancel(), with m_asking
 * marking the open evaluation. Each run stays in m_runs until forget(), so the destructor can
 * reach those still awaited.
 */
#include "devices/PamOwnerAuth.h"

#include "base/Log.h"
#include "devices/PamRun.h"

#include <QFileInfo>
#include <QPointer>

#include <pwd.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>

namespace {

QString currentUser()
{
    passwd entry{};
    passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    // pw_name points into the local buffer, so it has to be copied out before returning. An empty
    // result leads refreshAvailability() to report none without probing anything.
    return QString::fromLocal8Bit(found->pw_name);
}

} // namespace

PamOwnerAuth::PamOwnerAuth(QObject *parent) : PamOwnerAuth(Options{}, parent)
{ }

// The user is read from m_options because the parameter has already been moved from; this relies
// on m_options being declared before m_user.
PamOwnerAuth::PamOwnerAuth(Options options, QObject *parent)
    : OwnerAuth(parent), m_options(std::move(options)),
      m_user(m_options.user.isEmpty() ? currentUser() : m_options.user)
{ }

PamOwnerAuth::~PamOwnerAuth()
{
    // Workers still inside PAM finish by themselves; their results are dropped.
    // Whoever awaits one of them resumes with a cancellation.
    for (const auto &run : m_runs) {
        // Clears the receiver under the run's own lock, so a worker that finishes later has no
        // pointer to this object to post to.
        run->abandon();
        if (QCoreApplication::instance())
            run->finish(PamRun::Verdict::cancelled);
    }
}

QStringList PamOwnerAuth::installedServices(const QStringList &services, const QStringList &configDirs)
{
    QStringList found;
    for (const QString &service : services) {
        // A name is a file name, never a path.
        if (service.isEmpty() || service.contains(QLatin1Char('/')) || service.startsWith(QLatin1Char('.')))
            continue;
        // The result follows the order of services, not of directories: with "other" only in the
        // second directory and "login" only in the first, {vezaru, other, login} gives {other,
        // login}.
        const bool exists = std::any_of(configDirs.begin(), configDirs.end(), [&](const QString &dir) {
            return QFileInfo(dir + QLatin1Char('/') + service).isFile();
        });
        if (exists)
            found << service;
    }
    return found;
}

QCoro::Task<LockPolicy::Biometry> PamOwnerAuth::refreshAvailability()
{
    // This object can be destroyed while the coroutine is suspended, so self must be tested after
    // each co_await before a member is touched.
    QPointer<PamOwnerAuth> self(this);
    const QStringList services
        = m_user.isEmpty() ? QStringList{} : installedServices(m_options.services, m_options.configDirs);
    for (const QString &service : services) {
        // Each probe leaves a failed-conversation line in the system's auth
        // log, so a stack is probed once; only a new service file adds one.
        if (!m_asksSecret.contains(service)) {
            const auto run = startRun(service, false);
            const PamRun::Verdict verdict = co_await run->done();
            if (!self)
                co_return LockPolicy::Biometry::none;
            forget(run);
            // A stack that lets the user in without any secret guards nothing.
            m_asksSecret.insert(service, verdict == PamRun::Verdict::prompted);
        }
        if (m_asksSecret.value(service)) {
            m_service = service;
            setAvailability(LockPolicy::Biometry::ready);
            co_return m_availability;
        }
    }
    Log::write([&] { qCInfo(logLock) << "pam: no service here asks this user for a password"; });
    m_service.clear();
    setAvailability(LockPolicy::Biometry::none);
    co_return m_availability;
}

QCoro::Task<OwnerAuth::Outcome> PamOwnerAuth::evaluate(QString reason, QString cancelTitle)
{
    QPointer<PamOwnerAuth> self(this);
    if (m_asking) {
        Log::write([&] { qCWarning(logLock) << "pam: a prompt is already open"; });
        co_return Outcome::failure;
    }
    if (m_service.isEmpty()) {
        co_await refreshAvailability();
        if (!self)
            co_return Outcome::cancelled;
        // Another evaluate() may have opened its prompt while this one awaited the probe, so
        // m_asking is checked a second time.
        if (m_service.isEmpty() || m_asking)
            co_return Outcome::failure;
    }
    // Stores the reason and cancel title while still hidden; showPrompt() copies this state and
    // adds PAM's text once a question really arrives.
    setPrompt({false, {}, false, reason, cancelTitle});
    const auto run = startRun(m_service, true);
    m_asking = run;
    const PamRun::Verdict verdict = co_await run->done();
    if (!self)
        co_return Outcome::cancelled;
    forget(run);
    // After cancel(), m_asking is empty or already belongs to a newer evaluation, whose prompt
    // must not be cleared here.
    if (m_asking == run) {
        m_asking.reset();
        setPrompt({});
    }
    switch (verdict) {
    case PamRun::Verdict::success:
        co_return Outcome::success;
    case PamRun::Verdict::cancelled:
        co_return Outcome::cancelled;
    case PamRun::Verdict::failure:
    case PamRun::Verdict::prompted:
        break;
    }
    co_return Outcome::failure;
}

void PamOwnerAuth::answer(const QString &secret)
{
    if (!m_asking || !prompt().shown)
        return;
    QByteArray bytes = secret.toUtf8();
    m_asking->give(bytes.constData(), size_t(bytes.size()));
    // explicit_bzero is used because the compiler may drop a plain memset on a buffer that is
    // about to die.
    explicit_bzero(bytes.data(), size_t(bytes.size()));
    // Hidden until PAM asks again; the answer is being checked meanwhile.
    Prompt next = prompt();
    next.shown = false;
    next.text.clear();
    setPrompt(next);
}

void PamOwnerAuth::cancel()
{
    if (!m_asking)
        return;
    // Detached before anything else, so code reacting to promptChanged or to the verdict finds no
    // open evaluation and may start a new one.
    const auto run = std::exchange(m_asking, nullptr);
    run->abandon();
    setPrompt({});
    run->finish(PamRun::Verdict::cancelled);
}

std::shared_ptr<PamRun> PamOwnerAuth::startRun(const QString &service, bool ask)
{
    // Called only from events queued on this object, which die with it.
    PamRun::PromptHandler onPrompt;
    if (ask)
        onPrompt = [this](const QString &text, bool echoes) { showPrompt(text, echoes); };
    auto run = PamRun::start(service.toLocal8Bit().toStdString(), m_user.toLocal8Bit().toStdString(),
                             ask ? PamRun::Mode::ask : PamRun::Mode::probe, this, std::move(onPrompt));
    m_runs.push_back(run);
    return run;
}

void PamOwnerAuth::forget(const std::shared_ptr<PamRun> &run)
{
    m_runs.erase(std::remove(m_runs.begin(), m_runs.end(), run), m_runs.end());
}

void PamOwnerAuth::showPrompt(const QString &text, bool echoes)
{
    Prompt next = prompt();
    next.shown = true;
    next.text = text.trimmed();
    next.echoes = echoes;
    setPrompt(next);
}

void PamOwnerAuth::setAvailability(LockPolicy::Biometry availability)
{
    if (availability == m_availability)
        return;
    m_availability = availability;
    emit availabilityChanged();
}
