#pragma once
#include <QObject>
#include <QPointer>

class QSessionManager;
class QSocketNotifier;
class QuitFlow;

// Sends every way out of the process through the quit handshake: a quit asked
// of the application (the desktop's "quit", a menu), SIGTERM, SIGINT and
// SIGHUP, and the desktop session ending. Closing the last window never quits.
class QuitRouting : public QObject
{
    Q_OBJECT
public:
    explicit QuitRouting(QuitFlow *flow, QObject *parent = nullptr);
    ~QuitRouting() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitData(QSessionManager &manager);

    QPointer<QuitFlow> m_flow;
    QSocketNotifier *m_signals = nullptr;
};
