#pragma once
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppModel;
class QQmlEngine;
class QJSEngine;

// What the sign-in page, the root gate and the link confirmation read and
// call: the one place where the views meet the model's sign-in state, so that
// it can move to a sign-in area of the model by changing this file alone.
// It forwards; the model does the work and holds the state.
class SignInFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // "waiting", "idle" or "finishing".
    Q_PROPERTY(QString browser READ browser NOTIFY changed)
    // "idle", "sending", "sent" or "failed"; `emailText` holds the address or the sentence.
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString emailText READ emailText NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(bool redeeming READ redeeming NOTIFY changed)
    // A password or e-mail request is on its way, or a link is being redeemed.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // A sign-in link that came while someone was signed in or the window was locked.
    Q_PROPERTY(bool heldLink READ heldLink NOTIFY changed)
    Q_PROPERTY(QString heldLinkQuestion READ heldLinkQuestion CONSTANT)
    // The fixed texts of the page, by name.
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

public:
    explicit SignInFlow(AppModel *model, QObject *parent = nullptr);
    static SignInFlow *create(QQmlEngine *engine, QJSEngine *);

    QString browser() const;
    QString email() const;
    QString emailText() const;
    QString notice() const;
    bool redeeming() const;
    bool busy() const;
    bool heldLink() const;
    QString heldLinkQuestion() const;
    QVariantMap texts() const;

    // Sign in with Apple needs an entitlement no desktop build holds here.
    static bool appleSignInOffered() { return false; }
    static QString noLinkOnClipboard();

    Q_INVOKABLE void startBrowser();
    Q_INVOKABLE void reopenBrowser();
    Q_INVOKABLE void cancelBrowser();
    // The address exactly as typed: the model trims and checks it.
    Q_INVOKABLE void sendEmailLink(const QString &address);
    // Again to the address of the sent card, not the field's text.
    Q_INVOKABLE void resendEmailLink();
    Q_INVOKABLE void useDifferentEmail();
    Q_INVOKABLE void signInWithPassword(const QString &address, const QString &password);
    Q_INVOKABLE void continueWithGoogle();
    // Hands a sign-in link on the clipboard to the model; says so when there is none.
    Q_INVOKABLE void pasteLink();
    // Every URL the window is asked to open goes to the model.
    Q_INVOKABLE void openUrl(const QUrl &url);
    Q_INVOKABLE void confirmHeldLink();
    Q_INVOKABLE void dropHeldLink();

Q_SIGNALS:
    void changed();

private:
    QPointer<AppModel> m_model;
};
