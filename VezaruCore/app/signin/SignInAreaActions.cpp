// The operations the sign-in page and the first-run screens call: each starts
// its work and returns at once; the outcome shows in the area's properties.
#include "app/signin/SignInArea.h"

#include "base/Spawn.h"

#include <QClipboard>
#include <QGuiApplication>

// Sits between the screens and the coroutines that do the waiting: slow work is handed to spawn,
// while changes to local state are made before the call returns. Several calls check the current
// state first and do nothing when it does not fit, so a late tap on a stale screen has no effect.
// The result of pasteLink says whether the text was accepted as a link, not whether it signed
// anyone in.
void SignInArea::emailLink(const QString &address)
{
    spawn(requestLink(address));
}

void SignInArea::sendAgain()
{
    if (state() == State::Sent)
        emailLink(sentTo());
}

void SignInArea::useDifferentEmail()
{
    setRequest(SignInState::idle());
}

void SignInArea::signInWithPassword(const QString &email, const QString &password)
{
    spawn(passwordSignIn(email, password));
}

void SignInArea::signInWithGoogle()
{
    spawn(googleSignIn());
}

void SignInArea::clearNotice()
{
    setNotice(std::nullopt);
}

void SignInArea::startBrowserSignIn()
{
    spawn(beginBrowserSignIn());
}

void SignInArea::reopenBrowserSignIn()
{
    if (m_browserSignIn.kind == BrowserSignInState::Kind::Waiting)
        openSignInPage(m_browserSignIn.url);
}

void SignInArea::cancelBrowserSignIn()
{
    spawn(endBrowserSignIn());
}

void SignInArea::copyBrowserLink()
{
    const BrowserSignInState &state = m_browserSignIn;
    const auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (state.kind != BrowserSignInState::Kind::Waiting || !gui)
        return;
    // toEncoded yields percent-encoded ASCII, so reading it as Latin-1 loses nothing.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(state.url.toEncoded()));
    m_linkCopied = true;
    Q_EMIT browserChanged();
}

bool SignInArea::pasteLink(const QString &text)
{
    // Copied text often carries blanks or a newline at its ends, so they go before the strict
    // parse, which refuses malformed text instead of repairing it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !SignInLink::parse(url)) {
        setNotice(noLinkText);
        return false;
    }
    spawn(m_setup.openLink(url));
    return true;
}

bool SignInArea::pasteFromClipboard()
{
    const auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a GUI application there is no clipboard; the empty text then fails the check in
    // pasteLink.
    return pasteLink(gui ? QGuiApplication::clipboard()->text() : QString());
}

void SignInArea::confirmHeldLink()
{
    spawn(redeemHeldLink());
}

void SignInArea::dropHeldLink()
{
    if (m_heldLink) {
        m_heldLink.reset();
        Q_EMIT heldLinkChanged();
    }
}

void SignInArea::startSeatSetup()
{
    spawn(setUpSeat());
}

void SignInArea::nextIntroStep()
{
    spawn(advanceIntro());
}

void SignInArea::previousIntroStep()
{
    // Cards count from 0: card 2 goes back to card 1, and card 0 stays.
    if (m_firstRun && m_firstRun->kind == FirstRunStage::Kind::Intro && m_firstRun->intro > 0)
        setFirstRun(FirstRunStage::introCard(m_firstRun->intro - 1));
}

void SignInArea::finishFirstRun()
{
    spawn(completeFirstRun());
}

void SignInArea::useDifferentAccount()
{
    spawn(leaveAccount());
}
