#pragma once
#include "devices/LockPolicy.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

// Proves that the person at the computer is its owner before the window
// lock opens. The model awaits evaluate(); while it runs, the views show the
// prompt described by the properties below and forward the answer or "Not now".
class OwnerAuth : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool prompting READ prompting NOTIFY promptChanged)
    Q_PROPERTY(QString promptText READ promptText NOTIFY promptChanged)
    Q_PROPERTY(bool promptEchoes READ promptEchoes NOTIFY promptChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY promptChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY promptChanged)
    Q_PROPERTY(QString lockName READ lockName CONSTANT)
public:
    enum class Outcome { success, failure, cancelled };
    Q_ENUM(Outcome)

    using QObject::QObject;

    // Last known classification: ready when this computer can authenticate
    // its user, none otherwise. none until the first refresh.
    virtual LockPolicy::Biometry availability() const = 0;
    // Checks without asking the person anything; may reuse what an earlier
    // check learnt.
    virtual QCoro::Task<LockPolicy::Biometry> refreshAvailability() = 0;
    // How the lock screen names the method.
    virtual QString lockName() const;
    // One prompt at a time; a second call while one is open answers failure.
    virtual QCoro::Task<Outcome> evaluate(QString reason, QString cancelTitle) = 0;

    bool prompting() const { return m_prompt.shown; }
    QString promptText() const { return m_prompt.text; }
    bool promptEchoes() const { return m_prompt.echoes; }
    QString reason() const { return m_prompt.reason; }
    QString cancelTitle() const { return m_prompt.cancelTitle; }

public Q_SLOTS:
    // The text the person typed for the open prompt; ignored when none is open.
    virtual void answer(const QString &secret) = 0;
    // "Not now": the open evaluation ends as cancelled.
    virtual void cancel() = 0;

Q_SIGNALS:
    void promptChanged();
    void availabilityChanged();

protected:
    struct Prompt
    {
        bool shown = false;
        QString text;
        bool echoes = false;
        QString reason;
        QString cancelTitle;
        bool operator==(const Prompt &) const = default;
    };
    const Prompt &prompt() const { return m_prompt; }
    void setPrompt(const Prompt &prompt);

private:
    Prompt m_prompt;
};
