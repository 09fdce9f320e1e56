#pragma once
#include "base/CancelToken.h"
#include "voice/VoiceInput.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <optional>

class ChatSession;
class HomeArea;
struct SessionBundle;

// The talk bar at the foot of the home page: opens the conversation, dictates
// a message and sends it, then says when the reply is in. What it starts it
// also stops: only the conversation follower it started itself.
class HomeTalk : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY namesChanged)
    Q_PROPERTY(QString talkLabel READ talkLabel NOTIFY namesChanged)
    Q_PROPERTY(QString microphoneLabel READ microphoneLabel NOTIFY stateChanged)
    Q_PROPERTY(QString repliedText READ repliedText NOTIFY namesChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY stateChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)
    Q_PROPERTY(bool replied READ replied NOTIFY stateChanged)
    Q_PROPERTY(VoiceInput *voice READ voice CONSTANT)

public:
    // Made by the home area, whose session it talks into.
    HomeTalk(HomeArea *home, SpeechEngine *speech);

    static inline const QString fallbackName = QStringLiteral("your Zurur iv Adoze");

    // The payload owner's name (even empty), else the session's, else the fallback.
    QString name() const;
    QString talkLabel() const { return QStringLiteral("Talk to ") + name(); }
    QString microphoneLabel() const;
    QString repliedText() const { return name() + QStringLiteral(" replied."); }
    bool recording() const;
    bool waiting() const { return m_waiting; }
    bool replied() const { return m_replied; }
    QString heard() const { return m_heard; }

    // The bar's own dictation.
    VoiceInput *voice() const { return m_voice; }

    // The bar itself: the conversation with its composer focused.
    Q_INVOKABLE void openTalk();
    // First tap dictates, the second stops and sends.
    Q_INVOKABLE void microphone();
    // The bubble's "Open" and its close button.
    Q_INVOKABLE void openReply();
    Q_INVOKABLE void closeReply();
    // The bar left the screen.
    Q_INVOKABLE void close();
    // The home area's session began or ended: the conversation and the names follow.
    void sessionMoved();

Q_SIGNALS:
    void namesChanged();
    void stateChanged();

private:
    const SessionBundle *session() const;
    void stopAndSend();
    void watchChat();
    void waitingSinceChanged();
    void recordingChanged();
    void voiceFailed();
    void stopOwnFollower();
    void handOver(const QString &text);
    void setWaiting(bool waiting);
    void setReplied(bool replied);
    static QCoro::Task<> runSend(QPointer<ChatSession> chat, QString text);

    HomeArea *const m_home;
    VoiceInput *const m_voice;
    QPointer<ChatSession> m_chat;
    QMetaObject::Connection m_chatLink;
    std::optional<QDateTime> m_lastWaitingSince;
    std::optional<CancelToken> m_follower;
    QString m_heard;
    bool m_waiting = false;
    bool m_replied = false;
    bool m_stopping = false;
};
