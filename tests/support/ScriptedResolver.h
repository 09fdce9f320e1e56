#pragma once
#include "base/Clock.h"
#include "base/OneShot.h"
#include "decisions/ApprovalResolver.h"

#include <QHash>
#include <QList>
#include <QString>

#include <deque>

// A decision resolver whose answers a test scripts: immediate answers queued per
// draft, or calls held open until the test releases them. Records every call
// with the monotonic instant it was made.
class ScriptedResolver : public ApprovalResolver
{
public:
    struct Call
    {
        QString id;
        QString action;
        qint64 atMs = 0;
    };
    struct Reason
    {
        QString id;
        QString reason;
    };

    explicit ScriptedResolver(Clock *clock) : m_clock(clock) { }

    // The next call for `id` answers this at once (success when none queued).
    void answer(const QString &id, std::optional<APIError> error) { m_answers[id].push_back(error); }
    // The next call for `id` stays open until release(id, ...).
    void hold(const QString &id) { m_holds[id].push_back(OneShot<std::optional<APIError>>()); }
    // Answers the oldest held call of `id`; false when none was held.
    bool release(const QString &id, std::optional<APIError> error = std::nullopt);

    QCoro::Task<std::optional<APIError>> resolve(QString id, QString action) override;
    QCoro::Task<> sendCancelReason(QString id, QString reason) override;

    QList<Call> calls;
    QList<Reason> reasons;

private:
    Clock *m_clock;
    QHash<QString, std::deque<std::optional<APIError>>> m_answers;
    QHash<QString, std::deque<OneShot<std::optional<APIError>>>> m_holds;
    QHash<QString, std::deque<OneShot<std::optional<APIError>>>> m_open;
};
