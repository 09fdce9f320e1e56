#pragma once
#include "conversation/ThreadListModel.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantList>

class AppModel;
class ChatSession;

// What the chat view sees of the conversation with the assistant: its rows,
// the person's messages still on their way, and sending. Lives as long as the
// model; the rows follow whichever session is wired and empty at sign-out.
class ConversationArea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ThreadListModel *messages READ messages CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QVariantList outgoing READ outgoing NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool waitingForReply READ waitingForReply NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    explicit ConversationArea(AppModel *model);

    ThreadListModel *messages() const { return m_messages; }
    bool loaded() const;
    QVariantList outgoing() const;
    bool sending() const;
    bool waitingForReply() const;
    QString problem() const { return m_problem; }

    // Sends a message; false (with `problem` set) when it cannot go as it stands.
    Q_INVOKABLE bool send(const QString &text);
    // Sends a failed message again, or drops it (by the id in `outgoing`).
    Q_INVOKABLE void retry(const QString &id);
    Q_INVOKABLE void discard(const QString &id);
    // The view on screen follows the conversation; it stops when the view goes.
    Q_INVOKABLE void follow();
    Q_INVOKABLE void stopFollowing();

Q_SIGNALS:
    void changed();
    void problemChanged();

private:
    void retarget();
    void refresh();
    void setProblem(const QString &problem);
    static QCoro::Task<> runSend(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString text);

    AppModel *const m_model;
    ThreadListModel *const m_messages;
    QPointer<ChatSession> m_chat;
    QList<QMetaObject::Connection> m_links;
    QString m_problem;
};
