#pragma once
#include "conversation/ChatPoster.h"
#include "conversation/OutgoingAttachment.h"
#include "conversation/ThreadRow.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class Clock;

// One message sent from this client that the thread has not confirmed yet.
struct ChatOutgoing
{
    QUuid id; // new for every send, a retry included
    QString text; // as sent: trimmed
    QDateTime sentAt;
    std::optional<QString> failure; // the sentence of a failed post
    bool delivered = false; // the service took the post
    QList<OutgoingAttachment> attachments;
    QString cid; // empty for a message without files
    std::optional<double> progress; // upload 0..1 of a message with files

    bool operator==(const ChatOutgoing &) const = default;
};

// The client side of one conversation with the assistant: shows a message at
// once, posts it, keeps it until the polled thread shows it, and follows the
// wait for the answer so the screen can show a typing phase. Main thread only.
class ChatSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime waitingSince READ waitingSinceForView NOTIFY waitingSinceChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)
public:
    using Outgoing = ChatOutgoing;
    using IsReply = std::function<bool(const ThreadRow &)>;

    enum class Phase { Idle, Thinking, Typing, Stalled };
    Q_ENUM(Phase)

    static constexpr double thinkingFor = 2.0;
    static constexpr double stalledAfter = 960.0;
    static constexpr int maxLength = 4000;
    static constexpr double lookBack = 120.0;

    // The wait for the answer to the last successful post.
    struct Wait
    {
        QList<ThreadRow> seen; // rows observed when the send started
        bool known = false; // whether any thread had been observed then
        QString text;
        QDateTime sentAt;
        QStringList earlier; // texts of the waits this one replaced
        QString cid;
    };

    // `client` is the signed-in client id; `isReply` picks the rows that answer
    // (none: any row not from the person).
    ChatSession(std::shared_ptr<ChatPoster> poster, QString client, Clock *clock, IsReply isReply = {},
                QObject *parent = nullptr);
    ~ChatSession() override;

    // Why a text cannot be sent as it stands (too long); none when it can.
    // The composer keeps the text when it gets a sentence.
    static std::optional<QString> refusal(const QString &text);
    static const QString tooLongMessage;

    // Each returns once the post ended and never throws. A sentence means
    // nothing was sent (see refusal); failures of the post land in the entry.
    QCoro::Task<std::optional<QString>> send(QString text);
    QCoro::Task<std::optional<QString>> send(QString text, QList<OutgoingAttachment> attachments);
    QCoro::Task<void> retry(QUuid id);
    QCoro::Task<void> retry(const Outgoing &message) { return retry(message.id); }
    void discard(const QUuid &id);

    // Rows of a newly loaded thread, oldest first.
    void observe(const QList<ThreadRow> &rows);

    Phase phase(const QDateTime &at) const;
    Q_INVOKABLE Phase phaseNow() const;
    QList<std::optional<QByteArray>> sentThumbnails(const QString &cid) const;

    const QList<Outgoing> &outgoing() const { return m_outgoing; }
    std::optional<QDateTime> waitingSince() const { return m_waitingSince; }
    bool isSending() const { return m_inFlight > 0; }
    const std::optional<Wait> &wait() const { return m_wait; }

    QDateTime waitingSinceForView() const { return m_waitingSince.value_or(QDateTime()); }

Q_SIGNALS:
    void outgoingChanged();
    void waitingSinceChanged();
    void isSendingChanged();
    void sentThumbnailsChanged();

private:
    static QCoro::Task<std::optional<QString>> post(QPointer<ChatSession> self, std::shared_ptr<ChatPoster> poster,
                                                    QString text, QList<OutgoingAttachment> attachments,
                                                    QString retryingCid);
    void setProgress(double fraction, const QUuid &id);
    void settle(const QList<ThreadRow> &rows);
    bool matchReply(const QList<ThreadRow> &rows) const;
    void setOutgoing(QList<Outgoing> list);
    // Changes the entry with that id, if any; observers hear of a real change only.
    void updateOutgoing(const QUuid &id, const std::function<void(Outgoing &)> &change);
    void setWaitingSince(std::optional<QDateTime> at);
    void changeInFlight(int by);

    std::shared_ptr<ChatPoster> m_poster;
    QString m_client;
    Clock *m_clock;
    IsReply m_isReply;
    QList<Outgoing> m_outgoing;
    std::optional<QDateTime> m_waitingSince;
    int m_inFlight = 0; // overlapping posts; sending while any is in flight
    std::optional<Wait> m_wait;
    QList<ThreadRow> m_lastRows;
    bool m_observedOnce = false;
    QHash<QString, QList<std::optional<QByteArray>>> m_sentThumbnails;
};
