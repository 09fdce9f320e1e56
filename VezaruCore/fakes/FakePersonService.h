#pragma once
#include "session/PersonService.h"

#include <QList>

#include <optional>

// A scripted person service for tests and previews; the app never builds one.
// Lists answer in order and keep their last element for every later call.
class FakePersonService : public PersonService
{
public:
    explicit FakePersonService(QList<SeatStatusReply> statuses = {}, std::optional<APIError> statusError = {},
                               int failFirst = 0, std::optional<NativeExchange> exchangeResult = {},
                               QList<SeatStartResult> startResults = {}, std::optional<APIError> startError = {});

    // A person without a seat whose seat is queued, then provisioning seven
    // times, then ready on the ninth status reply.
    static std::shared_ptr<FakePersonService> demo();

    // Without an exchange result, fails as unauthorized.
    QCoro::Task<APIResult<NativeExchange>> exchange(QString code, QString verifier, QString deviceName,
                                                    QString platform) override;
    // Counts the call first; then startError, else the next result (queued when none).
    QCoro::Task<APIResult<SeatStartResult>> startSeat(QString personToken,
                                                      CancelToken cancel = CancelToken::none()) override;
    // failFirst calls fail as unreachable; then statusError, else the next reply
    // (unreachable when there is none).
    QCoro::Task<APIResult<SeatStatusReply>> seatStatus(QString personToken,
                                                       CancelToken cancel = CancelToken::none()) override;

    int starts() const { return m_starts; }
    int statusCalls() const { return m_statusCalls; }
    int exchanges() const { return m_exchanges; }

    // Scripting between calls.
    void setStatuses(QList<SeatStatusReply> statuses) { m_statuses = std::move(statuses); }
    void setStatusError(std::optional<APIError> error) { m_statusError = std::move(error); }
    void setFailFirst(int count) { m_failFirst = count; }
    void setStartResults(QList<SeatStartResult> results) { m_startResults = std::move(results); }
    void setStartError(std::optional<APIError> error) { m_startError = std::move(error); }
    void setExchangeResult(std::optional<NativeExchange> result) { m_exchangeResult = std::move(result); }
    // Answers for the next status calls, one each, before any other rule
    // (failFirst included); for mixing failures and replies in one run.
    void scriptStatuses(QList<APIResult<SeatStatusReply>> answers) { m_statusScript = std::move(answers); }

private:
    QList<SeatStatusReply> m_statuses;
    QList<APIResult<SeatStatusReply>> m_statusScript;
    std::optional<APIError> m_statusError;
    int m_failFirst = 0;
    std::optional<NativeExchange> m_exchangeResult;
    QList<SeatStartResult> m_startResults;
    std::optional<APIError> m_startError;
    int m_starts = 0;
    int m_statusCalls = 0;
    int m_exchanges = 0;
};
