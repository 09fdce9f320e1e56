#pragma once
#include "devices/Push.h"

#include <QCoroTask>

// The system's push service as the coordinator needs it. Its answer to
// registerForPush() comes later: the host calls
// PushCoordinator::receiveToken() or systemRegistrationFailed().
class PushSystem
{
public:
    virtual ~PushSystem() = default;
    // The current permission, without asking the person.
    virtual QCoro::Task<PushPermission> permission() = 0;
    // Asks the person and answers what they chose.
    virtual QCoro::Task<PushPermission> requestPermission() = 0;
    virtual void registerForPush() = 0;
};
