#include "QuitRouting.h"

#include "Shell/QuitFlow.h"
#include "base/Log.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A signal handler may only write to a descriptor; the loop reads the other end.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}
} // namespace

QuitRouting::QuitRouting(QuitFlow *flow, QObject *parent) : QObject(parent), m_flow(flow)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::instance()->installEventFilter(this);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &QuitRouting::commitData, Qt::DirectConnection);
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        m_signals = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_signals, &QSocketNotifier::activated, this, [this] {
            char byte = 0;
            [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
            qCInfo(logLaunch) << "asked to end by a signal";
            if (m_flow)
                m_flow->request();
        });
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaction(signal, &action, nullptr);
    }
}

QuitRouting::~QuitRouting()
{
    QCoreApplication::instance()->removeEventFilter(this);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    delete m_signals;
    for (int &end : signalPipe)
        if (end >= 0)
            ::close(std::exchange(end, -1));
}

bool QuitRouting::eventFilter(QObject *watched, QEvent *event)
{
    // The handshake ends the loop itself once it may; a quit asked from
    // anywhere else starts it instead.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && m_flow) {
        m_flow->request();
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QuitRouting::commitData(QSessionManager &manager)
{
    if (!m_flow || m_flow->canQuitNow())
        return;
    // Something is still being sent: hold the session's end while the person can answer.
    if (manager.allowsInteraction()) {
        manager.cancel();
        manager.release();
    }
    m_flow->request();
}
