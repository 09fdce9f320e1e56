#pragma once
#include "groups/CreatedGroup.h"
#include "groups/GroupAgentDraft.h"
#include "groups/GroupAgentsModel.h"
#include "groups/GroupChoice.h"
#include "groups/GroupKind.h"
#include "groups/InviteDraft.h"
#include "groups/InviteRowsModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class GroupsModel;

// The create-group sheet's state and rules: a name, what the group is for
// (which picking a kind fills in), up to ten invitations and, when helpers
// are offered, a first helper. The group is made first and its helper
// second; a failed helper keeps the group, so the person can try again,
// force a clashing name or go to the group. `finished` asks the sheet to
// close and the group's page to open. Main thread only.
class CreateGroupForm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString about READ about WRITE setAbout NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    // The kinds of group, in order.
    Q_PROPERTY(QList<GroupKind> kinds READ kinds CONSTANT)
    Q_PROPERTY(InviteRowsModel *people READ people CONSTANT)
    // The roles an invitation may give (value: a GroupRole).
    Q_PROPERTY(QList<GroupChoice> inviteRoles READ inviteRoles CONSTANT)
    Q_PROPERTY(bool canAddPerson READ canAddPerson NOTIFY changed)
    Q_PROPERTY(bool addressesValid READ addressesValid NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(QString createTitle READ createTitle NOTIFY changed)
    // The name's problem, else the last creation's failure; empty: none.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool made READ made NOTIFY changed)
    Q_PROPERTY(QString madeId READ madeId NOTIFY changed)
    Q_PROPERTY(bool resultShown READ resultShown NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // The first helper.
    Q_PROPERTY(bool helperOffered READ helperOffered NOTIFY changed)
    Q_PROPERTY(bool wantsHelper READ wantsHelper WRITE setWantsHelper NOTIFY changed)
    Q_PROPERTY(bool helperShown READ helperShown NOTIFY changed)
    Q_PROPERTY(bool helperReady READ helperReady NOTIFY changed)
    Q_PROPERTY(QString helperFailure READ helperFailure NOTIFY changed)
    Q_PROPERTY(bool helperClash READ helperClash NOTIFY changed)
    Q_PROPERTY(int helperKind READ helperKind WRITE setHelperKind NOTIFY changed)
    // The helper kinds (value: a GroupAgentKind); helperKindBlurb tells the chosen one.
    Q_PROPERTY(QList<GroupChoice> helperKinds READ helperKinds CONSTANT)
    Q_PROPERTY(int helperAutonomy READ helperAutonomy WRITE setHelperAutonomy NOTIFY changed)
    // How far the helper acts alone (value: an AgentAutonomy); helperAutonomyBlurb tells the chosen one.
    Q_PROPERTY(QList<GroupChoice> autonomies READ autonomies CONSTANT)
    Q_PROPERTY(QString helperRolled READ helperRolled NOTIFY changed)
    Q_PROPERTY(QString helperTyped READ helperTyped WRITE setHelperTyped NOTIFY changed)
    Q_PROPERTY(QString helperKindBlurb READ helperKindBlurb NOTIFY changed)
    Q_PROPERTY(QString helperAutonomyBlurb READ helperAutonomyBlurb NOTIFY changed)

public:
    static constexpr int maxRows = 10;

    // `pick` draws the helper's name (a uniform random draw unless given).
    explicit CreateGroupForm(GroupsModel *model, bool wantsHelper = false, GroupAgentDraft::Pick pick = {},
                             QObject *parent = nullptr);
    ~CreateGroupForm() override;
    // The groups handed after construction, as QML hands them; the first ones count.
    void attach(GroupsModel *model);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString about() const { return m_about; }
    void setAbout(const QString &about);
    QString kind() const { return m_kind.value_or(QString()); }
    static QList<GroupKind> kinds();
    InviteRowsModel *people() const { return m_people; }
    static QList<GroupChoice> inviteRoles();
    QList<InviteDraft> rows() const;
    QList<InviteDraft> filledRows() const;
    bool canAddPerson() const;
    bool addressesValid() const;
    bool canCreate() const;
    QString createTitle() const;
    QString message() const;
    bool busy() const { return m_busy; }
    bool made() const { return m_made.has_value(); }
    QString madeId() const { return m_made ? m_made->group.id : QString(); }
    bool resultShown() const { return m_resultShown; }
    QString summary() const { return m_made ? m_made->summary() : QString(); }

    bool helperOffered() const { return m_helperOffered; }
    bool wantsHelper() const { return m_wantsHelper; }
    void setWantsHelper(bool wants);
    bool helperShown() const { return m_wantsHelper && m_helperOffered; }
    bool helperReady() const;
    QString helperFailure() const { return m_helperFailure.value_or(QString()); }
    bool helperClash() const { return m_helperClash; }
    int helperKind() const { return int(GroupAgentKind::Value(m_draft.kind)); }
    void setHelperKind(int kind);
    static QList<GroupChoice> helperKinds();
    int helperAutonomy() const { return int(AgentAutonomy::Value(m_draft.autonomy)); }
    void setHelperAutonomy(int autonomy);
    static QList<GroupChoice> autonomies();
    QString helperRolled() const { return m_draft.rolled; }
    QString helperTyped() const { return m_draft.typed; }
    void setHelperTyped(const QString &typed);
    QString helperKindBlurb() const;
    QString helperAutonomyBlurb() const;
    const GroupAgentDraft &draft() const { return m_draft; }

    // The kind's chip was clicked: marks it, and offers its purpose as the
    // description unless the person wrote their own.
    void pickKind(const QString &id, const QString &purpose);
    Q_INVOKABLE void chooseKind(const QString &id);
    Q_INVOKABLE void addPerson();
    Q_INVOKABLE void removePerson(const QString &rowId);
    Q_INVOKABLE void setPersonName(const QString &rowId, const QString &name);
    Q_INVOKABLE void setPersonEmail(const QString &rowId, const QString &email);
    Q_INVOKABLE void setPersonRole(const QString &rowId, int role);
    Q_INVOKABLE void rollHelperName();
    // Asks once whether helpers are offered; the helper card waits for it.
    Q_INVOKABLE void probe();
    // The create button, the retry button and Return in the name field.
    Q_INVOKABLE void create();
    // "Use it anyway" after a name clash: the helper again, forced.
    Q_INVOKABLE void addHelperAnyway();
    // Gives up on the helper: closes, or shows what did not go.
    Q_INVOKABLE void goToGroup();
    // The result's "Open your group".
    Q_INVOKABLE void openGroup();

Q_SIGNALS:
    void changed();
    // Close the sheet and open this group's page.
    void finished(const QString &groupId);

private:
    static QCoro::Task<> probeIn(QPointer<CreateGroupForm> self);
    static QCoro::Task<> createIn(QPointer<CreateGroupForm> self, QString name, QString description,
                                  QList<InviteDraft> invites);
    static QCoro::Task<> addHelperIn(QPointer<CreateGroupForm> self, QPointer<GroupAgentsModel> agents, bool force);
    void addHelper(bool force);
    void finish();
    void editRow(const QString &rowId, const std::function<void(InviteDraft &)> &edit);

    QPointer<GroupsModel> m_model;
    GroupAgentDraft::Pick m_pick;
    QString m_name;
    QString m_about;
    std::optional<QString> m_kind;
    InviteRowsModel *m_people = nullptr;
    bool m_busy = false;
    QString m_error;
    bool m_wantsHelper = false;
    GroupAgentDraft m_draft;
    std::optional<CreatedGroup> m_made;
    bool m_resultShown = false;
    std::optional<QString> m_helperFailure;
    bool m_helperClash = false;
    bool m_helperOffered = false;
    bool m_probing = false;
};
