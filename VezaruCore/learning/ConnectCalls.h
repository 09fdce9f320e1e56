#pragma once
#include "learning/ConnectApps.h"
#include "net/APIResult.h"

#include <QCoroTask>
#include <QStringList>
#include <QUrl>

#include <optional>

class APIClient;

// The connect-apps panel's two calls over the service client. The caller
// checks the lock and the session first and keeps the client alive for the
// call. Main thread.
namespace ConnectCalls {

// One read of the connection list.
struct Connections
{
    ConnectStates states;
    std::optional<QStringList> connectable;
};

// GET "connections" without an entity tag; nothing on any failure, so the
// panel keeps what it shows.
QCoro::Task<std::optional<Connections>> connections(APIClient *api);

// POST "connect-link" for a provider. An error is the call's failure (its
// message is shown); a success holds the link to open, or nothing when the
// reply had no link that may be opened (show ConnectApps::startFailed).
QCoro::Task<APIResult<std::optional<QUrl>>> connectLink(APIClient *api, QString provider,
                                                        QString host = ConnectApps::serviceHost());

} // namespace ConnectCalls
