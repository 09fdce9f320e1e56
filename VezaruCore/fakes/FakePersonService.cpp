/*
 * Answers the sign-in and seat calls from values set beforehand, counting each call before
 * choosing its answer. Errors take precedence over the reply lists, and both can be replaced
 * between calls through the setters. The arguments of the calls are ignored.
 */
#include "fakes/FakePersonService.h"

namespace {
// The first element; removed only while more than one is left, so the last
// answers every later call.
template <typename T> T takeFirst(QList<T> &list)
{
    // The list must not be empty, as first() needs an element; callers check this beforehand. With
    // replies A and B the calls get A, B, B and so on.
    return list.size() > 1 ? list.takeFirst() : list.first();
}

SeatStatusReply plainReply(SeatStatus status)
{
    SeatStatusReply reply;
    reply.status = status;
    return reply;
}
} // namespace

FakePersonService::FakePersonService(QList<SeatStatusReply> statuses, std::optional<APIError> statusError,
                                     int failFirst, std::optional<NativeExchange> exchangeResult,
                                     QList<SeatStartResult> startResults, std::optional<APIError> startError)
    : m_statuses(std::move(statuses)), m_statusError(std::move(statusError)), m_failFirst(failFirst),
      m_exchangeResult(std::move(exchangeResult)), m_startResults(std::move(startResults)),
      m_startError(std::move(startError))
{ }

std::shared_ptr<FakePersonService> FakePersonService::demo()
{
    NativeExchange person;
    person.personToken = QStringLiteral("p1.demo-person-token");
    person.person = PersonInfo{QStringLiteral("p-demo"), QStringLiteral("Robin"), std::nullopt};
    person.email = QStringLiteral("robin@example.com");
    person.seatStatus = SeatStatus::None;

    QList<SeatStatusReply> statuses{plainReply(SeatStatus::Queued)};
    // One queued reply, these seven and the ready one make nine; from the ninth call on, the ready
    // reply with its seat token repeats.
    for (int i = 0; i < 7; ++i)
        statuses.append(plainReply(SeatStatus::Provisioning));
    SeatStatusReply ready = plainReply(SeatStatus::Ready);
    ready.stage = QStringLiteral("Ready");
    ready.seatToken = QStringLiteral("d1.c-demo.dev-demo.demo-seat-secret");
    statuses.append(ready);
    return std::make_shared<FakePersonService>(statuses, std::nullopt, 0, person);
}

QCoro::Task<APIResult<NativeExchange>> FakePersonService::exchange(QString, QString, QString, QString)
{
    ++m_exchanges;
    if (!m_exchangeResult)
        co_return APIError::unauthorized();
    co_return NativeExchange(*m_exchangeResult); // a copy: co_return would move it
}

QCoro::Task<APIResult<SeatStartResult>> FakePersonService::startSeat(QString, CancelToken)
{
    ++m_starts;
    // The error is copied and stays set, so each start fails until it is cleared; the result list
    // is not used up meanwhile.
    if (m_startError)
        co_return APIError(*m_startError);
    if (m_startResults.isEmpty())
        co_return SeatStartResult::started(plainReply(SeatStatus::Queued));
    co_return takeFirst(m_startResults);
}

QCoro::Task<APIResult<SeatStatusReply>> FakePersonService::seatStatus(QString, CancelToken)
{
    ++m_statusCalls;
    // Scripted answers are used up to the last one, unlike the other lists, and do not lower
    // m_failFirst.
    if (!m_statusScript.isEmpty())
        co_return m_statusScript.takeFirst();
    // With m_failFirst at 2 and no script, calls one and two are unreachable and the third goes on
    // to the rules below.
    if (m_failFirst > 0) {
        --m_failFirst;
        co_return APIError::unreachable();
    }
    if (m_statusError)
        co_return APIError(*m_statusError);
    if (m_statuses.isEmpty())
        co_return APIError::unreachable();
    co_return takeFirst(m_statuses);
}
