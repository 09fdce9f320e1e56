#pragma once
#include "app/nav/AppState.h"
#include "app/signin/FirstRunScreen.h"
#include "app/signin/SignInSetup.h"
#include "base/CancelToken.h"
#include "net/APIError.h"
#include "session/AppleNameCache.h"
#include "session/AppleSignIn.h"
#include "session/FirstRunStage.h"
#include "session/NativeExchange.h"
#include "session/NativeSignIn.h"
#include "session/PersonTokenStore.h"
#include "session/SeatPoller.h"
#include "session/SeatStarter.h"
#include "session/Session.h"
#include "session/SignInLink.h"
#include "session/SignInOutcome.h"
#include "session/WebAuthSession.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <optional>

class AuthService;
class BrowserSignIn;

// What the sign-in page, the first-run screens and the first greeting see:
// the e-mail and password sign-in, the browser sign-in, sign-in links (pasted
// or held while someone is signed in), the first run's stages and intro cards.
// Every way in ends with tokens, which go to the root through `startSession`;
// the root keeps the session and calls `reset` when it ends. Lives as long as
// the model. Every operation for the views returns at once; outcomes show in
// the properties.
class SignInArea : public QObject
{
    Q_OBJECT
    // ---- e-mail link and password
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString sentTo READ sentTo NOTIFY stateChanged)
    // The sent card's line naming the address; empty unless Sent.
    Q_PROPERTY(QString sentLine READ sentLine NOTIFY stateChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY stateChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY noticeChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    // A password or e-mail request is on its way, or a link is being redeemed.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // ---- browser sign-in
    Q_PROPERTY(Browser browser READ browser NOTIFY browserChanged)
    Q_PROPERTY(QUrl browserUrl READ browserUrl NOTIFY browserChanged)
    // The browser took the sign-in page; false once opening it failed.
    Q_PROPERTY(bool browserOpened READ browserOpened NOTIFY browserChanged)
    // The page's address went to the clipboard while this sign-in waits.
    Q_PROPERTY(bool browserLinkCopied READ browserLinkCopied NOTIFY browserChanged)
    // ---- links
    Q_PROPERTY(bool isRedeeming READ isRedeeming NOTIFY isRedeemingChanged)
    Q_PROPERTY(bool hasHeldLink READ hasHeldLink NOTIFY heldLinkChanged)
    Q_PROPERTY(QString heldLinkQuestion READ heldLinkQuestion NOTIFY heldLinkChanged)
    // ---- first run
    Q_PROPERTY(Stage stage READ stage NOTIFY firstRunChanged)
    Q_PROPERTY(bool inFirstRun READ inFirstRun NOTIFY firstRunChanged)
    Q_PROPERTY(QString welcomeName READ welcomeName NOTIFY firstRunChanged)
    Q_PROPERTY(QString stageFailure READ stageFailure NOTIFY firstRunChanged)
    Q_PROPERTY(QString seatStatus READ seatStatus NOTIFY firstRunChanged)
    Q_PROPERTY(QString seatStage READ seatStage NOTIFY firstRunChanged)
    Q_PROPERTY(int etaSeconds READ etaSeconds NOTIFY firstRunChanged)
    Q_PROPERTY(int introIndex READ introIndex NOTIFY firstRunChanged)
    Q_PROPERTY(int introCount READ introCount CONSTANT)
    // The intro card on screen.
    Q_PROPERTY(QString introSymbol READ introSymbol NOTIFY firstRunChanged)
    Q_PROPERTY(QString introTitle READ introTitle NOTIFY firstRunChanged)
    Q_PROPERTY(QString introBody READ introBody NOTIFY firstRunChanged)
    // The welcome title and the texts of the three steps that stop setting up.
    Q_PROPERTY(QString welcomeTitle READ welcomeTitle NOTIFY firstRunChanged)
    Q_PROPERTY(QString stopTitle READ stopTitle NOTIFY firstRunChanged)
    Q_PROPERTY(QString stopBody READ stopBody NOTIFY firstRunChanged)
    Q_PROPERTY(QString stopAction READ stopAction NOTIFY firstRunChanged)
    Q_PROPERTY(QString stopLeave READ stopLeave NOTIFY firstRunChanged)
    Q_PROPERTY(QString stopLeaveHint READ stopLeaveHint NOTIFY firstRunChanged)
    // ---- first greeting
    Q_PROPERTY(bool firstGreetingPending READ firstGreetingPending NOTIFY firstGreetingPendingChanged)
    Q_PROPERTY(QString greetingSpeaker READ greetingSpeaker NOTIFY sessionChanged)
    Q_PROPERTY(QStringList greetingLines READ greetingLines NOTIFY sessionChanged)
    Q_PROPERTY(QString greetingQuestion READ greetingQuestion NOTIFY sessionChanged)
    // The labels of the answers; choosing one sends its message, if it has one.
    Q_PROPERTY(QStringList greetingChoices READ greetingChoices NOTIFY sessionChanged)
    // ---- the window's gate
    Q_PROPERTY(Gate gate READ gate NOTIFY gateChanged)

public:
    // Where the e-mail link request (or the password sign-in) stands.
    enum class State { Idle, Sending, Sent, Failed };
    Q_ENUM(State)
    // The browser sign-in; Off when none waits or finishes.
    enum class Browser { Off, Waiting, Finishing };
    Q_ENUM(Browser)
    // The first run's step; None when no first run is under way.
    enum class Stage { None, Welcome, SettingUp, SetupFailed, Intro, NotInvited, Waitlist };
    Q_ENUM(Stage)
    // What the window shows: nothing while the launch reads the saved session,
    // the lock, the signed-in content, the first run or the sign-in page.
    enum class Gate { Launching, Locked, SignedIn, FirstRun, SignIn };
    Q_ENUM(Gate)

    using Setup = SignInSetup;
    // Runs a browser trip for a start page and answers the callback URL (or why there is none).
    using Authenticate = std::function<OneShot<WebAuthSession::Result>(const QUrl &)>;

    explicit SignInArea(Setup setup, QObject *parent = nullptr);
    ~SignInArea() override;

    State state() const;
    QString sentTo() const;
    QString sentLine() const;
    QString failure() const;
    QString notice() const;
    bool hasNotice() const;
    bool signedIn() const;
    bool busy() const;
    Browser browser() const;
    QUrl browserUrl() const;
    bool browserOpened() const { return m_browserOpened; }
    bool browserLinkCopied() const { return m_linkCopied; }
    bool isRedeeming() const { return m_isRedeeming; }
    bool hasHeldLink() const { return m_heldLink.has_value(); }
    QString heldLinkQuestion() const;
    Stage stage() const;
    bool inFirstRun() const { return stage() != Stage::None; }
    QString welcomeName() const { return screen().welcomeName(); }
    QString stageFailure() const { return screen().stageFailure(); }
    QString seatStatus() const { return screen().seatStatus(); }
    QString seatStage() const { return screen().seatStage(); }
    int etaSeconds() const { return screen().etaSeconds(); }
    int introIndex() const { return screen().introIndex(); }
    int introCount() const { return FirstRunScreen::introCount(); }
    QString introSymbol() const { return screen().introCard().symbol; }
    QString introTitle() const { return screen().introCard().title; }
    QString introBody() const { return screen().introCard().body; }
    QString welcomeTitle() const { return screen().welcomeTitle(); }
    QString stopTitle() const { return screen().stopTitle(); }
    QString stopBody() const { return screen().stopBody(); }
    QString stopAction() const { return screen().stopAction(); }
    QString stopLeave() const { return screen().stopLeave(); }
    QString stopLeaveHint() const { return screen().stopLeaveHint(); }
    bool firstGreetingPending() const { return m_firstGreetingPending; }
    QString greetingSpeaker() const;
    QStringList greetingLines() const;
    QString greetingQuestion() const;
    QStringList greetingChoices() const;
    Gate gate() const;

    // ---- e-mail link and password
    // Asks for a sign-in link to the address as typed; the model trims and checks it.
    Q_INVOKABLE void emailLink(const QString &address);
    // The same address again, from the sent card.
    Q_INVOKABLE void sendAgain();
    // Back to the e-mail form ("Use a different email").
    Q_INVOKABLE void useDifferentEmail();
    Q_INVOKABLE void signInWithPassword(const QString &email, const QString &password);
    Q_INVOKABLE void signInWithGoogle();
    Q_INVOKABLE void clearNotice();

    // ---- browser sign-in
    Q_INVOKABLE void startBrowserSignIn();
    Q_INVOKABLE void reopenBrowserSignIn();
    Q_INVOKABLE void cancelBrowserSignIn();
    // The waiting sign-in page's address on the clipboard, to open by hand
    // when the browser did not open it.
    Q_INVOKABLE void copyBrowserLink();

    // ---- links
    // Text from the clipboard: redeemed when it is a sign-in link, else the
    // notice says there is none. False when there was no link.
    Q_INVOKABLE bool pasteLink(const QString &text);
    // The clipboard's own text through pasteLink.
    Q_INVOKABLE bool pasteFromClipboard();
    Q_INVOKABLE void confirmHeldLink();
    Q_INVOKABLE void dropHeldLink();

    // ---- first run
    // Starts (or retries) setting up the seat.
    Q_INVOKABLE void startSeatSetup();
    Q_INVOKABLE void nextIntroStep();
    Q_INVOKABLE void previousIntroStep();
    Q_INVOKABLE void finishFirstRun();
    Q_INVOKABLE void useDifferentAccount();
    // The line under the orb while setting up, for the view's tick count.
    Q_INVOKABLE QString setupLine(int tick) const { return screen().setupLine(tick); }

    // ---- first greeting
    // Answers with the choice at `index`; a choice without a message opens the composer.
    Q_INVOKABLE void chooseGreeting(int index);

    // Sign in with Apple needs an entitlement no desktop build holds here.
    static constexpr bool appleSignInOffered = false;
    // The e-mail request (or password sign-in).
    const SignInState &request() const { return m_request; }
    // The page's sentence; none when nothing needs saying.
    const std::optional<QString> &noticeText() const { return m_notice; }
    void setNotice(const std::optional<QString> &notice);

    // ---- the ways in, awaitable (the operations above start these)
    QCoro::Task<> requestLink(QString email);
    QCoro::Task<> passwordSignIn(QString email, QString password);
    QCoro::Task<> googleSignIn(Authenticate authenticate = {});
    QCoro::Task<> appleSignIn(AppleSignIn::Credential credential, QString rawNonce);
    void appleSignInError(AppleSignIn::Failure failure);
    static QString signInErrorText(const APIError &error, const QString &provider);
    // The trip a Google sign-in takes when the caller gives none.
    WebAuthSession *webAuth() const { return m_webAuth; }
    // A Google trip in flight takes its own callback.
    bool offerToTrip(const QUrl &url);

    // ---- browser sign-in
    QCoro::Task<> beginBrowserSignIn();
    QCoro::Task<> endBrowserSignIn();
    // Opens the page in the browser; the fake services finish it on their own.
    void openBrowserSignIn(const QUrl &url);
    QCoro::Task<> completeBrowserSignIn(NativeSignIn::Callback callback);
    const BrowserSignInState &browserSignIn() const { return m_browserSignIn; }
    BrowserSignIn *browserFlow() const { return m_browser; }

    // ---- links
    // A sign-in link the root's link handling found: redeemed, or held for
    // the person's yes.
    QCoro::Task<> takeLink(SignInLink::Opening opening);
    QCoro::Task<> redeemHeldLink();

    // ---- first run
    void beginFirstRun(const QString &personToken);
    // Starts the seat; without a token the kept one is read.
    QCoro::Task<> setUpSeat(std::optional<QString> personToken = std::nullopt);
    void pollSeat(const QString &personToken);
    QCoro::Task<> advanceIntro();
    QCoro::Task<> completeFirstRun();
    QCoro::Task<> leaveAccount();
    // With no session and no first run, a kept person token picks the first run up again.
    QCoro::Task<> resumeAtLaunch();
    const std::optional<FirstRunStage> &firstRun() const { return m_firstRun; }
    void setFirstRun(const std::optional<FirstRunStage> &stage);
    bool seatTaskRunning() const { return m_seatTask.has_value(); }
    static inline const QString introSeenKey = QStringLiteral("vezaru.introSeen.v1");

    // ---- first greeting
    void restoreFirstGreetingPending();
    QCoro::Task<> sendFirstGreeting(std::optional<QString> message);
    void setFirstGreetingPending(bool pending);
    static inline const QString firstGreetingKey = QStringLiteral("vezaru.firstGreeting.client");

    // ---- told by the root
    // A session was wired: the request is over.
    void sessionWired();
    // The person's state is being cleared: the first run, the owed greeting,
    // the request and the held link go.
    void reset();

    static inline const QString noLinkText
        = QStringLiteral("There is no sign-in link on the clipboard. Copy the sign-in link first, then try again.");

Q_SIGNALS:
    void stateChanged();
    void noticeChanged();
    void sessionChanged();
    void busyChanged();
    void browserChanged();
    void isRedeemingChanged();
    void heldLinkChanged();
    void firstRunChanged();
    void firstGreetingPendingChanged();
    void gateChanged();

private:
    void setRequest(const SignInState &request);
    void setIsRedeeming(bool on);
    void setBrowserSignIn(const BrowserSignInState &state);
    bool hasSession() const;
    FirstRunScreen screen() const { return FirstRunScreen(m_firstRun); }
    QString deviceName() const { return m_setup.deviceName(); }
    AuthService auth() const;
    QCoro::Task<> applySignInOutcome(SignInOutcome outcome);
    QCoro::Task<> redeem(QString key);
    QCoro::Task<> finishNativeExchange(NativeExchange exchange);
    void openSignInPage(const QUrl &url);
    void reportSignInProblem(const QString &text);
    void handleSeatStart(SeatStarter::Outcome outcome, const QString &personToken);
    QCoro::Task<> handleSeatPoll(SeatPoller::Outcome outcome, QString personToken);
    void showSeatProblem(SeatPoller::Problem problem);
    void cancelSeatTask();
    void forgetPersonToken();

    // Tasks that outlive a call hold the area weakly.
    static QCoro::Task<> runFakeCallback(QPointer<SignInArea> self, QString state);
    static QCoro::Task<> runOpenSignInPage(QPointer<SignInArea> self, QUrl url, int attempt);
    static QCoro::Task<> runBeginFirstRun(QPointer<SignInArea> self, QString personToken);
    static QCoro::Task<> runSeatStart(QPointer<SignInArea> self, QString token, CancelToken cancel,
                                      OneShot<bool> done);
    static QCoro::Task<> runSeatPoll(QPointer<SignInArea> self, QString token, CancelToken cancel);
    static QCoro::Task<> runLaunchSeatCheck(QPointer<SignInArea> self, QString token);

    const Setup m_setup;
    const PersonTokenStore m_personTokens;
    const AppleNameCache m_appleNames;
    BrowserSignIn *m_browser = nullptr;
    WebAuthSession *m_webAuth = nullptr;

    SignInState m_request;
    std::optional<QString> m_notice;
    bool m_isRedeeming = false;
    QSet<QString> m_redeemedKeys;
    std::optional<QString> m_heldLink;
    BrowserSignInState m_browserSignIn;
    bool m_browserOpened = true;
    int m_browserOpenAttempt = 0; // only the latest opening's answer counts
    bool m_linkCopied = false;
    bool m_firstGreetingPending = false;

    std::optional<FirstRunStage> m_firstRun;
    std::optional<ReadySeat> m_readySeat;
    std::optional<CancelToken> m_seatTask; // set exactly while the seat setup runs
    bool m_finishingFirstRun = false;
};
