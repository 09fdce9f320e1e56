#pragma once
#include "app/nav/AppState.h"
#include "app/common/CelebrationsSwitch.h"
#include "app/common/SessionBundle.h"
#include "base/Way.h"
#include "app/account/UpdatePrompt.h"
#include "devices/DevicesListModel.h"
#include "devices/Push.h"
#include "devices/RolePayload.h"
#include "devices/PushStatus.h"
#include "devices/WatchLinkStatus.h"
#include "learning/TrustPayload.h"
#include "session/AccountDeletionModel.h"
#include "session/PersonTokenStore.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class GoalsArea;
class PushCoordinator;
class QSettings;

// What the account page sees: who is signed in and the assistant's one job,
// the signed-in devices, signing out (here or everywhere), deleting the
// account, text size, the window lock and the person's switches. Lives as
// long as the model; what the session gives comes through its bundle and goes
// at sign-out (the devices list empties). The window's frame (lock, text size,
// update prompt) is handed in by the root, since the page shows it signed out
// too. Operations return at once and report through the properties.
class AccountArea : public QObject
{
    Q_OBJECT
    // ---- who
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(QString personName READ personName NOTIFY sessionChanged)
    Q_PROPERTY(QString assistantName READ assistantName NOTIFY sessionChanged)
    Q_PROPERTY(bool homeAvailable READ homeAvailable NOTIFY homeAvailableChanged)
    // The identity card's initial and two lines, and the learned row's title.
    Q_PROPERTY(QString initial READ initial NOTIFY sessionChanged)
    Q_PROPERTY(QString identityName READ identityName NOTIFY sessionChanged)
    Q_PROPERTY(QString identityLine READ identityLine NOTIFY sessionChanged)
    Q_PROPERTY(QString learnedTitle READ learnedTitle NOTIFY sessionChanged)
    // One line on the assistant's checks; empty (and the trust row gone) until
    // an armed trust read gives one.
    Q_PROPERTY(QString trustSummary READ trustSummary NOTIFY trustSummaryChanged)
    // The lock note under "Privacy", the version line and the support mail link.
    Q_PROPERTY(QString lockNote READ lockNote NOTIFY lockChanged)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QUrl supportLink READ supportLink CONSTANT)
    Q_PROPERTY(QString supportAddress READ supportAddress CONSTANT)
    // "Set up for you by " and the firm this build is made for.
    Q_PROPERTY(QString setUpLine READ setUpLine CONSTANT)
    // The update chip's second line: the version offered, or that it restarts.
    Q_PROPERTY(QString updateDetail READ updateDetail NOTIFY updateChanged)
    // The update chip shows while a version is offered or installing.
    Q_PROPERTY(bool updateShown READ updateShown NOTIFY updateChanged)
    Q_PROPERTY(bool updateInstalling READ updateInstalling NOTIFY updateChanged)
    // ---- the assistant's one job
    Q_PROPERTY(bool roleLoaded READ roleLoaded NOTIFY roleChanged)
    Q_PROPERTY(bool hasRole READ hasRole NOTIFY roleChanged)
    Q_PROPERTY(QString roleLabel READ roleLabel NOTIFY roleChanged)
    Q_PROPERTY(QString roleJob READ roleJob NOTIFY roleChanged)
    Q_PROPERTY(QStringList roleMustNot READ roleMustNot NOTIFY roleChanged)
    Q_PROPERTY(QString roleBrief READ roleBrief NOTIFY roleChanged)
    // ---- devices
    Q_PROPERTY(DevicesListModel *devices READ devices CONSTANT)
    Q_PROPERTY(bool devicesLoaded READ devicesLoaded NOTIFY devicesChanged)
    Q_PROPERTY(QString revoking READ revoking NOTIFY devicesChanged)
    // Every device whose sign-out is under way; each row follows its own.
    Q_PROPERTY(QStringList revokingIds READ revokingIds NOTIFY devicesChanged)
    Q_PROPERTY(QString deviceNote READ deviceNote NOTIFY devicesChanged)
    // ---- signing out and deleting
    Q_PROPERTY(bool isSigningOut READ isSigningOut NOTIFY isSigningOutChanged)
    Q_PROPERTY(QString signOutProblem READ signOutProblem NOTIFY signOutProblemChanged)
    Q_PROPERTY(AccountDeletionModel *deletion READ deletion NOTIFY deletionChanged)
    // ---- text size, lock and switches
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool canGrowText READ canGrowText NOTIFY textScaleChanged)
    Q_PROPERTY(bool canShrinkText READ canShrinkText NOTIFY textScaleChanged)
    Q_PROPERTY(bool atActualTextSize READ atActualTextSize NOTIFY textScaleChanged)
    // The size as the display card says it: "Actual size", or "115%".
    Q_PROPERTY(QString textSizeLine READ textSizeLine NOTIFY textScaleChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY lockChanged)
    Q_PROPERTY(bool lockAvailable READ lockAvailable NOTIFY lockChanged)
    Q_PROPERTY(QString lockName READ lockName NOTIFY lockChanged)
    Q_PROPERTY(bool celebrationsOn READ celebrationsOn WRITE setCelebrationsOn NOTIFY celebrationsOnChanged)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY facesChanged)
    Q_PROPERTY(bool facesBusy READ facesBusy NOTIFY facesChanged)
    // The home payload is in, so the faces choice can be shown and changed.
    Q_PROPERTY(bool facesReady READ facesReady NOTIFY facesChanged)
    Q_PROPERTY(QString facesProblem READ facesProblem NOTIFY facesChanged)
    // ---- the watch and notification blocks, only from the model's state
    // (this desktop has no watch and no push token, so both stay hidden here)
    Q_PROPERTY(bool showsWatch READ showsWatch NOTIFY linksChanged)
    Q_PROPERTY(QString watchLine READ watchLine NOTIFY linksChanged)
    Q_PROPERTY(bool watchBusy READ watchBusy NOTIFY linksChanged)
    Q_PROPERTY(QString watchButton READ watchButton NOTIFY linksChanged)
    Q_PROPERTY(bool showsNotifications READ showsNotifications NOTIFY linksChanged)
    Q_PROPERTY(QString notificationsLine READ notificationsLine NOTIFY linksChanged)
    Q_PROPERTY(bool notificationsBusy READ notificationsBusy NOTIFY linksChanged)
    Q_PROPERTY(QString notificationsButton READ notificationsButton NOTIFY linksChanged)

public:
    // What the area asks of the root, all of it given at construction and
    // asked only while a session is wired.
    struct Ways
    {
        // The session's own names; the assistant's is empty when the session gave none.
        Way<QString()> personName;
        Way<QString()> assistantName;
        // The seat's token, which a deletion hands to the service.
        Way<QString()> sessionToken;
        // The conversation with a prefilled line, and an accessibility announcement.
        Way<void(const QString &prefill)> talk;
        Way<void(const QString &text)> announce;
        // Signing out stays the root's: none when this device was signed out (or
        // nothing was done), else why not.
        Way<QCoro::Task<std::optional<QString>>(bool everywhere)> signOut;
    };

    // The goals area writes the helpers' faces switch, like any goal write;
    // the defaults keep the celebrations switch; the person token and the
    // person service's address are what a deletion needs besides the session.
    AccountArea(GoalsArea *goals, QSettings *defaults, PersonTokenStore tokens, QUrl personBase, Ways ways,
                QObject *parent = nullptr);

    // The session's bundle (the account block and the clock); the devices,
    // the one job and the faces follow its stores.
    void beginSession(SessionBundle session);
    // Sign-out or a new session: the list empties and writes still running are dropped.
    void endSession();
    // The same without a signal, for the root's own end, when no view reads the area any more.
    void dropSession();

    // What the page shows of the window's frame; the root hands it again
    // whenever a part moves, signed in or not.
    struct Frame
    {
        bool signingOut = false;
        bool homeAvailable = false;
        double textScale = 1.0;
        bool canGrowText = true;
        bool canShrinkText = true;
        bool locked = false;
        bool lockAvailable = false;
        QString lockName;
        UpdatePrompt update;
        bool operator==(const Frame &) const = default;
    };
    void setFrame(const Frame &frame);
    const Frame &frame() const { return m_frame; }

    static inline const QString celebrationsKey = CelebrationsSwitch::key;

    bool signedIn() const;
    QString personName() const;
    QString assistantName() const;
    bool homeAvailable() const;
    QString initial() const;
    QString identityName() const;
    QString identityLine() const;
    QString learnedTitle() const;
    QString trustSummary() const { return m_trustSummary; }
    // The summary an answer of the trust read gives: none when it is not armed.
    static std::optional<QString> trustSummaryOf(const TrustPayload &payload);
    QString lockNote() const;
    QString versionLine() const;
    QUrl supportLink() const;
    QString supportAddress() const;
    QString setUpLine() const;
    QString updateDetail() const;
    bool updateInstalling() const { return m_frame.update.kind == UpdatePrompt::Kind::Installing; }
    bool updateShown() const { return updateInstalling() || m_frame.update.kind == UpdatePrompt::Kind::Available; }
    QStringList revokingIds() const { return m_revokingIds; }
    // A device's name in sentences: "the other " + the name when this device carries the same name.
    Q_INVOKABLE QString deviceTitle(const QString &name) const;
    bool roleLoaded() const;
    bool hasRole() const;
    QString roleLabel() const;
    QString roleJob() const;
    QStringList roleMustNot() const;
    QString roleBrief() const;
    DevicesListModel *devices() const { return m_devices; }
    bool devicesLoaded() const;
    QString revoking() const { return m_revoking; }
    QString deviceNote() const { return m_deviceNote; }
    bool isSigningOut() const;
    QString signOutProblem() const { return m_signOutProblem; }
    AccountDeletionModel *deletion() const { return m_deletion; }
    double textScale() const;
    bool canGrowText() const;
    bool canShrinkText() const;
    bool atActualTextSize() const;
    QString textSizeLine() const;
    bool locked() const;
    bool lockAvailable() const;
    QString lockName() const;
    bool celebrationsOn() const;
    void setCelebrationsOn(bool on);
    bool facesOn() const;
    bool facesBusy() const { return m_facesBusy; }
    bool facesReady() const;
    QString facesProblem() const { return m_facesProblem; }

    // One status block: whether it shows, its sentence, a spinner, and its button (empty: none).
    struct StatusBlock
    {
        bool shown = false;
        QString line;
        bool busy = false;
        QString button;
        bool operator==(const StatusBlock &) const = default;
    };
    static StatusBlock watchBlock(const std::optional<WatchLinkStatus> &status);
    static StatusBlock notificationsBlock(const std::optional<PushStatus> &status);
    // The watch link's state as the model holds it: never any on this desktop.
    std::optional<WatchLinkStatus> watchStatus() const { return std::nullopt; }
    std::optional<PushStatus> pushStatus() const;
    // The push coordinator; none in this application, so nothing sets it here.
    PushCoordinator *push() const;
    // This device's push state at the service, from a confirmed devices list.
    std::optional<PushServerFact> pushServerFact() const;
    // Hands that state to the push coordinator.
    void syncPushRegistration();
    bool showsWatch() const { return watchBlock(watchStatus()).shown; }
    QString watchLine() const { return watchBlock(watchStatus()).line; }
    bool watchBusy() const { return watchBlock(watchStatus()).busy; }
    QString watchButton() const { return watchBlock(watchStatus()).button; }
    bool showsNotifications() const { return notificationsBlock(pushStatus()).shown; }
    QString notificationsLine() const { return notificationsBlock(pushStatus()).line; }
    bool notificationsBusy() const { return notificationsBlock(pushStatus()).busy; }
    QString notificationsButton() const { return notificationsBlock(pushStatus()).button; }

    // Signs this device out, or every device; a refusal leaves `signOutProblem`.
    Q_INVOKABLE void signOut(bool everywhere);
    // Signs another device out; `revokingIds` holds it meanwhile (several may run at
    // once), `deviceNote` says a failure. Refused while locked; without a session it fails.
    Q_INVOKABLE void revokeDevice(const QString &deviceId);
    // Reads the devices, the one job and the trust summary again.
    Q_INVOKABLE void reload();
    // The page came on screen (true: the three reads run) or went away. While
    // a page is on screen, the lock opening reads them again, as a page built
    // anew after the lock would.
    Q_INVOKABLE void showing(bool on);
    // Reads the trust summary once; done when its answer is in. Only the
    // newest read counts; a failed one keeps the summary.
    QCoro::Task<> readTrust();
    // The buttons of the two blocks: the watch sign-in (no hook here: nothing
    // happens), and the notifications' action (opening the settings does nothing).
    Q_INVOKABLE void watchSignIn();
    Q_INVOKABLE void notificationsAction();
    // The memory and trust pages open as the model's sheet; not while locked.
    Q_INVOKABLE void openLearned();
    Q_INVOKABLE void openRules();
    Q_INVOKABLE void openTrust();
    Q_INVOKABLE void openTaught();
    // A fresh deletion flow for the delete sheet (the last one is dropped).
    Q_INVOKABLE void beginDeletion();
    Q_INVOKABLE void endDeletion();
    // Puts the start of a one-job request in the conversation's composer.
    Q_INVOKABLE void askForOneJob();
    Q_INVOKABLE void setFaces(bool on);
    Q_INVOKABLE void biggerText();
    Q_INVOKABLE void smallerText();
    Q_INVOKABLE void actualTextSize();
    // The update chip's Install and Later; the root keeps the offer.
    Q_INVOKABLE void startUpdateInstall() { Q_EMIT updateAnswered(true); }
    Q_INVOKABLE void dismissUpdate() { Q_EMIT updateAnswered(false); }

    static QString revokeFailedText(const QString &device)
    {
        return QStringLiteral("Could not sign out ") + device
            + QStringLiteral(" just now. Check your connection and try again.");
    }

Q_SIGNALS:
    void sessionChanged();
    void homeAvailableChanged();
    void roleChanged();
    void devicesChanged();
    void isSigningOutChanged();
    void signOutProblemChanged();
    void deletionChanged();
    void textScaleChanged();
    void lockChanged();
    void celebrationsOnChanged();
    void facesChanged();
    void updateChanged();
    void trustSummaryChanged();
    void linksChanged();
    // What the root does for the page: the text size (1 bigger, -1 smaller,
    // 0 the actual size), the update offered (installed or put off), one of
    // the memory and trust sheets, and the end of a finished deletion (the
    // reset). Signed out too.
    void textSizeWanted(int step);
    void updateAnswered(bool install);
    void sheetWanted(HomeSheet::Kind kind);
    void accountDeleted();

private:
    using Self = QPointer<AccountArea>;
    void clearSession();
    void refreshDevices();
    static QCoro::Task<> runPushNote(QPointer<PushCoordinator> push, PushServerFact fact);
    void setSignOutProblem(const QString &problem);
    static QCoro::Task<> runSignOut(Self self, bool everywhere);
    static QCoro::Task<> runRevoke(Self self, int generation, QString deviceId, QString title);
    void endRevoke(const QString &deviceId);
    static QCoro::Task<> runFaces(Self self, int generation, bool on);
    static QCoro::Task<> runTrust(Self self, int generation, int seq);
    QCoro::Task<std::optional<TrustPayload>> loadTrust();
    static QCoro::Task<> runPush(QPointer<PushCoordinator> push, PushStatus::Action action);
    void lockMoved();
    void setTrustSummary(const QString &summary);
    void openSheet(HomeSheet::Kind kind);

    const RolePayload *role() const;

    GoalsArea *const m_goals;
    QSettings *const m_defaults;
    const PersonTokenStore m_personTokens;
    const QUrl m_personBase;
    DevicesListModel *const m_devices;
    const Ways m_ways;
    std::optional<SessionBundle> m_session;
    Frame m_frame;
    QPointer<PushCoordinator> m_push;
    QList<QMetaObject::Connection> m_links;
    QPointer<AccountDeletionModel> m_deletion;
    QString m_revoking;
    QStringList m_revokingIds;
    QString m_deviceNote;
    QString m_signOutProblem;
    bool m_facesBusy = false;
    QString m_facesProblem;
    QString m_trustSummary;
    int m_trustSeq = 0;
    int m_showing = 0;
    int m_generation = 0;
};
