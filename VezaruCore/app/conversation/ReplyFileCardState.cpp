/*
 * Keeps one card's info in step with the conversation area. Key changes, the area's signals and
 * changes to its rows all end in refresh(), which rebuilds the whole info and signals only when it
 * differs. The keys and the area may come in either order.
 */
#include "app/conversation/ReplyFileCardState.h"

#include "app/conversation/ConversationArea.h"
#include "conversation/ChatFile.h"

ReplyFileCardState::ReplyFileCardState(ConversationArea *area, QObject *parent) : QObject(parent)
{
    attach(area);
}

void ReplyFileCardState::attach(ConversationArea *area)
{
    // A null area leaves the card open for a later attach; while one is held, another is ignored,
    // so the connections below are not doubled.
    if (!area || m_area)
        return;
    m_area = area;
    connect(m_area, &ConversationArea::replyFilesChanged, this, &ReplyFileCardState::refresh);
    // The assistant's name is in what the card says.
    connect(m_area, &ConversationArea::changed, this, &ReplyFileCardState::refresh);
    ThreadListModel *rows = m_area->messages();
    connect(rows, &QAbstractItemModel::dataChanged, this, &ReplyFileCardState::refresh);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &ReplyFileCardState::refresh);
    connect(rows, &QAbstractItemModel::modelReset, this, &ReplyFileCardState::refresh);
    // Keys set before the conversation came: read them now.
    if (!m_rowKey.isEmpty() || !m_fileKey.isEmpty())
        refresh();
}

void ReplyFileCardState::setRowKey(const QString &key)
{
    if (key == m_rowKey)
        return;
    m_rowKey = key;
    Q_EMIT keysChanged();
    refresh();
}

void ReplyFileCardState::setFileKey(const QString &key)
{
    if (key == m_fileKey)
        return;
    m_fileKey = key;
    Q_EMIT keysChanged();
    refresh();
}

void ReplyFileCardState::shown()
{
    if (!m_area)
        return;
    const std::optional<ThreadAttachment> file = m_area->messages()->replyFile(m_rowKey, m_fileKey);
    if (file && ChatFile::kindOf(file->kind) == ChatFile::Kind::Image)
        m_area->fetchReplyFile(m_rowKey, m_fileKey);
}

void ReplyFileCardState::refresh()
{
    const ReplyFileInfo next = m_area ? m_area->replyFile(m_rowKey, m_fileKey) : ReplyFileInfo();
    // The model signals for whichever row changed, not just this card's, so an equal result must
    // stay quiet or every card would redraw.
    if (next == m_info)
        return;
    m_info = next;
    Q_EMIT infoChanged();
}
