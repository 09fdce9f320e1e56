#pragma once
#include "conversation/ChatPoster.h"
#include "conversation/ThreadRow.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class APIClient;

// A goal's conversation: {"text", "goal"}, in the goal's own write turn.
// Goal threads take no files (the interface's refusal stays).
class GoalChatPoster : public ChatPoster
{
public:
    GoalChatPoster(APIClient *api, QString goalId);
    ~GoalChatPoster() override;

    using ChatPoster::post;
    QCoro::Task<APIResult<Done>> post(QString text) override;

    QString goalId() const { return m_goalId; }

private:
    QPointer<APIClient> m_api;
    QString m_goalId;
};

// Rules over goal-thread rows.
namespace GoalChat {
inline constexpr double firstNoteAfter = 960.0;
// The helper's answers: "out" rows from "helper".
bool isReply(const ThreadRow &row);
// The goal-start text once the first note has stood last for 960 s or more.
std::optional<QString> firstNoteText(const QList<ThreadRow> &rows, const QDateTime &now);
// The newest helper reply with choices, else the newest helper reply.
std::optional<ThreadRow> choiceRow(const QList<ThreadRow> &rows);
} // namespace GoalChat
