#pragma once
#include "base/CancelToken.h"
#include "session/PersonService.h"
#include "session/Session.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>

class Clock;

// Asks about a starting seat every few seconds until it is ready, fails or
// takes too long; ends with this device's session or a problem.
namespace SeatPoller {

inline constexpr double defaultInterval = 2.0; // seconds between requests
inline constexpr double defaultLimit = 900.0; // seconds of waiting before giving up
inline constexpr int failureLimit = 5; // failed requests in a row that end the poll

enum class Problem { SetupFailed, SignedOut, Connection, TooLong, NotStarted };

// The person's sentence for a problem.
QString message(Problem problem);

struct Outcome
{
    enum class Kind { Ready, Failed, Cancelled };
    Kind kind = Kind::Cancelled;
    Session session; // Ready only
    Problem problem = Problem::SetupFailed; // Failed only

    static Outcome ready(Session session) { return {Kind::Ready, std::move(session), Problem::SetupFailed}; }
    static Outcome failed(Problem problem) { return {Kind::Failed, {}, problem}; }
    static Outcome cancelled() { return {}; }

    bool operator==(const Outcome &other) const
    {
        if (kind != other.kind)
            return false;
        return kind == Kind::Ready ? session == other.session : kind == Kind::Failed ? problem == other.problem : true;
    }
};

// Polls `service` with the person token, sleeping `interval` seconds on
// `clock` between requests until `limit` seconds of sleep have passed. Every
// reply goes to `onReply` before it is judged; the session of a ready seat
// gets `baseURL`. Never fails; `cancel` ends it as cancelled.
QCoro::Task<Outcome> run(PersonServicePtr service, QString personToken, QUrl baseURL, double interval, double limit,
                         Clock *clock, CancelToken cancel = CancelToken::none(),
                         std::function<void(const SeatStatusReply &)> onReply = {});

} // namespace SeatPoller
