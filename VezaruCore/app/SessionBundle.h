#pragma once
#include "app/DashStores.h"
#include "base/ClientClock.h"
#include "base/FileChooser.h"
#include "conversation/ThreadAttachment.h"
#include "home/CrewItem.h"
#include "net/APIResult.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class APIClient;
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
    CrewStore *home = nullptr; // none on platforms without the home layout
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
    std::function<void(const QString &key)> holdBack;

    // Navigation: the layout in use, the conversation with a prefilled line, a
    // goal's page, and the draft a watch handed over for editing (true once,
    // when its editor should open).
    std::function<bool()> homeLayout;
    std::function<void(const QString &prefill)> talk;
    std::function<void(const QString &goalId)> openGoal;
    std::function<bool(const QString &draftId)> takeEditRequest;
    // The home's items in the order the person arranged them.
    std::function<QList<CrewItem>()> laterItems;

    // The conversation area's ways to the root.
    ThreadStore *thread = nullptr;
    QString client; // this computer's id in the session: the person's own rows carry it
    // The follower reads only while a window shows; a copy that reads nothing
    // never follows; a failed read waits longer by the root's jitter.
    std::function<bool()> windowShown;
    std::function<bool()> offline;
    std::function<double()> jitter;
    // The composer's waiting line and focus request, which navigation sets;
    // each is taken once.
    std::function<std::optional<QString>()> takePrefill;
    std::function<bool()> takeFocusRequest;
    // The one file chooser, and the reply files kept on this computer.
    std::function<void(const FileRequest &request, QObject *context, FileChooser::Done done)> chooseFile;
    std::function<std::optional<QUrl>(const ThreadAttachment &file)> localReplyFile;
    std::function<QCoro::Task<APIResult<QUrl>>(ThreadAttachment file)> downloadReplyFile;
};
