#pragma once
#include "groups/GroupAgent.h"
#include "groups/GroupPage.h"
#include "groups/GroupTask.h"
#include "groups/TeamMessage.h"
#include "groups/TeamPeople.h"
#include "net/APIError.h"

#include <QJsonObject>

struct StandinReply;

// The team service's records as it writes them on the wire.
namespace TeamWire {
QJsonObject group(const TeamGroup &group);
QJsonObject page(const GroupPage &page);
QJsonObject message(const TeamMessage &message);
QJsonObject messagesPage(const MessagesPage &page);
QJsonObject agent(const GroupAgent &agent);
QJsonObject task(const GroupTask &task);
// A refusal as the service sends it: 404 without a code for "http404",
// 403 for "forbidden", 409 for name clashes, 400 for the rest.
StandinReply error(const APIError &error);
} // namespace TeamWire
