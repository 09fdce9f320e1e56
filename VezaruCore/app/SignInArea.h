#pragma once
#include "app/AppState.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class AppModel;

// What the sign-in page, the first-run screens and the first greeting see:
// the e-mail and password sign-in, the browser sign-in, sign-in links (pasted
// or held while someone is signed in), the first run's stages and intro cards.
// Lives as long as the model. Every operation returns at once; outcomes show
// in the properties.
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
    Q_PROPERTY(QVariantList introCards READ introCards CONSTANT)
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
    Q_PROPERTY(QVariantList greetingChoices READ greetingChoices NOTIFY sessionChanged)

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

    explicit SignInArea(AppModel *model);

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
    bool browserOpened() const;
    bool browserLinkCopied() const { return m_linkCopied; }
    bool isRedeeming() const;
    bool hasHeldLink() const;
    QString heldLinkQuestion() const;
    Stage stage() const;
    bool inFirstRun() const { return stage() != Stage::None; }
    QString welcomeName() const;
    QString stageFailure() const;
    QString seatStatus() const;
    QString seatStage() const;
    int etaSeconds() const;
    int introIndex() const;
    int introCount() const;
    QVariantList introCards() const;
    QString welcomeTitle() const;
    QString stopTitle() const;
    QString stopBody() const;
    QString stopAction() const;
    QString stopLeave() const;
    QString stopLeaveHint() const;
    bool firstGreetingPending() const;
    QString greetingSpeaker() const;
    QStringList greetingLines() const;
    QString greetingQuestion() const;
    QVariantList greetingChoices() const;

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
    Q_INVOKABLE QString setupLine(int tick) const;

    // ---- first greeting
    // Answers with the choice at `index`; a choice without a message opens the composer.
    Q_INVOKABLE void chooseGreeting(int index);

    // Sign in with Apple needs an entitlement no desktop build holds here.
    static constexpr bool appleSignInOffered = false;
    // The e-mail request (or password sign-in) as the model's flows move it.
    const SignInState &request() const { return m_request; }
    void setRequest(const SignInState &request);
    // The page's sentence; none when nothing needs saying.
    const std::optional<QString> &noticeText() const { return m_notice; }
    void setNotice(const std::optional<QString> &notice);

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

private:
    AppModel *const m_model;
    SignInState m_request;
    std::optional<QString> m_notice;
    bool m_linkCopied = false;
};
