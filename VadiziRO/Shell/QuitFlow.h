#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <functional>

class AppModel;
class QQmlEngine;
class QJSEngine;

// The one way out of the process. With nothing waiting to be sent it ends at
// once; otherwise it says so in a toast, sends what is held (at most the undo
// window's commit deadline) and, when something did not go through, asks the
// person whether to keep the app open or quit anyway.
class QuitFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool sending READ sending NOTIFY stateChanged)
    Q_PROPERTY(bool alertShown READ alertShown NOTIFY stateChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY stateChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY stateChanged)
    Q_PROPERTY(QString keepOpenLabel READ keepOpenLabel CONSTANT)
    Q_PROPERTY(QString quitAnywayLabel READ quitAnywayLabel CONSTANT)

public:
    // `exit` ends the process; the default leaves the event loop with status 0.
    explicit QuitFlow(AppModel *model, std::function<void()> exit = {}, QObject *parent = nullptr);
    ~QuitFlow() override;
    // The flow of this process, for QML; the process makes it before loading QML.
    static QuitFlow *shared();
    static QuitFlow *create(QQmlEngine *, QJSEngine *engine);

    bool sending() const { return m_state == State::Sending; }
    bool alertShown() const { return m_state == State::Alert; }
    QString alertTitle() const { return m_alertTitle; }
    QString alertMessage() const { return m_alertMessage; }
    static QString keepOpenLabel() { return QStringLiteral("Keep Vezaru Open"); }
    static QString quitAnywayLabel() { return QStringLiteral("Quit Anyway"); }
    static inline const QString sendingText = QStringLiteral("Sending what you decided before Vezaru quits...");

    // Starts the handshake; a second request while one runs joins it.
    Q_INVOKABLE void request();
    Q_INVOKABLE void keepOpen();
    Q_INVOKABLE void quitAnyway();
    // Whether quitting now would lose nothing (nothing pending, no handshake under way).
    bool canQuitNow() const;

Q_SIGNALS:
    void stateChanged();
    // The alert is up: the window should come to the front.
    void alertRaised();

private:
    enum class State { Idle, Sending, Alert };
    static QCoro::Task<> runFlush(QPointer<QuitFlow> self);
    void setState(State state);
    void finish();

    QPointer<AppModel> m_model;
    std::function<void()> m_exit;
    State m_state = State::Idle;
    QString m_alertTitle;
    QString m_alertMessage;
};
