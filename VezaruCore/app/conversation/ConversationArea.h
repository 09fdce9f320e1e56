#pragma once
#include "app/conversation/ReplyFileInfo.h"
#include "app/common/SessionBundle.h"
#include "base/CancelToken.h"
#include "base/FileChooser.h"
#include "base/UrlOpener.h"
#include "base/Way.h"
#include "conversation/AttachedFilesModel.h"
#include "conversation/AttachmentPrep.h"
#include "conversation/OutgoingListModel.h"
#include "conversation/ThreadAttachment.h"
#include "conversation/ThreadListModel.h"
#include "net/APIResult.h"
#include "voice/VoiceInput.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>

class ChatSession;
class SpeechEngine;

// What the chat view sees of the conversation with the assistant: its rows,
// the person's messages still on their way, the reply being written and the
// running turn, the files going with the next message, the files of replies,
// and sending. Lives as long as the model; each session hands it its bundle,
// from which it makes the session's chat and follows the thread, and takes it
// back at sign-out, when the rows empty and the chat goes. A reply's file is
// named by its row's key and its own (a ThreadFile's key): the area acts only
// on files its rows list, so a view cannot hand it a path or an address.
class ConversationArea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ThreadListModel *messages READ messages CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(OutgoingListModel *outgoing READ outgoing CONSTANT)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool waitingForReply READ waitingForReply NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    // ---- the screen's words
    Q_PROPERTY(QString assistantName READ assistantName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(QString onlyYou READ onlyYou CONSTANT)
    Q_PROPERTY(QString statusNote READ statusNote NOTIFY changed)
    Q_PROPERTY(QString lastRowKey READ lastRowKey NOTIFY changed)
    // ---- the reply being written and the running turn
    Q_PROPERTY(bool hasPartial READ hasPartial NOTIFY changed)
    Q_PROPERTY(QString partialText READ partialText NOTIFY changed)
    Q_PROPERTY(QString partialLabel READ partialLabel NOTIFY changed)
    Q_PROPERTY(bool turnRunning READ turnRunning NOTIFY changed)
    Q_PROPERTY(QString turnQueuedNote READ turnQueuedNote NOTIFY changed)
    Q_PROPERTY(bool stopping READ stopping NOTIFY changed)
    Q_PROPERTY(bool canAct READ canAct NOTIFY changed)
    // ---- the files going with the next message
    Q_PROPERTY(bool canAttach READ canAttach NOTIFY changed)
    Q_PROPERTY(AttachedFilesModel *attachments READ attachments CONSTANT)
    Q_PROPERTY(QString fileNote READ fileNote NOTIFY filesChanged)
    Q_PROPERTY(int preparing READ preparing NOTIFY filesChanged)
    // A line waits for the composer (a greeting's answer, a goal's question).
    Q_PROPERTY(bool hasPrefill READ hasPrefill NOTIFY prefillChanged)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY filesChanged)
    // ---- dictation and reply files
    Q_PROPERTY(VoiceInput *voice READ voice CONSTANT)
    Q_PROPERTY(QString voiceNote READ voiceNote NOTIFY voiceNoteChanged)
    Q_PROPERTY(QString micLabel READ micLabel NOTIFY voiceNoteChanged)
    Q_PROPERTY(QString micHint READ micHint NOTIFY voiceNoteChanged)

public:
    // What the area asks of the root, all of it given at construction and
    // asked only while a session is wired.
    struct Ways
    {
        // The assistant's name as the window shows it.
        Way<QString()> assistantName;
        // The follower reads only while a window shows; a copy that reads nothing
        // never follows; a failed read waits longer by the root's jitter.
        Way<bool()> windowShown;
        Way<bool()> offline;
        Way<double()> jitter;
        // The composer's focus request, which navigation sets; taken once.
        Way<bool()> takeFocusRequest;
        // The one file chooser, and the reply files kept on this computer.
        Way<void(const FileRequest &request, QObject *context, FileChooser::Done done)> chooseFile;
        Way<std::optional<QUrl>(const ThreadAttachment &file)> localReplyFile;
        Way<QCoro::Task<APIResult<QUrl>>(ThreadAttachment file)> downloadReplyFile;
    };

    ConversationArea(SpeechEngine *speech, Ways ways, QObject *parent = nullptr);
    ~ConversationArea() override;

    // A session starts: its chat is made and its conversation shown.
    void beginSession(SessionBundle session);
    // The session ends: its chat, its follower, the files picked for it and the rows go.
    void endSession();
    // The same without a signal, for the root's own end, when no view reads the area any more.
    void dropSession();
    // The session's chat; none while signed out.
    ChatSession *chat() const { return m_chat.get(); }
    // (Re)starts reading the conversation at its own pace while a window shows
    // and the lock is open; the view stops it when it goes.
    void followThread();
    void stopFollowingThread();
    bool followingThread() const { return m_follower.has_value(); }
    // The running follower's token, so a view can later stop only the one it started.
    std::optional<CancelToken> threadFollower() const { return m_follower; }
    // Follower reads under way right now (tests wait for none).
    int passesRunning() const { return m_passesRunning; }
    static constexpr double followEvery = 3.0;

    static constexpr qsizetype keptRows = 150;
    static const QString stalledText;
    static const QString listeningText;
    static const QString notReadText;
    static const QString notSavedText;
    // Words the assistant's page shares with this screen; each is written once.
    static const QString onlyYouText;
    static const QString messageWord;
    static const QString sendWord;

    ThreadListModel *messages() const { return m_messages; }
    bool loaded() const;
    OutgoingListModel *outgoing() const { return m_outgoing; }
    bool sending() const;
    bool waitingForReply() const;
    QString problem() const { return m_problem; }

    QString assistantName() const;
    QString title() const { return QStringLiteral("Talk to ") + assistantName(); }
    QString placeholder() const { return messageWord + u' ' + assistantName(); }
    // The composer's placeholder: "Talk to" the name on the assistant's page,
    // else "Message" the name, or "Message" alone at the largest text sizes.
    Q_INVOKABLE QString placeholderFor(bool assistantsPage, bool accessibilitySize) const;
    QString onlyYou() const { return onlyYouText; }
    QString statusNote() const { return statusNoteFor(m_messages->count()); }
    // The note for a list that shows `shownRows` of the kept rows (the
    // assistant's page shows fewer until the earlier ones are opened).
    Q_INVOKABLE QString statusNoteFor(int shownRows) const;
    QString lastRowKey() const;

    bool hasPartial() const;
    QString partialText() const;
    QString partialLabel() const;
    bool turnRunning() const;
    QString turnQueuedNote() const;
    bool stopping() const;
    bool canAct() const;

    bool canAttach() const;
    AttachedFilesModel *attachments() const { return m_attached; }
    const QList<OutgoingAttachment> &files() const { return m_files; }
    QString fileNote() const { return m_fileNote; }
    int preparing() const { return m_preparing; }
    QString sendLabel() const;
    VoiceInput *voice() const { return m_voice; }
    // Above the bar: why dictation failed, else the listening line while it listens.
    QString voiceNote() const;
    QString micLabel() const;
    QString micHint() const;

    // Sends a message; false (with `problem` set) when it cannot go as it stands.
    Q_INVOKABLE bool send(const QString &text);
    // The composer's send: the draft and the attached files. True when the
    // composer is to empty; false leaves everything in it (`problem` says why
    // when there is a reason to tell).
    Q_INVOKABLE bool canSend(const QString &draft) const;
    Q_INVOKABLE bool sendMessage(const QString &draft);
    // The composer's words changed: a refusal of its words goes once they no longer earn it.
    Q_INVOKABLE void draftEdited(const QString &draft);
    // Sends a failed message again, or drops it (by its `messageId` in `outgoing`).
    Q_INVOKABLE void retry(const QString &id);
    Q_INVOKABLE void discard(const QString &id);
    // Stops the running turn by sending the stop word, once per turn.
    Q_INVOKABLE void stopTurn();
    // Sends a picked reply choice as the person's answer.
    Q_INVOKABLE void sendChoice(const QString &choice);
    // The view on screen follows the conversation; it stops when the view goes.
    Q_INVOKABLE void follow();
    Q_INVOKABLE void stopFollowing();

    // ---- rows
    // The row's time: "3:07 PM" today, "Fri, Mar 6, 3:07 PM" another day; empty when unreadable.
    Q_INVOKABLE QString rowTime(const QString &ts) const;
    // The assistant's words of a row: choices marker split off, times and dashes made friendly.
    Q_INVOKABLE QString replyText(const QString &text) const;
    // The answers offered under a reply: its marker's, else the row's own list.
    Q_INVOKABLE QStringList replyChoices(const QString &text, const QStringList &rowChoices) const;
    // Pictures of the files of a message sent from here, by position: data
    // addresses, empty where there is none.
    Q_INVOKABLE QStringList sentThumbnails(const QString &cid) const;
    // The composer's waiting line; kept signed out too, taken only in a session.
    const std::optional<QString> &prefill() const { return m_prefill; }
    void setPrefill(const std::optional<QString> &text);
    bool hasPrefill() const { return m_prefill.has_value(); }
    // A waiting prefill for the composer, taken (none afterwards); empty when none.
    Q_INVOKABLE QString takePrefill();
    // Whether the composer is to take the focus as it comes on screen (asked once).
    Q_INVOKABLE bool takeFocusRequest();
    // The typing row: "Thinking...", "Typing...", the stalled sentence, or empty when not waiting.
    Q_INVOKABLE QString typingText() const;
    Q_INVOKABLE bool typingStalled() const;

    // ---- files going with the next message
    // The file chooser for photos, or for photos, PDFs and text; what the
    // person picks is added, a chooser that cannot be shown says so.
    Q_INVOKABLE void pickPhotos();
    Q_INVOKABLE void pickFiles();
    // Picked or dropped files, prepared one by one away from the main thread.
    Q_INVOKABLE void addFiles(const QList<QUrl> &urls);
    // A drop: only while files are accepted here, and only its local files. False when refused.
    Q_INVOKABLE bool acceptDrop(const QList<QUrl> &urls);
    Q_INVOKABLE void removeFile(const QString &id);
    // The file picker failed.
    Q_INVOKABLE void pickFailed();

    // ---- dictation: the microphone starts or stops it, given what the
    // composer holds. The heard words come after that text (`dictated`), so
    // nothing typed before is lost. Sending and leaving stop it.
    Q_INVOKABLE void toggleDictation(const QString &draft = QString());
    // The draft: the typed text, one space, then the words heard so far.
    static QString withDictation(const QString &typed, const QString &heard);

    // ---- files of replies, each named by its row's key and its own key
    // What the card of that file shows; an empty card for a file no row lists.
    // A ReplyFileCardState keeps one card's current.
    ReplyFileInfo replyFile(const QString &rowKey, const QString &fileKey) const;
    // Fetches the file when it is not here yet, then opens it when its kind
    // may be opened, else shows it in its folder.
    Q_INVOKABLE void openReplyFile(const QString &rowKey, const QString &fileKey);
    Q_INVOKABLE void fetchReplyFile(const QString &rowKey, const QString &fileKey);
    Q_INVOKABLE void showReplyFileInFolder(const QString &rowKey, const QString &fileKey);
    Q_INVOKABLE void copyReplyFile(const QString &rowKey, const QString &fileKey);
    // Offers the local copy in the save chooser, starting in the person's
    // Downloads; the note tells when it could not be read or written.
    Q_INVOKABLE void saveReplyFileCopy(const QString &rowKey, const QString &fileKey);
    // Writes the local copy to `target` whole or not at all. False with the note set on failure.
    bool saveReplyFile(const QString &rowKey, const QString &fileKey, const QUrl &target);
    // Whether a local copy of the file would be handed to the desktop to open.
    static bool opensInApp(const ThreadAttachment &file);
    // The name a saved copy is offered under: one clean name, no folders.
    static QString saveName(const ThreadAttachment &file);

    // Tests replace the opener of files and folders so that no program starts.
    void setFileOpener(UrlOpener opener) { m_fileOpener = std::move(opener); }

Q_SIGNALS:
    void changed();
    void problemChanged();
    void filesChanged();
    void voiceNoteChanged();
    // A reply file was fetched, or its note changed.
    void replyFilesChanged();
    void prefillChanged();
    // The composer's new draft while dictation runs.
    void dictated(const QString &draft);

private:
    struct ReplyFileState
    {
        bool busy = false;
        QString note;
    };
    // One read of the follower: whether it worked, and the wait before the next.
    struct FollowPass
    {
        bool ok = true;
        double wait = 0;
    };

    void retarget();
    ThreadStore *threadStore() const { return m_session ? m_session->thread : nullptr; }
    ClientClock clock() const;
    bool locked() const { return m_session && m_session->locked(); }
    void refresh();
    void setProblem(const QString &problem);
    void setFileNote(const QString &note);
    void prepareNext(QList<QString> paths);
    void acceptPrepared(const AttachmentPrep::Prepared &result);
    void setReplyState(const QString &id, const ReplyFileState &state);
    void setReplyNote(const QString &id, const QString &note);
    void pick(const FileRequest &request);
    std::optional<QUrl> localCopy(const ThreadAttachment &file) const;
    void showInFolder(const ThreadAttachment &file);
    bool saveCopy(const ThreadAttachment &file, const QUrl &target);
    void setFiles(QList<OutgoingAttachment> files);
    void showOutgoing();
    static QCoro::Task<> runSend(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString text);
    static QCoro::Task<> runMessage(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString text,
                                    QList<OutgoingAttachment> files);
    static QCoro::Task<> runStop(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString started);
    static QCoro::Task<> runChoice(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString choice);
    static QCoro::Task<> runFetch(QPointer<ConversationArea> self, ThreadAttachment file, bool open);
    static QCoro::Task<> runFollower(QPointer<ConversationArea> self, Clock *clock, CancelToken cancel);
    static QCoro::Task<FollowPass> followPass(QPointer<ConversationArea> self);

    const Ways m_ways;
    std::optional<SessionBundle> m_session;
    ThreadListModel *const m_messages;
    OutgoingListModel *const m_outgoing;
    AttachedFilesModel *const m_attached;
    VoiceInput *const m_voice;
    std::unique_ptr<ChatSession> m_chat;
    std::optional<CancelToken> m_follower;
    int m_passesRunning = 0;
    QList<QMetaObject::Connection> m_links;
    QString m_problem;
    std::optional<QString> m_stoppedTurn;
    QList<OutgoingAttachment> m_files;
    QString m_fileNote;
    QString m_dictationBase;
    int m_preparing = 0;
    QHash<QString, ReplyFileState> m_replyFiles;
    UrlOpener m_fileOpener;
    std::optional<QString> m_prefill;
};
