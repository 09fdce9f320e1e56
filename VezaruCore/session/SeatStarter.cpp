/*
 * Sends start requests one after another and reduces the answer to a single outcome. A busy
 * refusal alone leads to another round, after a wait; a start, an error or another refusal ends
 * the loop at once. The cancel token is checked before the first request, after each request and
 * after each wait, and it takes precedence over whatever came back.
 */
#include "session/SeatStarter.h"
#include "base/Clock.h"
#include "base/Log.h"

#include <algorithm>

namespace SeatStarter {

QString notInvitedText()
{
    return QStringLiteral("Vezaru is invite-only for now. Sign in with the email your invite was sent to, "
                          "or ask the person who invited you to add you.");
}

QString waitlistText()
{
    return QStringLiteral(
        "We are letting new people in a few at a time. Your spot is safe, try again in a little while.");
}

namespace {
// Offline and unreachable look the same to the caller; a kind not listed here counts as Failed.
Outcome outcomeOf(const APIError &error)
{
    switch (error.kind()) {
    case APIError::Kind::Unauthorized:
        return Outcome::SignedOut;
    case APIError::Kind::Offline:
    case APIError::Kind::Unreachable:
        return Outcome::Connection;
    default:
        return Outcome::Failed;
    }
}
} // namespace

QCoro::Task<Outcome> start(PersonServicePtr service, QString personToken, int attempts, Clock *clock,
                           CancelToken cancel, std::function<void(const SeatStatusReply &)> onStarted)
{
    if (cancel.isCancelled())
        co_return Outcome::Cancelled;
    // A count of zero or less still sends one request.
    const int tries = std::max(attempts, 1);
    for (int index = 0;; ++index) {
        const APIResult<SeatStartResult> result = co_await service->startSeat(personToken, cancel);
        // A cancel aborts the request too; what came back no longer matters.
        if (cancel.isCancelled())
            co_return Outcome::Cancelled;
        if (!result) {
            Log::write([&] { qCInfo(logFirstRun) << "seat start failed:" << result.error(); });
            co_return outcomeOf(result.error());
        }
        if (result->kind == SeatStartResult::Kind::Started) {
            if (onStarted)
                onStarted(result->reply);
            co_return Outcome::Started;
        }
        switch (result->refusal) {
        case SeatRefusal::NotInvited:
            co_return Outcome::NotInvited;
        case SeatRefusal::Paused:
        case SeatRefusal::Full:
            co_return Outcome::Waitlist;
        case SeatRefusal::Busy:
            break;
        }
        // The last busy answer returns without a wait. With 30 attempts this holds at index 29,
        // after 29 waits of 10 seconds, 290 in all.
        if (index >= tries - 1)
            co_return Outcome::Waitlist;
        const bool slept = co_await clock->sleep(busyWait, cancel);
        if (!slept || cancel.isCancelled())
            co_return Outcome::Cancelled;
    }
}

} // namespace SeatStarter
