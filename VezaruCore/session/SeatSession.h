#pragma once
#include "net/APIResult.h"
#include "session/Session.h"

#include <QUrl>

#include <optional>

class JSONValue;

// Turns a seat token ("d1." + client + "." + device + "." + secret) into the
// session of this device.
namespace SeatSession {

// Fails with decoding "seat token" for a malformed token and "seat mismatch"
// when the reply's "client" or `expectedClient` (when not empty) names another
// client than the token. Names and time zone come from the reply, if any; the
// device id from its "device" object, else the token.
APIResult<Session> make(const QString &token, const JSONValue *reply, const QUrl &baseURL,
                        const std::optional<QString> &expectedClient);

} // namespace SeatSession
