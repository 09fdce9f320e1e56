/*
 * Holds the process open until pending decisions are flushed, as a state machine of Idle, Sending
 * and Alert. request() leaves at once or starts runFlush(), whose report leads either to finish()
 * or to Alert, where keepOpen() and quitAnyway() choose between Idle and the exit. State changes
 * go through setState(), and only finish() calls m_exit.
 */
#include "Shell/QuitFlow.h"

#include "app/root/AppModel.h"
#include "base/Log.h"
#include "decisions/CommitReport.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

namespace {
QPointer<QuitFlow> &sharedFlow()
{
    static QPointer<QuitFlow> flow;
    return flow;
}
} // namespace

QuitFlow::QuitFlow(AppModel *model, std::function<void()> exit, QObject *parent)
    : QObject(parent), m_model(model), m_exit(std::move(exit))
{
    if (!m_exit)
        m_exit = [] { QCoreApplication::exit(0); };
    // The newest flow becomes the shared one; the QPointer turns null when that flow is destroyed.
    sharedFlow() = this;
}

QuitFlow::~QuitFlow() = default;

QuitFlow *QuitFlow::shared()
{
    return sharedFlow().data();
}

QuitFlow *QuitFlow::create(QQmlEngine *, QJSEngine *engine)
{
    QuitFlow *flow = shared();
    if (!flow) {
        // A view loaded without the process (a test): one for the shared model, owned by the engine.
        flow = new QuitFlow(AppModel::shared());
        return flow;
    }
    // The flow belongs to the process, so the engine must not delete it.
    QJSEngine::setObjectOwnership(flow, QJSEngine::CppOwnership);
    return flow;
}

bool QuitFlow::canQuitNow() const
{
    return m_state == State::Idle && (!m_model || !m_model->hasPendingUndo());
}

void QuitFlow::request()
{
    if (m_state == State::Sending)
        return;
    if (m_state == State::Alert) {
        Q_EMIT alertRaised();
        return;
    }
    if (!m_model || !m_model->hasPendingUndo()) {
        finish();
        return;
    }
    // Made in place, not moved: GCC 12 takes a moved empty undo label for read.
    m_model->showToast(sendingText, {.menuUndo = false});
    setState(State::Sending);
    runFlush(this);
}

QCoro::Task<> QuitFlow::runFlush(QPointer<QuitFlow> self)
{
    if (!self || !self->m_model)
        co_return;
    QPointer<AppModel> model = self->m_model;
    const CommitReport report = co_await model->flushDecisions();
    // The flow may be destroyed during the await, so self is checked again before a member is
    // touched.
    if (!self)
        co_return;
    const auto alert = report.quitAlert();
    if (!alert) {
        self->finish();
        co_return;
    }
    Log::write([] { qCInfo(logLaunch) << "quitting held: something did not go through"; });
    // Both texts are set before the state, because stateChanged is the signal that makes QML read
    // them again.
    self->m_alertTitle = alert->title;
    self->m_alertMessage = alert->message;
    self->setState(State::Alert);
    Q_EMIT self->alertRaised();
}

void QuitFlow::keepOpen()
{
    if (m_state == State::Alert)
        setState(State::Idle);
}

void QuitFlow::quitAnyway()
{
    if (m_state == State::Alert)
        finish();
}

void QuitFlow::finish()
{
    setState(State::Idle);
    m_exit();
}

void QuitFlow::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}
