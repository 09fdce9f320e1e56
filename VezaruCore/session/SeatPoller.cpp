/*
 * Repeats a status request until it yields a usable session, a final problem or a cancel, and
 * gives the sentence for each problem. Failed requests and waiting time are counted apart: an
 * answered request clears the first count, while the second only grows. Time spent in requests is
 * not counted, so slow answers stretch the poll past its limit.
 */
#include "session/SeatPoller.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "session/SeatSession.h"

namespace SeatPoller {

QString message(Problem problem)
{
    switch (problem) {
    case Problem::SetupFailed:
        return QStringLiteral("Something went sideways while we set things up. It is not you. Let's try again.");
    case Problem::SignedOut:
        return QStringLiteral("Your sign-in timed out. Please sign in again and we will pick up where we left off.");
    case Problem::Connection:
        return QStringLiteral("We lost touch with Vezaru for a moment. Check your connection, then try again.");
    case Problem::TooLong:
        return QStringLiteral("This is taking longer than usual. Give it another go, and if it still sticks we will "
                              "sort it out.");
    case Problem::NotStarted:
        return QStringLiteral("Let's get your Zurur iv Adoze started.");
    }
    return {};
}

QCoro::Task<Outcome> run(PersonServicePtr service, QString personToken, QUrl baseURL, double interval, double limit,
                         Clock *clock, CancelToken cancel, std::function<void(const SeatStatusReply &)> onReply)
{
    // Sum of the finished sleeps, not wall time. With the default 2 and 900 seconds the limit is
    // met after 450 sleeps, so request 451 is the last.
    double elapsed = 0;
    if (cancel.isCancelled())
        co_return Outcome::cancelled();
    int failures = 0;
    for (;;) {
        const APIResult<SeatStatusReply> reply = co_await service->seatStatus(personToken, cancel);
        // A cancel aborts the request too; its failure is not the seat's.
        if (cancel.isCancelled())
            co_return Outcome::cancelled();
        if (!reply) {
            if (reply.error().kind() == APIError::Kind::Unauthorized)
                co_return Outcome::failed(Problem::SignedOut);
            // With a limit of 5, four failures in a row are each followed by a sleep and another
            // request; the fifth arrives with the count at 4 and ends the poll.
            if (failures >= failureLimit - 1) {
                Log::write([&] { qCInfo(logFirstRun) << "seat status failed" << failureLimit << "times in a row:" << reply.error(); });
                co_return Outcome::failed(Problem::Connection);
            }
            ++failures;
        } else {
            if (onReply)
                onReply(*reply);
            switch (reply->status) {
            case SeatStatus::None:
                co_return Outcome::failed(Problem::NotStarted);
            case SeatStatus::Error:
                co_return Outcome::failed(Problem::SetupFailed);
            case SeatStatus::Ready:
                // A ready reply without a token leaves the switch like a queued one, so the poll
                // goes on under the time limit.
                if (reply->seatToken) {
                    APIResult<Session> session = SeatSession::make(*reply->seatToken, nullptr, baseURL, std::nullopt);
                    if (session)
                        co_return Outcome::ready(*std::move(session));
                    // Polled again until a readable token comes.
                    Log::write([&] { qCWarning(logFirstRun) << "ready seat with an unreadable token"; });
                }
                break;
            case SeatStatus::Queued:
            case SeatStatus::Provisioning:
                break;
            }
            // Any answered request ends a row of failures, even a ready one whose token could not
            // be used.
            failures = 0;
        }
        // Tested after the request, so even a limit of 0 asks once.
        if (elapsed >= limit)
            co_return Outcome::failed(Problem::TooLong);
        const bool slept = co_await clock->sleep(interval, cancel);
        if (!slept)
            co_return Outcome::cancelled();
        elapsed += interval;
        if (cancel.isCancelled())
            co_return Outcome::cancelled();
    }
}

} // namespace SeatPoller
