#pragma once
#include "conversation/OutgoingAttachment.h"
#include "net/APIResult.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class APIClient;

// Sends one chat message to the service. Failures are APIErrors.
class ChatPoster
{
public:
    // Upload progress from 0.0 to 1.0; may be called from any thread.
    using Progress = std::function<void(double)>;

    virtual ~ChatPoster() = default;

    virtual QCoro::Task<APIResult<Done>> post(QString text) = 0;
    // Posters that cannot send files keep this: without files it is
    // post(text), with files it is refused as "attach-off".
    virtual QCoro::Task<APIResult<Done>> post(QString text, QString cid, QList<OutgoingAttachment> attachments,
                                              Progress progress);

    static APIError filesOff();
};

// The main conversation: {"text"} as JSON, or the capture body with files.
class APIChatPoster : public ChatPoster
{
public:
    explicit APIChatPoster(APIClient *api);
    ~APIChatPoster() override;

    QCoro::Task<APIResult<Done>> post(QString text) override;
    QCoro::Task<APIResult<Done>> post(QString text, QString cid, QList<OutgoingAttachment> attachments,
                                      Progress progress) override;

private:
    QPointer<APIClient> m_api;
};
