#pragma once
#include "groups/GroupChoice.h"
#include "groups/GroupRole.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QString>

class GroupsModel;

// The invite sheet's state and rules: one more person for the open group by
// name, address and role. The role falls back to member whenever the page no
// longer offers the one chosen. After a success the form is cleared so the
// next person can be invited. Main thread only.
class InviteForm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    // A GroupListModel::Rank value (the same order as GroupRole).
    Q_PROPERTY(int role READ roleValue WRITE setRoleValue NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString done READ done NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    // The roles offered (value: a GroupRole), in order.
    Q_PROPERTY(QList<GroupChoice> roles READ roles NOTIFY changed)
    Q_PROPERTY(QString roleBlurb READ roleBlurb NOTIFY changed)
    Q_PROPERTY(QString closeTitle READ closeTitle NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString body READ body CONSTANT)
    Q_PROPERTY(QString nameTitle READ nameTitle CONSTANT)
    Q_PROPERTY(QString namePrompt READ namePrompt CONSTANT)
    Q_PROPERTY(QString emailTitle READ emailTitle CONSTANT)
    Q_PROPERTY(QString emailPrompt READ emailPrompt CONSTANT)
    Q_PROPERTY(QString partTitle READ partTitle CONSTANT)
    Q_PROPERTY(QString sendTitle READ sendTitle CONSTANT)
    // What accessibility reads before an error line.
    Q_PROPERTY(QString problemPrefix READ problemPrefix CONSTANT)

public:
    explicit InviteForm(GroupsModel *model, QObject *parent = nullptr);
    // The groups handed after construction, as QML hands them; the first ones count.
    void attach(GroupsModel *model);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    GroupRole role() const { return m_role; }
    void setRole(GroupRole role);
    int roleValue() const { return int(GroupRole::Value(m_role)); }
    void setRoleValue(int role);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString done() const { return m_done; }

    // Member, manager (when the open page allows inviting managers), guest.
    QList<GroupRole> offeredRoles() const;
    bool canSend() const;
    QList<GroupChoice> roles() const;
    QString roleBlurb() const { return m_role.blurb(); }
    QString closeTitle() const;

    static QString title();
    static QString body();
    static QString nameTitle() { return QStringLiteral("Name"); }
    static QString namePrompt();
    static QString emailTitle() { return QStringLiteral("Email"); }
    static QString emailPrompt();
    static QString partTitle() { return QStringLiteral("Their part"); }
    static QString sendTitle();
    static QString problemPrefix() { return QStringLiteral("Problem: "); }

    // Does nothing unless the form can send; returns at once.
    Q_INVOKABLE void send();

Q_SIGNALS:
    void changed();
    // An invitation ended: `problem` empty when it went through.
    void sent(const QString &problem);

private:
    static QCoro::Task<> sendIn(QPointer<InviteForm> self, QString name, QString email, GroupRole role);
    // Back to member when the chosen role is not offered any more.
    void keepRoleOffered();

    QPointer<GroupsModel> m_model;
    QString m_name;
    QString m_email;
    GroupRole m_role = GroupRole::member;
    bool m_busy = false;
    QString m_error;
    QString m_done;
};
