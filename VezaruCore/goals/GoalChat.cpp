/*
 * Posts a person's text to a goal's thread and picks out rows of that thread that matter to the
 * screen. The row rules are free functions without state and expect the rows oldest first.
 */
#include "goals/GoalChat.h"

#include "goals/GoalPage.h"
#include "net/APIClient.h"

namespace {
// Kept out of the coroutine: string literals inside one trip up GCC.
const QString kCapturePath = QStringLiteral("/api/dash/capture");
const QString kText = QStringLiteral("text");
const QString kGoal = QStringLiteral("goal");
} // namespace

GoalChatPoster::GoalChatPoster(APIClient *api, QString goalId) : m_api(api), m_goalId(std::move(goalId))
{ }
GoalChatPoster::~GoalChatPoster() = default;

QCoro::Task<APIResult<Done>> GoalChatPoster::post(QString text)
{
    QPointer<APIClient> api = m_api;
    if (!api)
        co_return APIError::unreachable();
    JSONValue::Object body;
    body.insert(kText, text);
    body.insert(kGoal, m_goalId);
    // The body is complete before the wait, and no member is read after it.
    const APIResult<JSONValue> answer = co_await api->post(kCapturePath, std::move(body));
    if (!answer)
        co_return answer.error();
    co_return Done{};
}

namespace GoalChat {

bool isReply(const ThreadRow &row)
{
    return row.dir == u"out" && row.src == u"helper";
}

std::optional<QString> firstNoteText(const QList<ThreadRow> &rows, const QDateTime &now)
{
    const std::optional<double> gap = firstNoteGap(rows, now);
    // A gap of 959 s gives nothing and 960 s passes, provided there is a row before the last one
    // to return.
    if (!gap || *gap < firstNoteAfter || rows.size() < 2)
        return std::nullopt;
    return rows.at(rows.size() - 2).text;
}

std::optional<ThreadRow> choiceRow(const QList<ThreadRow> &rows)
{
    std::optional<ThreadRow> newest;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (!isReply(*it))
            continue;
        if (!it->choices.isEmpty())
            return *it;
        // Remembered as the fallback while the scan goes on to older rows. If an older reply has
        // choices and the newest has none, the older one is returned.
        if (!newest)
            newest = *it;
    }
    return newest;
}

} // namespace GoalChat
