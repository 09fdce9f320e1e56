#pragma once
#include "net/APIError.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The two service writes a decision needs. Arguments are taken by value:
// implementations are coroutines that outlive their caller's temporaries. The undo coordinator holds one and
// never talks to the service itself; APIResolver is the live one.
class ApprovalResolver
{
public:
    virtual ~ApprovalResolver() = default;
    // Sends "approve" or "cancel" for the draft; nothing on success, else the
    // service client's error unchanged.
    virtual QCoro::Task<std::optional<APIError>> resolve(QString id, QString action) = 0;
    // Sends why a draft was cancelled. Never fails: errors are dropped.
    virtual QCoro::Task<> sendCancelReason(QString id, QString reason) = 0;
};
