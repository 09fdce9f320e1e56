#pragma once
#include "app/conversation/ConversationArea.h"
#include "app/goals/GoalsArea.h"
#include "conversation/ThreadAttachment.h"

#include <functional>

// Ways into a root that does nothing, for the real area a test needs beside
// the one it tests (the goals area beside the home or the account area, the
// conversation beside the home or the learning area).
namespace QuietAreaWays {

inline QCoro::Task<> nothing()
{
    co_return;
}

inline QCoro::Task<APIResult<QUrl>> noDownload(ThreadAttachment)
{
    co_return APIError::unauthorized();
}

// `toast` hears each toast of the goals area's step edits and writes.
inline GoalsArea::Ways goals(std::function<void(const QString &text)> toast = [](const QString &) {})
{
    return {
        .homeLayout = [] { return true; },
        .toastWith = [toast](const QString &text, AppToastOptions) { toast(text); },
        .haptic = [](HapticWord) {},
        .countDone = [] {},
        .showMoment = [](const GoalMoment &) {},
        .refreshHome = [] { return nothing(); },
        .showSheet = [](const std::optional<HomeSheet> &) {},
        .sheet = [] { return std::optional<HomeSheet>(); },
        .route = [] { return QList<Route>(); },
        .setRoute = [](const QList<Route> &) {},
        .keep = [](const QString &) {},
        .zoomToGoal = [](const QString &) {},
        .talk = [](const QString &) {},
        .announce = [](const QString &) {},
        .rejected = [] {},
        .checkHomeLayout = [] {},
    };
}

inline ConversationArea::Ways conversation()
{
    return {
        .assistantName = [] { return QStringLiteral("Zora"); },
        .windowShown = [] { return true; },
        .offline = [] { return false; },
        .jitter = [] { return 0.0; },
        .takeFocusRequest = [] { return false; },
        .chooseFile = [](const FileRequest &, QObject *context,
                         FileChooser::Done done) { FileChooser::finishLater(context, std::move(done), {{}, true}); },
        .localReplyFile = [](const ThreadAttachment &) { return std::optional<QUrl>(); },
        .downloadReplyFile = noDownload,
    };
}

} // namespace QuietAreaWays
