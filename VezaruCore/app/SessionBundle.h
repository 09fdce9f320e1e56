#pragma once
#include "app/AppState.h"
#include "app/AppToastOptions.h"
#include "app/DashStores.h"
#include "base/CancelToken.h"
#include "base/ClientClock.h"
#include "base/FileChooser.h"
#include "conversation/ThreadAttachment.h"
#include "devices/HapticWord.h"
#include "goals/GoalMoment.h"
#include "goals/GoalProgress.h"
#include "goals/GoalRoute.h"
#include "goals/Plan.h"
#include "home/CrewChief.h"
#include "home/CrewItem.h"
#include "net/APIResult.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class APIClient;
class ChatSession;
class Clock;
class QSettings;

// What an area is handed for one signed-in session, instead of the whole
// application model: the session's client and stores, and narrow ways to the
// root's clock, lock, toast, tap guard and navigation. The root builds it when
// a session is wired and takes it back at sign-out; the pointers are good
// until then. Every way must be set.
struct SessionBundle
{
    // What every operation the lock refuses says.
    static inline const QString lockedText = QStringLiteral("Unlock Vezaru first.");

    APIClient *api = nullptr;
    ApprovalsStore *approvals = nullptr;
    // The home payload, read on every platform: the faces switch waits for it.
    CrewStore *home = nullptr;
    // Whether this platform offers the home at all; where it does not, the
    // home's lists, cards and goals read no payload.
    bool homePlatform = false;
    CrewStore *homeIfOffered() const { return homePlatform ? home : nullptr; }
    Clock *time = nullptr;
    QSettings *defaults = nullptr; // where drafts put off for later are kept

    // The person's clock: the session's zone, else the calendar's, else this computer's.
    std::function<ClientClock()> clock;
    std::function<QString()> assistantName;
    // The lock gate: true while the window is locked and nothing may be decided or sent.
    std::function<bool()> locked;
    // The toast sink.
    std::function<void(const QString &text)> toast;

    // The tap guard: whether a tap may act now (a held one leaves "One moment"
    // beside its control), a hold on every tap while a list settles, and a
    // visible hold-back of one control.
    std::function<bool(const QString &verb, const QString &key)> allowTap;
    std::function<void(double seconds)> holdTaps;

    // Navigation: the layout in use, the conversation with a prefilled line, a
    // goal's page, and the draft a watch handed over for editing (true once,
    // when its editor should open).
    std::function<bool()> homeLayout;
    std::function<void(const QString &prefill)> talk;
    std::function<void(const QString &goalId)> openGoal;
    // This installation's id in the session: the person's own rows carry it,
    // and the put-off items are kept under it.
    QString client;

    // The home area's ways to the root.
    GoalsStore *goals = nullptr;
    EventsStore *events = nullptr;
    // The session's own names; the assistant's is empty when the session gave none.
    std::function<QString()> sessionName;
    std::function<QString()> sessionAssistant;
    // This visit: steps done, a draft cancelled, the time away, the day's first open.
    std::function<int()> doneThisVisit;
    std::function<bool()> cancelledThisVisit;
    std::function<std::optional<CrewAway>()> visitAway;
    std::function<bool()> firstOpenToday;
    // The goal just kept from the new-goal sheet, and word that the home placed it.
    std::function<std::optional<QString>()> justKept;
    std::function<void()> placedJustKept;
    // No sheet and no pushed page cover the home.
    std::function<bool()> homeInFront;
    std::function<GoalProgress(const QString &goalId)> goalProgress;
    // The step whose new day is being picked.
    std::function<std::optional<StepRef>()> movingStep;
    std::function<void(const std::optional<StepRef> &step)> setMovingStep;
    // Step edits: shown at once, saved in order, undoable from the toast.
    std::function<QCoro::Task<bool>(Plan plan, GoalTask step, QString status, bool announce,
                                    std::optional<QString> line)>
        setStepStatus;
    std::function<QCoro::Task<>(Plan plan, GoalTask step, QString day, std::optional<QString> text)> moveStep;
    // Reads: the home payload again, everything again; the first-launch note seen.
    std::function<QCoro::Task<>()> refreshHome;
    std::function<QCoro::Task<>()> refreshAll;
    std::function<QCoro::Task<>()> markFirstLaunchSeen;
    // Navigation: a sheet (none closes it), the assistant's page, the Goals
    // tab, one page back, a goal's page at its open question, the draft
    // editor, and a web link.
    std::function<void(const std::optional<HomeSheet> &sheet)> showSheet;
    std::function<void(const std::optional<QString> &prefill, bool focus)> openChief;
    std::function<void()> showGoalsTab;
    std::function<void()> goBack;
    std::function<void(const QString &goalId)> answerGoal;
    std::function<void(const QString &draftId)> requestEdit;
    std::function<bool(const QUrl &link)> openLink;
    // The conversation the talk bar sends into, its follower, the composer's
    // waiting words, and an accessibility announcement.
    std::function<ChatSession *()> chat;
    std::function<void()> followThread;
    std::function<std::optional<CancelToken>()> threadFollower;
    std::function<void()> stopFollowingThread;
    std::function<void(const QString &text)> prefillChat;
    std::function<void(const QString &text)> announce;

    // The conversation area's ways to the root.
    ThreadStore *thread = nullptr;

    // The account area's ways to the root.
    DevicesStore *devices = nullptr;
    RoleStore *role = nullptr;
};
