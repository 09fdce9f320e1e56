#pragma once
#include "base/CancelToken.h"
#include "net/APIResult.h"
#include "session/NativeExchange.h"
#include "session/SeatStartResult.h"
#include "session/SeatStatusReply.h"

#include <QCoroTask>

#include <memory>

// The service's person-level endpoints: the browser sign-in's code exchange,
// starting the person's seat and reading its provisioning status. Every
// failure is an APIError. Main thread.
class PersonService
{
public:
    virtual ~PersonService() = default;

    virtual QCoro::Task<APIResult<NativeExchange>> exchange(QString code, QString verifier, QString deviceName,
                                                            QString platform)
        = 0;
    virtual QCoro::Task<APIResult<SeatStartResult>> startSeat(QString personToken,
                                                              CancelToken cancel = CancelToken::none())
        = 0;
    virtual QCoro::Task<APIResult<SeatStatusReply>> seatStatus(QString personToken,
                                                               CancelToken cancel = CancelToken::none())
        = 0;
};

using PersonServicePtr = std::shared_ptr<PersonService>;
