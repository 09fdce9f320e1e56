/*
 * Carries a message from the composer to the polled thread and tracks the wait for its answer. An
 * accepted send appends an entry to the outgoing list, awaits the poster and then marks the entry
 * delivered or failed; a delivery also starts a wait. Rows handed to observe remove the entries
 * that the thread now shows, and end the wait once one of them passes as the reply. A reply can be
 * observed before its post returns, so a finished post checks the last rows again.
 */
#include "conversation/ChatSession.h"

#include "base/Clock.h"
#include "base/Graphemes.h"
#include "base/ISODates.h"

#include <QCoreApplication>
#include <QMetaObject>

const QString ChatSession::tooLongMessage
    = QStringLiteral("That message is over 4,000 characters. Shorten it or send it in parts.");

namespace {

// The service's own words are used only for a rejection that brings a message and whose reason is
// "busy" or starts with "attach-"; other rejections get the general sentence.
QString failureSentence(const APIError &error)
{
    switch (error.kind()) {
    case APIError::Kind::Rejected:
        if ((error.reason().startsWith(QLatin1String("attach-")) || error.reason() == u"busy")
            && !error.serviceMessage().isEmpty())
            return error.serviceMessage();
        break;
    case APIError::Kind::Unauthorized:
        return QStringLiteral("You were signed out. Open the app again to sign in.");
    case APIError::Kind::RateLimited:
        return QStringLiteral("Sending too fast. Give it a moment and try again.");
    default:
        break;
    }
    return QStringLiteral("That did not send. Check your connection and try again.");
}

// Outside the coroutine: string literals inside one trip up GCC.
QString newClientId()
{
    return QStringLiteral("c-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

} // namespace

ChatSession::ChatSession(std::shared_ptr<ChatPoster> poster, QString client, Clock *clock, IsReply isReply,
                         QObject *parent)
    : QObject(parent), m_poster(std::move(poster)), m_client(std::move(client)),
      m_clock(clock ? clock : Clock::system()), m_isReply(std::move(isReply))
{ }

ChatSession::~ChatSession() = default;

std::optional<QString> ChatSession::refusal(const QString &text)
{
    if (Graphemes::count(text.trimmed()) > maxLength)
        return tooLongMessage;
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> ChatSession::send(QString text)
{
    return post(this, m_poster, std::move(text), {}, {});
}

QCoro::Task<std::optional<QString>> ChatSession::send(QString text, QList<OutgoingAttachment> attachments)
{
    return post(this, m_poster, std::move(text), std::move(attachments), {});
}

QCoro::Task<void> ChatSession::retry(QUuid id)
{
    const auto found
        = std::find_if(m_outgoing.cbegin(), m_outgoing.cend(), [&id](const Outgoing &entry) { return entry.id == id; });
    if (found == m_outgoing.cend())
        co_return;
    // Copied out first, as discard replaces the list the iterator points into. With files the old
    // cid goes along, so a row from either attempt confirms the new entry.
    const Outgoing message = *found;
    discard(id);
    co_await post(this, m_poster, message.text, message.attachments, message.cid);
}

void ChatSession::discard(const QUuid &id)
{
    QList<Outgoing> rest = m_outgoing;
    rest.removeIf([&id](const Outgoing &entry) { return entry.id == id; });
    setOutgoing(std::move(rest));
}

QCoro::Task<std::optional<QString>> ChatSession::post(QPointer<ChatSession> self, std::shared_ptr<ChatPoster> poster,
                                                      QString rawText, QList<OutgoingAttachment> attachments,
                                                      QString retryingCid)
{
    if (!self)
        co_return std::nullopt;
    const QString text = rawText.trimmed();
    // Nothing typed is cut off: an over-long text is refused and stays in the composer.
    if (auto refused = refusal(text))
        co_return refused;
    if (text.isEmpty() && attachments.isEmpty())
        co_return std::nullopt;

    const bool withFiles = !attachments.isEmpty();
    QString cid;
    if (withFiles)
        cid = retryingCid.isEmpty() ? newClientId() : retryingCid;

    Outgoing entry;
    entry.id = QUuid::createUuid();
    entry.text = text;
    entry.sentAt = self->m_clock->now();
    entry.attachments = attachments;
    entry.cid = cid;
    if (withFiles) {
        entry.progress = 0.0;
        QList<std::optional<QByteArray>> thumbnails;
        for (const OutgoingAttachment &file : std::as_const(attachments))
            thumbnails.append(file.thumbnail);
        if (self->m_sentThumbnails.value(cid) != thumbnails || !self->m_sentThumbnails.contains(cid)) {
            self->m_sentThumbnails.insert(cid, thumbnails);
            emit self->sentThumbnailsChanged();
        }
    }
    QList<Outgoing> list = self->m_outgoing;
    list.append(entry);
    self->setOutgoing(std::move(list));

    // Taken before the await, because observe can replace the rows while the post is under way; a
    // reply that arrives in that time must still count as new.
    const QList<ThreadRow> seen = self->m_lastRows;
    const bool known = self->m_observedOnce;
    self->changeInFlight(+1);

    APIResult<Done> result;
    if (withFiles) {
        const QUuid id = entry.id;
        ChatPoster::Progress progress = [self, id](double fraction) {
            // May run on any thread: only queue the update for the main thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, id, fraction] {
                    // Checked when the queued call runs, since the session may be gone by then.
                    if (self)
                        self->setProgress(fraction, id);
                },
                Qt::QueuedConnection);
        };
        result = co_await poster->post(text, cid, attachments, std::move(progress));
    } else {
        result = co_await poster->post(text);
    }
    // The session may have been destroyed during the await; the static coroutine and its QPointer
    // make that detectable.
    if (!self)
        co_return std::nullopt;

    if (result) {
        if (withFiles)
            self->setProgress(1.0, entry.id);
        Wait wait;
        wait.seen = seen;
        wait.known = known;
        wait.text = text;
        wait.sentAt = entry.sentAt;
        wait.cid = cid;
        // One wait is kept at a time. Texts of the replaced waits pile up: with A and B still
        // unanswered, C gets earlier = [A, B], so that their replies are not taken for its own.
        if (self->m_wait) {
            wait.earlier = self->m_wait->earlier;
            wait.earlier.append(self->m_wait->text);
        }
        self->m_wait = std::move(wait);
        self->setWaitingSince(self->m_clock->now());
        self->updateOutgoing(entry.id, [](Outgoing &item) { item.delivered = true; });
        self->settle(self->m_lastRows);
    } else {
        const QString sentence = failureSentence(result.error());
        self->updateOutgoing(entry.id, [&sentence](Outgoing &item) {
            item.failure = sentence;
            item.progress.reset();
        });
    }
    self->changeInFlight(-1);
    co_return std::nullopt;
}

void ChatSession::setProgress(double fraction, const QUuid &id)
{
    // Queued updates can arrive late: 0.3 after 0.4 keeps 0.4, and a failed entry does not get its
    // progress back.
    updateOutgoing(id, [fraction](Outgoing &item) {
        if (!item.failure)
            item.progress = std::max(item.progress.value_or(0.0), fraction);
    });
}

void ChatSession::observe(const QList<ThreadRow> &rows)
{
    m_lastRows = rows;
    m_observedOnce = true;
    settle(rows);

    // A failed entry stays until it is retried or discarded. With a cid only the cid decides.
    // Without one the text must match exactly and the row may be at most 2 seconds older than the
    // send: for a send at 12:00:10 a row of 12:00:08 confirms, one of 12:00:07 or with an
    // unreadable time does not.
    const auto confirmed = [&rows](const Outgoing &entry) {
        if (entry.failure)
            return false;
        for (const ThreadRow &row : rows) {
            if (row.dir != u"in")
                continue;
            if (!entry.cid.isEmpty()) {
                if (row.cid == entry.cid)
                    return true;
                continue;
            }
            if (row.text != entry.text)
                continue;
            const std::optional<QDateTime> at = ISODates::parse(row.ts);
            if (at && *at >= entry.sentAt.addMSecs(-2000))
                return true;
        }
        return false;
    };
    QList<Outgoing> rest = m_outgoing;
    rest.removeIf(confirmed);
    setOutgoing(std::move(rest));
}

void ChatSession::settle(const QList<ThreadRow> &rows)
{
    if (m_wait && matchReply(rows)) {
        m_wait.reset();
        setWaitingSince(std::nullopt);
    }
}

// Needs an existing wait. It marks the rows that are new since the send, looks for the person's
// own message among them, then for a reply that belongs to it.
bool ChatSession::matchReply(const QList<ThreadRow> &rows) const
{
    const Wait &wait = *m_wait;
    // Rows are counted, not just looked up: if one of two equal rows was seen before, the first is
    // old and the second is fresh.
    QHash<ThreadRow, int> seen;
    for (const ThreadRow &row : wait.seen)
        ++seen[row];
    QList<bool> fresh(rows.size(), true);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto it = seen.find(rows[i]);
        if (it != seen.end() && *it > 0) {
            --*it;
            fresh[i] = false;
        }
    }
    // A send at 12:10:00 gives a cut-off of 12:08:00. A row without a readable time counts as
    // recent.
    const QDateTime cutOff = wait.sentAt.addMSecs(qint64(-lookBack * 1000));
    const auto recent = [&cutOff](const ThreadRow &row) {
        const std::optional<QDateTime> at = ISODates::parse(row.ts);
        return !at || *at >= cutOff;
    };

    qsizetype anchor = -1;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const ThreadRow &row = rows[i];
        if (!fresh[i] || row.dir != u"in")
            continue;
        // If no thread had been observed at the send, every row looks fresh, so an equal text from
        // long ago is held off by its time.
        const bool mine
            = wait.cid.isEmpty() ? row.text.trimmed() == wait.text && (wait.known || recent(row)) : row.cid == wait.cid;
        if (mine) {
            anchor = i;
            break;
        }
    }

    const QString echoPrefix = u'[' + m_client + QStringLiteral("] ");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ThreadRow &row = rows[i];
        if (!fresh[i] || row.dir == u"in")
            continue;
        if (!m_client.isEmpty() && row.text.startsWith(echoPrefix))
            continue;
        if (m_isReply && !m_isReply(row))
            continue;
        // Once the person's message is found, order decides: a row above it answers something
        // older.
        if (anchor >= 0) {
            if (i > anchor)
                return true;
            continue;
        }
        // Without an anchor, the person's nearest message above the row tells what the row
        // answers. If that message is old, or its text belongs to a replaced wait, the reply is
        // not for this wait.
        qsizetype before = i - 1;
        while (before >= 0 && rows[before].dir != u"in")
            --before;
        if (before >= 0 && (!fresh[before] || wait.earlier.contains(rows[before].text.trimmed())))
            continue;
        if (recent(row))
            return true;
    }
    return false;
}

ChatSession::Phase ChatSession::phase(const QDateTime &at) const
{
    if (!m_waitingSince)
        return Phase::Idle;
    // After 1.5 seconds this gives Thinking, at exactly 2 Typing and at exactly 960 Stalled.
    const double elapsed = double(m_waitingSince->msecsTo(at)) / 1000.0;
    if (elapsed < thinkingFor)
        return Phase::Thinking;
    if (elapsed < stalledAfter)
        return Phase::Typing;
    return Phase::Stalled;
}

ChatSession::Phase ChatSession::phaseNow() const
{
    return phase(m_clock->now());
}

QList<std::optional<QByteArray>> ChatSession::sentThumbnails(const QString &cid) const
{
    if (cid.isEmpty())
        return {};
    return m_sentThumbnails.value(cid);
}

void ChatSession::updateOutgoing(const QUuid &id, const std::function<void(Outgoing &)> &change)
{
    // Works on a copy so that setOutgoing can compare it with the current list and signal a real
    // change.
    QList<Outgoing> next = m_outgoing;
    for (Outgoing &item : next) {
        if (item.id == id) {
            change(item);
            setOutgoing(std::move(next));
            return;
        }
    }
}

void ChatSession::setOutgoing(QList<Outgoing> list)
{
    if (list == m_outgoing)
        return;
    m_outgoing = std::move(list);
    emit outgoingChanged();
}

void ChatSession::setWaitingSince(std::optional<QDateTime> at)
{
    if (at == m_waitingSince)
        return;
    m_waitingSince = std::move(at);
    emit waitingSinceChanged();
}

void ChatSession::changeInFlight(int by)
{
    // Overlapping posts that take the count through 0, 1, 2, 1, 0 signal twice, at the first and
    // the last step.
    const bool was = isSending();
    m_inFlight += by;
    if (isSending() != was)
        emit isSendingChanged();
}
