#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class AppModel;

// What stands for an application-update framework: the two checks the app
// asks for and the three things it reports back. Here updates come from the
// system's package manager, so the app's own driver never finds an update and
// never downloads or runs anything; tests script one.
class UpdateDriver : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // A quiet check; what it finds arrives through the signals.
    virtual void checkInBackground() = 0;
    // A check the person started; the driver carries it on in its own way.
    virtual void checkByPerson() = 0;

Q_SIGNALS:
    // An update was found. `byPerson`: the person started the check;
    // `showsItself`: the driver shows it in its own window.
    void updateFound(const QString &version, bool byPerson, bool showsItself);
    // The update got the person's attention in the driver's own window.
    void gotAttention();
    // The update session ends without the app restarting.
    void sessionWillFinish();
};

class NoUpdateDriver : public UpdateDriver
{
    Q_OBJECT
public:
    using UpdateDriver::UpdateDriver;
    void checkInBackground() override { }
    void checkByPerson() override { }
};

// Wires a driver to the model: the model's two update callbacks ask the
// driver, and what the driver reports moves the model's update prompt.
class UpdateBridge : public QObject
{
    Q_OBJECT
public:
    UpdateBridge(AppModel *model, UpdateDriver *driver, QObject *parent = nullptr);

    // The driver's questions: the app shows its own reminders, and a scheduled
    // check never opens the driver's window.
    static bool supportsGentleReminders() { return true; }
    static bool shouldShowScheduledUpdate(bool immediateFocus) { return false; }

private:
    QPointer<AppModel> m_model;
    QPointer<UpdateDriver> m_driver;
};
