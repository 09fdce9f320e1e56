#pragma once
#include "app/home/ItemFaceState.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ChiefCard;

// One of the assistant's items as a row acted on where it stands (under the
// card and in the assistant's tray): its face, title, detail and one action.
// A guarded action (tapKey not empty) is held back while the screen settles.
class ChiefRowState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(ItemFaceState *face READ face CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(bool guarded READ guarded NOTIFY changed)
    Q_PROPERTY(QString verb READ verb NOTIFY changed)
    Q_PROPERTY(QString tapKey READ tapKey NOTIFY changed)

public:
    enum class Action { NoAction, Read, Done, CameIn, Answer };
    Q_ENUM(Action)

    explicit ChiefRowState(ChiefCard *chief, QObject *parent = nullptr);
    // The card handed after construction, as QML hands it; the first one counts.
    void attach(ChiefCard *chief);

    QString itemId() const { return m_itemId; }
    void setItemId(const QString &itemId);
    ItemFaceState *face() { return &m_face; }
    QString title() const { return m_row.title; }
    QString detail() const { return m_row.detail; }
    QString actionLabel() const { return m_row.actionLabel; }
    Action action() const { return m_row.action; }
    bool guarded() const { return !m_row.tapKey.isEmpty(); }
    QString verb() const { return m_row.verb; }
    QString tapKey() const { return m_row.tapKey; }

    // The row's one action.
    Q_INVOKABLE void act();

Q_SIGNALS:
    void itemIdChanged();
    void changed();

private:
    struct Row
    {
        QString title;
        QString detail;
        Action action = Action::NoAction;
        QString actionLabel;
        QString goalId;
        QString taskId;
        QString pid;
        QString verb;
        QString tapKey;
        bool operator==(const Row &) const = default;
    };
    void reread();
    // The item's row, and its goal for the face.
    Row read(std::optional<HomeGoal> &goal) const;

    QPointer<ChiefCard> m_chief;
    QString m_itemId;
    Row m_row;
    ItemFaceState m_face;
};
