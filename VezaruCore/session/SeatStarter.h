#pragma once
#include "base/CancelToken.h"
#include "session/PersonService.h"

#include <QCoroTask>

#include <functional>

class Clock;

// Starts a person's seat: asks again while the service is busy and turns the
// answer into what the first run shows.
namespace SeatStarter {

enum class Outcome { Started, NotInvited, Waitlist, SignedOut, Connection, Failed, Cancelled };

// Seconds waited after a busy answer.
inline constexpr double busyWait = 10.0;
// The attempts the app allows.
inline constexpr int defaultAttempts = 30;

QString notInvitedText();
QString waitlistText();

// Sends at most `attempts` (at least 1) start requests, waiting `busyWait`
// on `clock` after each busy answer. `onStarted` sees the reply of a
// successful start before this returns. Never fails: every error is an
// outcome; cancelling `cancel` ends it as Cancelled before the first request,
// during a wait or right after one.
QCoro::Task<Outcome> start(PersonServicePtr service, QString personToken, int attempts, Clock *clock,
                           CancelToken cancel = CancelToken::none(),
                           std::function<void(const SeatStatusReply &)> onStarted = {});

} // namespace SeatStarter
