#pragma once
#include "groups/GroupPage.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class GroupAgentsModel;
class GroupsModel;
class QSettings;

// What one group's page shows and does, over the groups model: which of the
// loading card, the failure card or the group itself stands, the header's
// words and controls, the note under the header, leaving, the people
// column's actions, the page's helpers-and-tasks model and the community
// rules shown once. The page keeps nothing else.
class GroupPageState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString groupId READ groupId WRITE setGroupId NOTIFY groupIdChanged)
    Q_PROPERTY(Shown shown READ shown NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(bool failureGoesHome READ failureGoesHome NOTIFY changed)
    Q_PROPERTY(QString failureAction READ failureAction NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString membersText READ membersText NOTIFY changed)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY changed)
    Q_PROPERTY(int rank READ rank NOTIFY changed)
    Q_PROPERTY(QString rankTitle READ rankTitle NOTIFY changed)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY changed)
    Q_PROPERTY(bool canInvite READ canInvite NOTIFY changed)
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY changed)
    Q_PROPERTY(bool limited READ limited NOTIFY changed)
    Q_PROPERTY(QString leaveBody READ leaveBody NOTIFY changed)
    Q_PROPERTY(QString actionNote READ actionNote NOTIFY actionNoteChanged)
    Q_PROPERTY(GroupAgentsModel *agents READ agents NOTIFY agentsChanged)
    Q_PROPERTY(bool helpersAvailable READ helpersAvailable NOTIFY helpersAvailableChanged)
    Q_PROPERTY(bool showRules READ showRules NOTIFY showRulesChanged)

public:
    enum class Shown { Loading, Failure, Content };
    Q_ENUM(Shown)
    // The page's sections, in the order its picker lists them.
    enum class Part { Chat, Tasks, Helpers };
    Q_ENUM(Part)
    static inline const QString rulesSeenKey = QStringLiteral("vezaru.groups.communityRulesSeen");

    // `defaults` keeps whether the community rules were accepted (may be null).
    GroupPageState(GroupsModel *groups, QSettings *defaults, QObject *parent = nullptr);
    // The groups and defaults handed after construction, as QML hands them,
    // in either order; the first of each count.
    void attach(GroupsModel *groups, QSettings *defaults);
    ~GroupPageState() override;

    const QString &groupId() const { return m_groupId; }
    void setGroupId(const QString &groupId);
    Shown shown() const;
    QString failureText() const;
    bool failureGoesHome() const;
    QString failureAction() const;
    QString title() const;
    QString name() const;
    QString description() const;
    QString membersText() const;
    int memberCount() const;
    int rank() const;
    QString rankTitle() const;
    bool isGuest() const;
    bool canInvite() const;
    bool canLeave() const;
    bool limited() const;
    QString leaveBody() const;
    const QString &actionNote() const { return m_actionNote; }
    GroupAgentsModel *agents() const { return m_agents; }
    bool helpersAvailable() const;
    bool showRules() const { return m_showRules; }

    // Opens the group in the groups model (also "Try again" of the failure card).
    Q_INVOKABLE void open();
    // The page is on screen or not; the model polls its chat only while it is.
    Q_INVOKABLE void setOnScreen(bool onScreen);
    Q_INVOKABLE void askInvite();
    // Leaves the group: `left` on success, else the sentence in `actionNote`.
    Q_INVOKABLE void leave();
    // The people column's actions; each ends with its sentence, or none, in `actionNote`.
    Q_INVOKABLE void changeRank(const QString &personId, int rank);
    Q_INVOKABLE void removePerson(const QString &personId);
    // Loads the helpers of the page's model, except for a guest.
    Q_INVOKABLE void loadHelpers();
    // The composer's checks of a draft: it may go out; it is over the limit.
    Q_INVOKABLE bool canSend(const QString &draft) const;
    Q_INVOKABLE bool tooLong(const QString &draft) const;
    // "Sounds good": never shown again on this computer's account.
    Q_INVOKABLE void acceptRules();

Q_SIGNALS:
    void groupIdChanged();
    void changed();
    void actionNoteChanged();
    void agentsChanged();
    void helpersAvailableChanged();
    void showRulesChanged();
    void left();

private:
    using Self = QPointer<GroupPageState>;
    bool isSelected() const;
    const GroupPage *loadedPage() const;
    GroupRole role() const;
    void setActionNote(const QString &note);
    void followPage();
    static QCoro::Task<> leaveIn(Self self);
    static QCoro::Task<> changeIn(Self self, QString personId, std::optional<int> rank);

    QPointer<GroupsModel> m_groups;
    QPointer<QSettings> m_defaults;
    QString m_groupId;
    bool m_onScreen = false;
    QString m_actionNote;
    GroupAgentsModel *m_agents = nullptr;
    bool m_showRules = false;
};
