#pragma once
#include "app/conversation/ReplyFileInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ConversationArea;

// One reply file's card, named like every reply file by its row's key and
// its own: what the card shows, kept current while the file is fetched or
// saved, its row changes or the assistant is renamed. Main thread only.
class ReplyFileCardState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString rowKey READ rowKey WRITE setRowKey NOTIFY keysChanged)
    Q_PROPERTY(QString fileKey READ fileKey WRITE setFileKey NOTIFY keysChanged)
    Q_PROPERTY(ReplyFileInfo info READ info NOTIFY infoChanged)

public:
    explicit ReplyFileCardState(ConversationArea *area, QObject *parent = nullptr);
    // The conversation handed after construction, as QML hands it; the first one counts.
    void attach(ConversationArea *area);

    const QString &rowKey() const { return m_rowKey; }
    void setRowKey(const QString &key);
    const QString &fileKey() const { return m_fileKey; }
    void setFileKey(const QString &key);
    const ReplyFileInfo &info() const { return m_info; }

    // The card came on screen: a picture is fetched at once so it can be
    // drawn; other files wait until the person opens them.
    Q_INVOKABLE void shown();

Q_SIGNALS:
    void keysChanged();
    void infoChanged();

private:
    void refresh();

    QPointer<ConversationArea> m_area;
    QString m_rowKey;
    QString m_fileKey;
    ReplyFileInfo m_info;
};
