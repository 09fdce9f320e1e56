#pragma once
#include "devices/Push.h"
#include "net/APIResult.h"

#include <QCoroTask>

#include <memory>

class APIClient;
class QNetworkAccessManager;
struct Session;

// Sends a device token to the service.
class PushRegistrar
{
public:
    virtual ~PushRegistrar() = default;
    // Any accepted reply is success; every failure is the client's APIError.
    virtual QCoro::Task<APIResult<Done>> registerToken(QString token, PushEnvironment environment) = 0;
};

// Registers through a client of its own for the session's server and token.
class APIPushRegistrar final : public PushRegistrar
{
public:
    static constexpr char path[] = "/api/dash/apns-register";

    // None when the session's base URL does not read as a URL with a scheme.
    // `manager` is the connection pool to use (the client's own when none).
    static std::shared_ptr<APIPushRegistrar> make(const Session &session, QNetworkAccessManager *manager = nullptr);
    ~APIPushRegistrar() override;

    QCoro::Task<APIResult<Done>> registerToken(QString token, PushEnvironment environment) override;

    APIClient *api() const { return m_api.get(); }

private:
    explicit APIPushRegistrar(std::unique_ptr<APIClient> api);
    std::unique_ptr<APIClient> m_api;
};
