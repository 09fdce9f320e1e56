/*
 * Puts a view's sign-in operations on top of AppModel: the getters turn the model's state into
 * words, texts and flags, and most commands pass straight to the model. The code here stores no
 * sign-in progress of its own, so the outcome of a command is read back from the model, whose
 * signals are joined into changed. Links from the clipboard and from openUrl() end in the same
 * handle() call. The getters and commands use m_model without a check, so they need a live model.
 */
#include "Shell/SignInFlow.h"

#include "app/AppModel.h"
#include "session/SignInLink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>

SignInFlow::SignInFlow(AppModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    // Five model signals become one, so a change in one of them announces them all. The list
    // deduces a single pointer type, so a signal with other parameters cannot join it.
    for (auto signal : {&AppModel::browserSignInChanged, &AppModel::signInChanged, &AppModel::signInNoticeChanged,
                        &AppModel::isRedeemingChanged, &AppModel::heldSignInLinkChanged})
        connect(model, signal, this, &SignInFlow::changed);
}

// Each call makes a new flow with the engine as its parent, so the flow is deleted together with
// the engine.
SignInFlow *SignInFlow::create(QQmlEngine *engine, QJSEngine *)
{
    return new SignInFlow(AppModel::shared(), engine);
}

QString SignInFlow::browser() const
{
    return BrowserSignInState::word(m_model->browserSignIn().kind);
}

QString SignInFlow::email() const
{
    return SignInState::word(m_model->signIn().kind);
}

QString SignInFlow::emailText() const
{
    return m_model->signIn().text;
}

// No notice and an empty notice both come out as an empty string.
QString SignInFlow::notice() const
{
    return m_model->signInNotice().value_or(QString());
}

bool SignInFlow::redeeming() const
{
    return m_model->isRedeeming();
}

// Covers an email being sent and a link being redeemed; the browser sign-in state does not count.
bool SignInFlow::busy() const
{
    return m_model->signIn().kind == SignInState::Kind::Sending || m_model->isRedeeming();
}

bool SignInFlow::heldLink() const
{
    return m_model->hasHeldSignInLink();
}

QString SignInFlow::heldLinkQuestion() const
{
    return SignInLink::switchAccountQuestion();
}

QString SignInFlow::noLinkOnClipboard()
{
    return QStringLiteral("There is no sign-in link on the clipboard. Copy the sign-in link first, then try again.");
}

// The map is built anew on each call, and its subtitle depends on appleSignInOffered(). The keys
// are what a view looks up, so renaming one here leaves the old name undefined in QML. In sentTo
// the view has to fill the %1 with the address.
QVariantMap SignInFlow::texts() const
{
    return {
        {QStringLiteral("title"), QStringLiteral("Your Zurur iv Adoze, in one calm place.")},
        {QStringLiteral("subtitle"),
         appleSignInOffered() ? QStringLiteral("Sign in with Apple right here, or with Google or an email link in "
                                               "your browser. No password ever touches this app.")
                              : QStringLiteral("Sign in with Google or an email link. It happens in your browser, so "
                                               "no password ever touches this app.")},
        {QStringLiteral("browserButton"), QStringLiteral("Continue in your browser")},
        {QStringLiteral("browserHint"), QStringLiteral("Opens Vezaru's sign-in page in your web browser")},
        {QStringLiteral("showOtherWays"), QStringLiteral("I have a link")},
        {QStringLiteral("hideOtherWays"), QStringLiteral("Hide other ways")},
        {QStringLiteral("collapsed"), QStringLiteral("Collapsed")},
        {QStringLiteral("expanded"), QStringLiteral("Expanded")},
        {QStringLiteral("paste"), QStringLiteral("Paste a sign-in link")},
        {QStringLiteral("pasteHint"), QStringLiteral("Signs in with a sign-in link you copied")},
        {QStringLiteral("emailEyebrow"), QStringLiteral("Or get a link by email")},
        {QStringLiteral("emailField"), QStringLiteral("Email address")},
        {QStringLiteral("emailPlaceholder"), QStringLiteral("you@company.com")},
        {QStringLiteral("sendLink"), QStringLiteral("Email me a sign-in link")},
        {QStringLiteral("sentEyebrow"), QStringLiteral("Check your email")},
        {QStringLiteral("sentTo"), QStringLiteral("We sent a link to %1.")},
        {QStringLiteral("sentHelp"),
         QStringLiteral("Open it on this device and tap Open in Vezaru. It works once, for 15 minutes.")},
        {QStringLiteral("sendAgain"), QStringLiteral("Send it again")},
        {QStringLiteral("differentEmail"), QStringLiteral("Use a different email")},
        {QStringLiteral("otherEyebrow"), QStringLiteral("Or sign in with")},
        {QStringLiteral("google"), QStringLiteral("Continue with Google")},
        {QStringLiteral("googleHint"), QStringLiteral("Opens Google to sign in")},
        {QStringLiteral("password"), QStringLiteral("Sign in with a password")},
        {QStringLiteral("passwordField"), QStringLiteral("Password")},
        {QStringLiteral("signIn"), QStringLiteral("Sign in")},
        {QStringLiteral("signingIn"), QStringLiteral("Signing you in...")},
        {QStringLiteral("useLink"), QStringLiteral("Use the link")},
        {QStringLiteral("keepAccount"), QStringLiteral("Not now")},
    };
}

void SignInFlow::startBrowser()
{
    m_model->startBrowserSignIn();
}

void SignInFlow::reopenBrowser()
{
    m_model->reopenBrowserSignIn();
}

void SignInFlow::cancelBrowser()
{
    m_model->cancelBrowserSignIn();
}

void SignInFlow::sendEmailLink(const QString &address)
{
    m_model->emailSignInLink(address);
}

// Only in the Sent state is the state's text used as the address to send to; in any other state
// the call does nothing.
void SignInFlow::resendEmailLink()
{
    if (m_model->signIn().kind == SignInState::Kind::Sent)
        m_model->emailSignInLink(m_model->signIn().text);
}

void SignInFlow::useDifferentEmail()
{
    m_model->setSignIn(SignInState::idle());
}

void SignInFlow::signInWithPassword(const QString &address, const QString &password)
{
    m_model->signInWithPassword(address, password);
}

void SignInFlow::continueWithGoogle()
{
    // No trip of our own: the model opens the browser, and the callback comes
    // back through openUrl like every other link.
    m_model->signInWithGoogle();
}

void SignInFlow::pasteLink()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // Trimming drops the spaces or line break that copying can add around a link. A null clipboard
    // counts as an empty one.
    const QString text = clipboard ? clipboard->text().trimmed() : QString();
    const QUrl url(text, QUrl::StrictMode);
    // A valid URL is not enough: "hello" passes isValid() as a relative URL, so
    // SignInLink::parse() has to make the last check. An empty clipboard already stops at the
    // first test. When one of the tests fails, the notice is set and the text never reaches
    // handle().
    if (text.isEmpty() || !url.isValid() || !SignInLink::parse(url)) {
        m_model->setSignInNotice(noLinkOnClipboard());
        return;
    }
    m_model->handle(url);
}

void SignInFlow::openUrl(const QUrl &url)
{
    m_model->handle(url);
}

// The held link stays with the model; this and dropHeldLink() only pass on the answer to
// heldLinkQuestion().
void SignInFlow::confirmHeldLink()
{
    m_model->confirmHeldSignInLink();
}

void SignInFlow::dropHeldLink()
{
    m_model->dropHeldSignInLink();
}
