/*
 * Turns the session's thread store and chat into what the conversation page shows, and the page's
 * taps into sends, stops and file work. Store changes reach the message list through refresh(),
 * chat changes reach the outgoing list through showOutgoing(), and both raise changed() so that
 * derived texts are read again. Sends and downloads run as coroutines that check guarded pointers
 * when they resume, because the area or its session may have gone meanwhile. Picked files are
 * prepared on worker threads and wait in m_files for the next message. retarget() has to run when
 * the store or chat is replaced, since it makes the connections.
 */
#include "app/conversation/ConversationArea.h"

#include "base/ClockTime.h"
#include "base/FriendlyText.h"
#include "base/ISODates.h"
#include "base/SafeFiles.h"
#include "base/Spawn.h"
#include "conversation/ChatSession.h"
#include "conversation/ReplyChoices.h"
#include "conversation/ReplyFileCache.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QSet>
#include <QThreadPool>
#include <QUuid>

const QString ConversationArea::stalledText = QStringLiteral("Still working on it. This one is taking longer.");
const QString ConversationArea::listeningText = QStringLiteral("Listening. Tap the red button when you are done.");
const QString ConversationArea::notReadText = QStringLiteral("That file could not be read on this device.");
const QString ConversationArea::notSavedText = QStringLiteral("That did not save. Try again.");
const QString ConversationArea::onlyYouText = QStringLiteral("Only you see this.");
const QString ConversationArea::messageWord = QStringLiteral("Message");
const QString ConversationArea::sendWord = QStringLiteral("Send");

namespace {
const FileKind photoKind{QStringLiteral("Photos"),
                         {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                          QStringLiteral("*.gif"), QStringLiteral("*.webp"), QStringLiteral("*.heic")}};
// Uses photoKind's patterns, so it must stay below photoKind: objects in one source file are
// initialised in the order they are written.
const FileKind documentKind{QStringLiteral("Photos, PDFs and text"),
                            photoKind.patterns
                                + QStringList{QStringLiteral("*.pdf"), QStringLiteral("*.txt"), QStringLiteral("*.csv"),
                                              QStringLiteral("*.md")}};
const FileKind anyKind{QStringLiteral("All files"), {QStringLiteral("*")}};
} // namespace

// The three lists and the voice input are children of the area and are destroyed with it.
// m_fileOpener starts as the desktop's own opener and serves both for files and for the folders
// that hold them.
ConversationArea::ConversationArea(SpeechEngine *speech, Ways ways, QObject *parent)
    : QObject(parent), m_ways(std::move(ways)), m_messages(new ThreadListModel(this)), m_outgoing(new OutgoingListModel(this)),
      m_attached(new AttachedFilesModel(this)), m_voice(new VoiceInput(speech, this)),
      m_fileOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    connect(m_voice, &VoiceInput::stateChanged, this, &ConversationArea::voiceNoteChanged);
    connect(m_voice, &VoiceInput::errorChanged, this, &ConversationArea::voiceNoteChanged);
    // Each hearing is joined to the draft saved when dictation began, not to the last result, so a
    // second hearing replaces the first. With "Call" saved, hearing "the" and then "the bank"
    // gives "Call the" and then "Call the bank".
    connect(m_voice, &VoiceInput::heard, this,
            [this](const QString &heard) { Q_EMIT dictated(withDictation(m_dictationBase, heard)); });
    retarget();
}

// Moves the area to the current store and chat, either of which may be missing. The old
// connections go first, or a repeated call would run the slots twice and keep listening to a store
// no longer used. The lists are filled directly at the end, because what the new sources already
// hold will not be signalled again.
void ConversationArea::retarget()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    setProblem({});
    if (ThreadStore *thread = threadStore()) {
        m_links << connect(thread, &ResourceStoreBase::valueChanged, this, &ConversationArea::refresh);
        // A state change alone leaves the rows as they are; only the texts derived from it, such
        // as the status note, need reading again.
        m_links << connect(thread, &ResourceStoreBase::stateChanged, this, &ConversationArea::changed);
    }
    if (m_chat) {
        // Connected before changed() is, and Qt runs slots in connection order, so the outgoing
        // list is already up to date when the page hears of the change.
        m_links << connect(m_chat.get(), &ChatSession::outgoingChanged, this, &ConversationArea::showOutgoing);
        for (auto changed :
             {&ChatSession::outgoingChanged, &ChatSession::isSendingChanged, &ChatSession::waitingSinceChanged})
            m_links << connect(m_chat.get(), changed, this, &ConversationArea::changed);
    }
    showOutgoing();
    refresh();
}

void ConversationArea::showOutgoing()
{
    // Without a chat an empty list is applied, so that rows of an earlier chat do not linger.
    m_outgoing->apply(m_chat ? m_chat->outgoing() : QList<ChatOutgoing>());
}

void ConversationArea::refresh()
{
    const ThreadStore *thread = threadStore();
    if (thread && thread->value())
        m_messages->update(thread->value()->items, m_session->client, keptRows);
    else
        m_messages->clear();
    // Raised on both paths, because the texts drawn from the thread also change when its value
    // goes away.
    Q_EMIT changed();
}

bool ConversationArea::loaded() const
{
    const ThreadStore *thread = threadStore();
    // A value is enough, whatever the store's state says: a thread whose last refresh failed still
    // counts as loaded while it keeps its value.
    return thread && thread->value();
}

bool ConversationArea::sending() const
{
    return m_chat && m_chat->isSending();
}

bool ConversationArea::waitingForReply() const
{
    return m_chat && m_chat->waitingSince().has_value();
}

QString ConversationArea::assistantName() const
{
    const QString name = m_session ? m_ways.assistantName() : QString();
    return name.isEmpty() ? QStringLiteral("your Zurur iv Adoze") : name;
}

QString ConversationArea::placeholderFor(bool assistantsPage, bool accessibilitySize) const
{
    // The assistant's own page shows its title even at accessibility sizes; elsewhere the large
    // sizes get the single word in place of the longer placeholder.
    if (assistantsPage)
        return title();
    return accessibilitySize ? messageWord : placeholder();
}

QString ConversationArea::statusNoteFor(int shownRows) const
{
    const ThreadStore *thread = threadStore();
    if (!thread)
        return {};
    const DataState state = thread->state();
    switch (state.kind) {
    case DataState::Kind::Failed:
        return QStringLiteral("Could not load the conversation. ") + state.message;
    case DataState::Kind::Stale:
        // The time is put into the person's zone through clock(), which may differ from the zone
        // this computer is set to.
        return QStringLiteral("Could not refresh. Showing messages as of ")
            + ClockTime::shortTime(clock().local(state.asOf).time(), QLocale()) + u'.';
    case DataState::Kind::Loading:
        return QStringLiteral("Loading your conversation...");
    case DataState::Kind::Absent:
    case DataState::Kind::Empty:
        return QStringLiteral("This is the start of your conversation.");
    case DataState::Kind::Ready:
        // There are two reasons to say that older messages are left out: the thread marks itself
        // truncated, or the page already shows as many rows as are kept. At exactly keptRows rows
        // the note appears even if the thread is not truncated.
        if ((thread->value() && thread->value()->truncated) || shownRows >= keptRows)
            return QStringLiteral("Showing your most recent messages.");
        return {};
    }
    return {};
}

QString ConversationArea::lastRowKey() const
{
    const int count = m_messages->count();
    return count > 0 ? m_messages->get(count - 1).value(QStringLiteral("rowKey")).toString() : QString();
}

// ---- the reply being written and the running turn

bool ConversationArea::hasPartial() const
{
    // Tests every link from the store to the partial reply, so partialText() and partialLabel()
    // may dereference them once this is true.
    const ThreadStore *thread = threadStore();
    return thread && thread->value() && thread->value()->partial;
}

QString ConversationArea::partialText() const
{
    return hasPartial() ? FriendlyText::dashes(threadStore()->value()->partial->text) : QString();
}

QString ConversationArea::partialLabel() const
{
    if (!hasPartial())
        return {};
    return threadStore()->value()->partial->tool ? QStringLiteral("Still writing, checking something first")
                                                          : QStringLiteral("Still writing");
}

bool ConversationArea::turnRunning() const
{
    const ThreadStore *thread = threadStore();
    return thread && thread->value() && thread->value()->turn;
}

QString ConversationArea::turnQueuedNote() const
{
    // Empty both when no turn is running and when the running turn has no note.
    return turnRunning() ? threadStore()->value()->turn->queuedNote().value_or(QString()) : QString();
}

bool ConversationArea::stopping() const
{
    // Compares the turn's start instead of keeping a flag, so a stop asked of one turn does not
    // carry over. After stopping the turn started at A, a turn started at B no longer matches and
    // can be stopped in its own right.
    return turnRunning() && m_stoppedTurn == threadStore()->value()->turn->started;
}

bool ConversationArea::canAct() const
{
    return m_session && !m_session->locked();
}

// ---- sending

bool ConversationArea::send(const QString &text)
{
    // The refusals are settled before anything starts. True means only that the send was begun; a
    // problem found later is reported by runSend() through setProblem().
    if (locked()) {
        setProblem(SessionBundle::lockedText);
        return false;
    }
    if (!m_chat)
        return false;
    if (const auto refused = ChatSession::refusal(text)) {
        setProblem(*refused);
        return false;
    }
    setProblem({});
    spawn(runSend(this, m_chat.get(), text));
    return true;
}

// The text is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle across the wait. The guarded pointers turn null if the area or the chat
// is destroyed meanwhile.
QCoro::Task<> ConversationArea::runSend(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString text)
{
    const std::optional<QString> said = co_await chat->send(std::move(text));
    // Only the session the message went to may report on it.
    if (self && said && self->m_chat.get() == chat)
        self->setProblem(*said);
}

bool ConversationArea::canSend(const QString &draft) const
{
    // While a picked file is still being prepared nothing may go, or the message would leave
    // without it. After that, either words or a file will do: a blank draft with one photo can be
    // sent, a draft of spaces alone cannot.
    if (m_preparing > 0)
        return false;
    return !draft.trimmed().isEmpty() || !m_files.isEmpty();
}

bool ConversationArea::sendMessage(const QString &draft)
{
    if (!canAct()) {
        // canAct() is also false without a session, and only the lock has something to tell the
        // person.
        if (locked())
            setProblem(SessionBundle::lockedText);
        return false;
    }
    if (!canSend(draft) || !m_chat)
        return false;
    // A text over the limit stays in the composer with the reason; nothing is cut.
    if (const auto refused = ChatSession::refusal(draft)) {
        setProblem(*refused);
        return false;
    }
    setProblem({});
    // The copy must be taken before setFiles() empties m_files, or the message would go without
    // its attachments.
    QList<OutgoingAttachment> files = m_files;
    // Cleared before setFiles(), whose filesChanged() then covers the note and the list together.
    m_fileNote.clear();
    setFiles({});
    // The words sent never come back into the emptied composer.
    m_voice->stop();
    spawn(runMessage(this, m_chat.get(), draft, std::move(files)));
    return true;
}

void ConversationArea::draftEdited(const QString &draft)
{
    // Editing takes back only the length refusal, and only once the draft fits again. Other
    // problems stay, because typing does nothing to solve them.
    if (m_problem == ChatSession::tooLongMessage && !ChatSession::refusal(draft))
        setProblem({});
}

// Like runSend(), but it carries the files and reads the thread again afterwards.
QCoro::Task<> ConversationArea::runMessage(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString text,
                                           QList<OutgoingAttachment> files)
{
    const std::optional<QString> said = co_await chat->send(std::move(text), std::move(files));
    if (!self)
        co_return;
    if (said && self->m_chat.get() == chat)
        self->setProblem(*said);
    // The thread is read whether or not the send reported a problem. The store is looked up only
    // now, since the session may have changed during the wait.
    if (ThreadStore *thread = self->threadStore())
        co_await thread->refresh(true, false);
}

void ConversationArea::retry(const QString &id)
{
    if (m_chat)
        m_chat->retry(QUuid::fromString(id));
}

void ConversationArea::discard(const QString &id)
{
    if (m_chat)
        m_chat->discard(QUuid::fromString(id));
}

void ConversationArea::stopTurn()
{
    // stopping() turns away a second tap while the first stop is still on its way.
    if (!canAct() || !turnRunning() || stopping() || !m_chat)
        return;
    // Kept as a copy, because a refresh may replace the thread's value, and the turn with it,
    // while the stop is going out.
    const QString started = threadStore()->value()->turn->started;
    m_stoppedTurn = started;
    Q_EMIT changed();
    spawn(runStop(this, m_chat.get(), started));
}

// A stop travels as an ordinary message holding ThreadTurn::stopWord. It can fail in two ways:
// send() returns a text, or a new outgoing row carries a failure. Either one takes back the mark
// that stopTurn() set.
QCoro::Task<> ConversationArea::runStop(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString started)
{
    // The ids present beforehand tell the stop's own row from older ones. If rows A and B had
    // already failed and C appears during the send, only C's failure counts.
    QSet<QUuid> before;
    for (const ChatOutgoing &entry : chat->outgoing())
        before.insert(entry.id);
    const std::optional<QString> said = co_await chat->send(ThreadTurn::stopWord);
    if (!self)
        co_return;
    // A stop that did not go out leaves the turn stoppable again; its row says why.
    bool failed = said.has_value();
    if (chat) {
        for (const ChatOutgoing &entry : chat->outgoing())
            failed = failed || (!before.contains(entry.id) && entry.failure.has_value());
    }
    // Takes back its own mark only: if a later turn is being stopped by now, that newer mark
    // stays.
    if (failed && self->m_stoppedTurn == started) {
        self->m_stoppedTurn.reset();
        Q_EMIT self->changed();
    }
    // A read already running may have left before the stop landed; read after it.
    if (ThreadStore *thread = self->threadStore())
        co_await thread->refresh(true, false);
}

void ConversationArea::sendChoice(const QString &choice)
{
    // A missing chat is allowed here: runChoice() then sends nothing and just reads the thread
    // again.
    spawn(runChoice(this, m_chat.get(), choice));
}

QCoro::Task<> ConversationArea::runChoice(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString choice)
{
    if (chat)
        co_await chat->send(choice);
    if (!self)
        co_return;
    if (ThreadStore *thread = self->threadStore())
        co_await thread->refresh(true, false);
}

void ConversationArea::follow()
{
    followThread();
}

void ConversationArea::stopFollowing()
{
    // Dictation ends as well, so the microphone does not go on listening once the conversation is
    // no longer followed.
    m_voice->stop();
    stopFollowingThread();
}

void ConversationArea::setProblem(const QString &problem)
{
    // An unchanged text raises no signal, so clearing an already empty problem, as a send does,
    // causes no update.
    if (problem == m_problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}

// ---- rows

QString ConversationArea::rowTime(const QString &ts) const
{
    const std::optional<QDateTime> instant = ISODates::parse(ts);
    // A timestamp that cannot be parsed shows no time at all.
    if (!instant)
        return {};
    return clock().timeOrDayText(*instant);
}

QString ConversationArea::replyText(const QString &text) const
{
    // The choices marked in the text are split off first, since replyChoices() offers them
    // separately. Times are then written for the person's clock, and the dash rule runs last, over
    // the finished text.
    return FriendlyText::dashes(FriendlyText::times(ReplyChoices::split(text).text, clock()));
}

QStringList ConversationArea::replyChoices(const QString &text, const QStringList &rowChoices) const
{
    const QStringList marked = ReplyChoices::split(text).choices;
    // Choices marked in the text win outright; the row's own are a fallback, and the two are not
    // merged.
    return marked.isEmpty() ? rowChoices : marked;
}

QStringList ConversationArea::sentThumbnails(const QString &cid) const
{
    QStringList list;
    if (!m_chat)
        return list;
    // A missing thumbnail still adds an empty string, so positions keep matching the files sent.
    // If the second of three is missing, the list has three entries with an empty one in the
    // middle.
    for (const std::optional<QByteArray> &thumbnail : m_chat->sentThumbnails(cid))
        list << (thumbnail ? QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(thumbnail->toBase64())
                           : QString());
    return list;
}

void ConversationArea::setPrefill(const std::optional<QString> &text)
{
    // No prefill and an empty prefill are different values here, so going from one to the other
    // does signal.
    if (m_prefill == text)
        return;
    m_prefill = text;
    Q_EMIT prefillChanged();
}

QString ConversationArea::takePrefill()
{
    if (!m_session || !m_prefill)
        return {};
    // Copied before setPrefill() resets the stored text. The prefill is given out once: a handler
    // of prefillChanged() that asks again gets an empty string.
    const QString text = *m_prefill;
    setPrefill(std::nullopt);
    return text;
}

bool ConversationArea::takeFocusRequest()
{
    return m_session && m_ways.takeFocusRequest();
}

QString ConversationArea::typingText() const
{
    if (!m_chat)
        return {};
    // The phase is worked out for the moment of asking and no timer is started here, so the page
    // has to ask again to see Thinking turn into Typing or Stalled.
    switch (m_chat->phase(m_session->time->now())) {
    case ChatSession::Phase::Idle:
        return {};
    case ChatSession::Phase::Thinking:
        return QStringLiteral("Thinking...");
    case ChatSession::Phase::Typing:
        return QStringLiteral("Typing...");
    case ChatSession::Phase::Stalled:
        return stalledText;
    }
    return {};
}

bool ConversationArea::typingStalled() const
{
    return m_chat && m_chat->phase(m_session->time->now()) == ChatSession::Phase::Stalled;
}

// ---- files going with the next message

bool ConversationArea::canAttach() const
{
    const ThreadStore *thread = threadStore();
    // Attaching is allowed only when the thread itself says so, which means not before it has
    // loaded.
    return thread && thread->value() && thread->value()->attach;
}

// Every change of the picked files goes through here, so that the list the
// composer shows changes with them.
void ConversationArea::setFiles(QList<OutgoingAttachment> files)
{
    m_files = std::move(files);
    m_attached->apply(m_files);
    Q_EMIT filesChanged();
}

QString ConversationArea::sendLabel() const
{
    // One picked file reads "Send with 1 file" and three read "Send with 3 files"; with none it is
    // the bare word.
    if (m_files.isEmpty())
        return sendWord;
    return sendWord
        + QStringLiteral(" with %1 %2")
              .arg(m_files.size())
              .arg(m_files.size() == 1 ? QStringLiteral("file") : QStringLiteral("files"));
}

void ConversationArea::pickPhotos()
{
    pick(FileRequest::open(QStringLiteral("Attach photos"), {photoKind}));
}

void ConversationArea::pickFiles()
{
    // The second kind lets a file outside the listed patterns be chosen; whether it can be sent is
    // settled when it is prepared.
    pick(FileRequest::open(QStringLiteral("Attach files"), {documentKind, anyKind}));
}

void ConversationArea::pick(const FileRequest &request)
{
    if (!m_session)
        return;
    m_ways.chooseFile(request, this, [this](const FileChoice &choice) {
        if (choice.failed)
            pickFailed();
        else
            addFiles(choice.urls);
    });
}

void ConversationArea::addFiles(const QList<QUrl> &urls)
{
    QList<QString> paths;
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    // An empty choice leaves the present note and files as they were.
    if (urls.isEmpty())
        return;
    // A chosen file that is not on this computer cannot be read.
    m_fileNote = paths.size() < urls.size() ? attachmentErrorMessage(AttachmentError::Unreadable) : QString();
    // The whole batch is counted at once, so canSend() refuses until the last file is done. Of
    // three chosen files with one not local, the note is set and the count rises by 2.
    m_preparing += int(paths.size());
    Q_EMIT filesChanged();
    prepareNext(std::move(paths));
}

bool ConversationArea::acceptDrop(const QList<QUrl> &urls)
{
    if (!canAttach())
        return false;
    // Only the local files of a mixed drop are taken, and the rest are passed over without a note.
    // The return value says whether the drop was accepted.
    QList<QUrl> local;
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            local << url;
    }
    if (local.isEmpty())
        return false;
    addFiles(local);
    return true;
}

// One file at a time per batch, read and converted on a worker thread; the
// result comes back to the main thread, which alone touches the area.
void ConversationArea::prepareNext(QList<QString> paths)
{
    if (paths.isEmpty())
        return;
    const QString path = paths.takeFirst();
    QPointer<ConversationArea> self(this);
    QThreadPool::globalInstance()->start([self, path, rest = std::move(paths)]() mutable {
        AttachmentPrep::Prepared result = AttachmentPrep::prepareFile(path);
        // Posted to the application object and not to the area, which may be destroyed while the
        // worker runs. self is tested on the main thread, where the area cannot vanish between the
        // test and its use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result = std::move(result), rest = std::move(rest)]() mutable {
                if (!self)
                    return;
                // Counted down before acceptPrepared() signals, so a page that asks canSend() on
                // filesChanged() gets the new answer.
                self->m_preparing -= 1;
                self->acceptPrepared(result);
                // The batch goes on after a file that failed, so one bad file does not hold back
                // the others.
                self->prepareNext(std::move(rest));
            },
            Qt::QueuedConnection);
    });
}

void ConversationArea::acceptPrepared(const AttachmentPrep::Prepared &result)
{
    if (const auto *error = std::get_if<AttachmentError>(&result)) {
        m_fileNote = attachmentErrorMessage(*error);
    } else {
        const auto &file = std::get<OutgoingAttachment>(result);
        // The new file is tried in a copy, because the rules are checked over the whole set. If
        // the set breaks one, only the newcomer is left out and the files already picked stay.
        QList<OutgoingAttachment> next = m_files;
        next.append(file);
        if (const auto broken = AttachmentPrep::validate(next)) {
            m_fileNote = attachmentErrorMessage(*broken);
        } else {
            setFiles(std::move(next));
            // setFiles() has already raised filesChanged(), so this path must not reach the one
            // below.
            return;
        }
    }
    Q_EMIT filesChanged();
}

void ConversationArea::removeFile(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    QList<OutgoingAttachment> next = m_files;
    next.removeIf([&](const OutgoingAttachment &file) { return file.id == uuid; });
    // The note may concern a limit that this removal lifts, so it goes too, even when the id
    // matches no file.
    m_fileNote.clear();
    setFiles(std::move(next));
}

void ConversationArea::pickFailed()
{
    setFileNote(attachmentErrorMessage(AttachmentError::Unreadable));
}

void ConversationArea::setFileNote(const QString &note)
{
    if (note == m_fileNote)
        return;
    m_fileNote = note;
    Q_EMIT filesChanged();
}

void ConversationArea::toggleDictation(const QString &draft)
{
    // The draft is saved only when listening starts. Saved again on the closing tap, it would take
    // in dictated words: "Hi" with "there" heard becomes "Hi there", and a last hearing would make
    // it "Hi there there".
    if (!m_voice->isActive())
        m_dictationBase = draft;
    m_voice->toggle();
}

QString ConversationArea::withDictation(const QString &typed, const QString &heard)
{
    const QString words = heard.trimmed();
    // Hearing nothing but spaces leaves the draft untouched. Otherwise one space is put in where
    // needed: "Buy" and "milk" give "Buy milk", and so do "Buy " and "milk".
    if (words.isEmpty())
        return typed;
    // Every typed character stays, a closing space or line break included.
    if (typed.isEmpty() || typed.back().isSpace())
        return typed + words;
    return typed + u' ' + words;
}

QString ConversationArea::voiceNote() const
{
    // An error goes before the listening text, so it shows even while the voice input is active.
    if (!m_voice->error().isEmpty())
        return m_voice->error();
    return m_voice->isActive() ? listeningText : QString();
}

QString ConversationArea::micLabel() const
{
    return m_voice->isActive() ? QStringLiteral("Stop listening") : QStringLiteral("Speak your message");
}

QString ConversationArea::micHint() const
{
    return m_voice->isActive() ? QStringLiteral("Finishes dictation. Your words stay in the box.") : QString();
}

// ---- files of replies

std::optional<QUrl> ConversationArea::localCopy(const ThreadAttachment &file) const
{
    // Without a file id or a session there is no copy to look for, and m_ways is not asked.
    return file.hasFileID() && m_session ? m_ways.localReplyFile(file) : std::nullopt;
}

ReplyFileInfo ConversationArea::replyFile(const QString &rowKey, const QString &fileKey) const
{
    const std::optional<ThreadAttachment> file = m_messages->replyFile(rowKey, fileKey);
    if (!file)
        return {};
    // A file that was not touched yet has no entry and reads as a default state.
    const ReplyFileState state = m_replyFiles.value(file->id);
    const std::optional<QUrl> local = localCopy(*file);
    const QString size = file->size > 0 ? QLocale().formattedDataSize(file->size) : QString();
    ReplyFileInfo info;
    // The order matters: a running download hides the other states, and a file without an id
    // cannot be fetched at all. A file of known size shows the size alone until it is here, then
    // the size followed by ", on this device".
    if (state.busy)
        info.status = QStringLiteral("Getting the file...");
    else if (!file->hasFileID())
        info.status = QStringLiteral("Not available in the app");
    else if (!local)
        info.status = size.isEmpty() ? QStringLiteral("Tap Open to get it") : size;
    else
        info.status = size.isEmpty() ? QStringLiteral("On this device") : size + QStringLiteral(", on this device");
    info.busy = state.busy;
    info.note = state.note;
    info.available = file->hasFileID();
    info.local = local.has_value();
    // The picture is given only once a local copy exists, since its address is that copy's.
    if (local && file->kind == QLatin1String("image"))
        info.picture = local->toString();
    info.opens = opensInApp(*file);
    // One pass, so that a "%2" in the assistant's name stays as written.
    info.spoken = QStringLiteral("File from %1: %2").arg(assistantName(), file->name);
    return info;
}

void ConversationArea::setReplyState(const QString &id, const ReplyFileState &state)
{
    // Kept by file id and not by row, so a file that appears in two rows shows the same progress
    // and note in both.
    m_replyFiles.insert(id, state);
    Q_EMIT replyFilesChanged();
}

void ConversationArea::fetchReplyFile(const QString &rowKey, const QString &fileKey)
{
    const std::optional<ThreadAttachment> file = m_messages->replyFile(rowKey, fileKey);
    // Nothing starts while the file is being fetched or once it is here, so repeated calls are
    // harmless.
    if (!file || !file->hasFileID() || m_replyFiles.value(file->id).busy || localCopy(*file))
        return;
    spawn(runFetch(this, *file, false));
}

void ConversationArea::openReplyFile(const QString &rowKey, const QString &fileKey)
{
    const std::optional<ThreadAttachment> file = m_messages->replyFile(rowKey, fileKey);
    if (!file || !file->hasFileID() || m_replyFiles.value(file->id).busy)
        return;
    // A file that is already here is not turned away as in fetchReplyFile(): runFetch() skips the
    // download and goes straight to opening it.
    spawn(runFetch(this, *file, true));
}

QCoro::Task<> ConversationArea::runFetch(QPointer<ConversationArea> self, ThreadAttachment file, bool open)
{
    if (!self->localCopy(file)) {
        if (!self->m_session)
            co_return;
        // Marked busy before the wait, which keeps fetchReplyFile() and openReplyFile() from
        // starting a second download of the same file. Both outcomes clear the mark, and a success
        // also clears an earlier note.
        self->setReplyState(file.id, {true, {}});
        const APIResult<QUrl> got = co_await self->m_ways.downloadReplyFile(file);
        if (!self)
            co_return;
        self->setReplyState(file.id, {false, got ? QString() : got.error().message()});
        if (!got)
            co_return;
    }
    if (!open)
        co_return;
    // Asked only after the download, so a file of another kind is still fetched and then shown in
    // its folder.
    if (opensInApp(file)) {
        // A desktop without a viewer for the kind refuses it: the card says
        // so and points at what still works on the file.
        if (const auto local = self->localCopy(file)) {
            const bool opened = self->m_fileOpener(*local);
            self->setReplyState(file.id, {false, opened ? QString()
                                                        : QStringLiteral("Nothing on this computer opens this file. "
                                                                         "Save it, or show it in its folder.")});
        }
    } else {
        self->showInFolder(file);
    }
}

// Documents and pictures only: a reply file is never run as a program, a
// script or a desktop entry, whatever the desktop would make of it.
bool ConversationArea::opensInApp(const ThreadAttachment &file)
{
    static const QSet<QString> allowed{
        QStringLiteral("pdf"), QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("bmp"),
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("txt"),  QStringLiteral("csv"),
        QStringLiteral("md"),  QStringLiteral("rtf"),  QStringLiteral("doc"),  QStringLiteral("docx"),
        QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ppt"),  QStringLiteral("pptx"),
        QStringLiteral("odt"), QStringLiteral("ods"),  QStringLiteral("odp"),
    };
    // Only the last suffix counts, in any letter case. For the safe names "Report.PDF" and
    // "report.pdf.sh" it is pdf and sh, so the first opens and the second does not.
    return allowed.contains(QFileInfo(ReplyFileCache::safeName(file.name)).suffix().toLower());
}

void ConversationArea::showReplyFileInFolder(const QString &rowKey, const QString &fileKey)
{
    if (const auto file = m_messages->replyFile(rowKey, fileKey))
        showInFolder(*file);
}

void ConversationArea::showInFolder(const ThreadAttachment &file)
{
    // Opens the folder that holds the copy, not the file itself; without a local copy nothing
    // happens.
    if (const auto local = localCopy(file))
        m_fileOpener(QUrl::fromLocalFile(QFileInfo(local->toLocalFile()).absolutePath()));
}

void ConversationArea::copyReplyFile(const QString &rowKey, const QString &fileKey)
{
    const auto file = m_messages->replyFile(rowKey, fileKey);
    const auto local = file ? localCopy(*file) : std::nullopt;
    // The clipboard needs a GUI application, so under a plain QCoreApplication the copy is
    // skipped.
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!local || !gui)
        return;
    auto *data = new QMimeData;
    // Offered both as a file address and as a plain path, so that a file manager and a text field
    // each find something to paste. The clipboard takes ownership of the data.
    data->setUrls({*local});
    data->setText(local->toLocalFile());
    QGuiApplication::clipboard()->setMimeData(data);
}

QString ConversationArea::saveName(const ThreadAttachment &file)
{
    return ReplyFileCache::safeName(file.name);
}

void ConversationArea::saveReplyFileCopy(const QString &rowKey, const QString &fileKey)
{
    const std::optional<ThreadAttachment> file = m_messages->replyFile(rowKey, fileKey);
    if (!file)
        return;
    const auto local = localCopy(*file);
    // Checked before the dialog, so that nobody picks a place for a file that cannot be read.
    if (!local || !QFileInfo(local->toLocalFile()).isReadable()) {
        setReplyNote(file->id, notReadText);
        return;
    }
    const FileRequest request
        = FileRequest::save(QStringLiteral("Save ") + file->name, FileChooser::downloadsFolder(), saveName(*file));
    // A local copy is there only in a session.
    m_ways.chooseFile(request, this, [this, file = *file](const FileChoice &choice) {
        // An empty choice saves nothing and leaves the note alone. The file is captured by value,
        // because its row may be gone by the time the answer comes.
        if (choice.failed)
            setReplyNote(file.id, notSavedText);
        else if (!choice.urls.isEmpty())
            saveCopy(file, choice.urls.first());
    });
}

void ConversationArea::setReplyNote(const QString &id, const QString &note)
{
    // Starts from the present state, so that setting a note does not clear the busy mark.
    ReplyFileState state = m_replyFiles.value(id);
    state.note = note;
    setReplyState(id, state);
}

bool ConversationArea::saveReplyFile(const QString &rowKey, const QString &fileKey, const QUrl &target)
{
    const std::optional<ThreadAttachment> file = m_messages->replyFile(rowKey, fileKey);
    // Saves to a given target without asking for one. False means either an unknown file or a
    // failed save, and the latter also leaves a note on the file.
    return file && saveCopy(*file, target);
}

bool ConversationArea::saveCopy(const ThreadAttachment &file, const QUrl &target)
{
    const auto fail = [&](const QString &note) {
        setReplyNote(file.id, note);
        return false;
    };
    // Looked up again, since the copy may have gone while the dialog was open. The file is read to
    // the end before the target is touched.
    const auto local = localCopy(file);
    QFile source(local ? local->toLocalFile() : QString());
    if (!local || !source.open(QIODevice::ReadOnly))
        return fail(notReadText);
    const QByteArray bytes = source.readAll();
    // readAll() returns what it managed to read even after an error, so without this check a
    // shortened file could be saved as if complete.
    if (source.error() != QFile::NoError)
        return fail(notReadText);
    if (!target.isLocalFile())
        return fail(notSavedText);
    // Written whole or not at all: a failed save leaves what was there.
    if (!SafeFiles::writeWhole(target.toLocalFile(), bytes))
        return fail(notSavedText);
    return true;
}
