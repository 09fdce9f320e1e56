// Files attached to the assistant's replies: the local copy, and fetching one
// into the reply-file cache of the signed-in client.
#include "app/root/AppModel.h"
#include "base/Clock.h"
#include "conversation/ReplyFileCache.h"
#include "conversation/ThreadAttachment.h"

#include <QFileInfo>

std::optional<QUrl> AppModel::localReplyFile(const ThreadAttachment &file) const
{
    if (!m_session)
        return std::nullopt;
    const std::optional<QUrl> url = replyFiles().cachedURL(file, m_session->client);
    // A copy of another size is an older or broken one.
    if (!url || QFileInfo(url->toLocalFile()).size() != file.size)
        return std::nullopt;
    return url;
}

QCoro::Task<APIResult<QUrl>> AppModel::downloadReplyFile(ThreadAttachment file)
{
    if (!m_api || !m_session)
        co_return APIError::unauthorized();
    if (const auto cached = localReplyFile(file))
        co_return *cached;
    QPointer<AppModel> self(this);
    QPointer<APIClient> client(m_api.get());
    const QString scope = m_session->client;
    const APIResult<QByteArray> data = co_await client->file(file.id);
    if (!data)
        co_return data.error();
    // The session may have ended while the file came: its files were deleted
    // then, and nothing of it is written again.
    if (!sameClient(self, client) || !self->m_session || self->m_session->client != scope)
        co_return APIError::unauthorized();
    const ReplyFileCache cache = self->replyFiles();
    cache.prune(self->m_clock->now());
    if (cache.store(*data, file, scope))
        co_return APIError::rejected(QStringLiteral("save"),
                                     QStringLiteral("The file could not be saved on this device."));
    co_return *cache.fileURL(file, scope);
}
