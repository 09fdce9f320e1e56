#pragma once
#include "decisions/ApprovalResolver.h"

#include <QPointer>

class APIClient;

// The live resolver: the two decision writes over the session's service client.
// Both go out as ordered writes under the draft's key, so a decision, its cancel
// reason and an edit of the same draft reach the service in the order made.
class APIResolver : public ApprovalResolver
{
public:
    explicit APIResolver(APIClient *api) : m_api(api) { }

    // POST "/api/dash/resolve" {"pid", "action"}; the client's error unchanged.
    QCoro::Task<std::optional<APIError>> resolve(QString id, QString action) override;
    // POST "/api/dash/cancel-reason" {"pid", "reason"}; errors are dropped.
    QCoro::Task<> sendCancelReason(QString id, QString reason) override;

private:
    QPointer<APIClient> m_api;
};
