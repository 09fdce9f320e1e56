#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class GroupsModel;

// The words and the status line of the groups section of the sidebar, over
// the groups handed to it (AppModel.groups).
class GroupsSidebarData : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("groups/GroupsModel.h")
    Q_PROPERTY(GroupsModel *groups READ groups WRITE setGroups NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString headerLabel READ headerLabel NOTIFY changed)
    // The unread messages of all groups, for the header's badge.
    Q_PROPERTY(int unread READ unread NOTIFY changed)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString newGroup READ newGroup CONSTANT)
    Q_PROPERTY(QString newGroupHint READ newGroupHint CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)

public:
    // What the status line says; Quiet shows none.
    enum class Status { Quiet, SignedOut, Failed, Empty };
    Q_ENUM(Status)

    explicit GroupsSidebarData(QObject *parent = nullptr);
    // For tests: over a model of their own.
    explicit GroupsSidebarData(GroupsModel *model, QObject *parent = nullptr);

    GroupsModel *groups() const { return m_model; }
    void setGroups(GroupsModel *model);

    bool shown() const;
    QString headerLabel() const;
    int unread() const;
    Status status() const;
    QString statusText() const;
    static QString title();
    static QString newGroup();
    static QString newGroupHint();
    static QString tryAgain();

    // A group row as it is read: the name, and the unread count in words.
    Q_INVOKABLE static QString rowLabel(const QString &name, int unread);
    Q_INVOKABLE void createGroup();
    Q_INVOKABLE void reloadList();

Q_SIGNALS:
    void changed();

private:
    QPointer<GroupsModel> m_model;
};
