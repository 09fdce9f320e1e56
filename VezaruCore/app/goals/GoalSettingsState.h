#pragma once
#include "app/goals/GoalSheetCards.h"
#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class GoalsArea;

// The goal settings sheet of one goal: its helper's face, name and what it
// knows, the rename form with the service's questions, another face (and back
// to the first), and the closing answers (finish, no for now, ask again,
// pause). Looks the goal up on every change; holds only the sheet's state.
class GoalSettingsState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalIdChanged)
    Q_PROPERTY(GoalSettingsGoal goal READ goal NOTIFY goalChanged)
    Q_PROPERTY(Outcome outcome READ outcome NOTIFY goalChanged)
    // Which closing answer waits for its confirmation.
    Q_PROPERTY(Asking asking READ asking WRITE setAsking NOTIFY askingChanged)
    Q_PROPERTY(bool working READ working NOTIFY stateChanged)
    Q_PROPERTY(QString note READ note NOTIFY stateChanged)
    Q_PROPERTY(bool renaming READ renaming NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY stateChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
    Q_PROPERTY(GoalRenameConfirm confirm READ confirm NOTIFY stateChanged)
    Q_PROPERTY(bool movedFace READ movedFace NOTIFY stateChanged)
    Q_PROPERTY(QString faceLabel READ faceLabel NOTIFY stateChanged)
    Q_PROPERTY(bool closing READ closing NOTIFY stateChanged)

public:
    // The goal's outcome question: none set, still open, or missed. Read in
    // QML as `GoalSettingsData.Outcome.Open`.
    enum class Outcome { NoOutcome, Open, Missed };
    Q_ENUM(Outcome)
    enum class Asking { NotAsking, Finish, No, Pause };
    Q_ENUM(Asking)

    explicit GoalSettingsState(GoalsArea *goals, QObject *parent = nullptr);
    // The goals area handed after construction, as QML hands it; the first one counts.
    void attach(GoalsArea *goals);

    QString goalId() const { return m_goalId; }
    void setGoalId(const QString &goalId);
    GoalSettingsGoal goal() const { return m_goal; }
    Outcome outcome() const { return m_outcome; }
    Asking asking() const { return m_asking; }
    void setAsking(Asking asking);
    bool working() const { return m_working; }
    QString note() const { return m_note; }
    bool renaming() const { return m_renaming; }
    QString name() const { return m_name; }
    void setName(const QString &name);
    bool canSave() const;
    GoalRenameConfirm confirm() const { return m_confirm; }
    bool movedFace() const { return m_movedFace; }
    QString faceLabel() const;
    bool closing() const { return m_closing; }

    Q_INVOKABLE void startRename();
    // Save from the button or the return key; nothing while the name is blank.
    Q_INVOKABLE void save(bool force = false);
    Q_INVOKABLE void pickAnother();
    Q_INVOKABLE void closeRename();
    Q_INVOKABLE void changeFace();
    Q_INVOKABLE void askAgain();
    Q_INVOKABLE void markNo();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void finish();

Q_SIGNALS:
    void goalIdChanged();
    void goalChanged();
    void stateChanged();
    void askingChanged();
    // The sheet should close (a pause, a no or a finish went through).
    void dismiss();
    // The rename field should take the focus.
    void focusName();
    void writeEnded();

private:
    void relink();
    void refresh();
    void setNote(const QString &note);
    QString trimmedName() const;
    static QCoro::Task<> runRename(QPointer<GoalSettingsState> self, QString goalId, QString name, bool force);
    static QCoro::Task<> runFace(QPointer<GoalSettingsState> self, QString goalId, bool back);
    static QCoro::Task<> runClose(QPointer<GoalSettingsState> self, QString goalId, QString what);

    QPointer<GoalsArea> m_goals;
    QList<QMetaObject::Connection> m_links;
    QString m_goalId;
    GoalSettingsGoal m_goal;
    Outcome m_outcome = Outcome::NoOutcome;
    Asking m_asking = Asking::NotAsking;
    bool m_working = false;
    bool m_closing = false; // an outcome, pause or finish write runs
    QString m_note;
    bool m_renaming = false;
    QString m_name;
    GoalRenameConfirm m_confirm;
    bool m_movedFace = false;
};
