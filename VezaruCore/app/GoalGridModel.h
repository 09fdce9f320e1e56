#pragma once
#include "app/GoalRowsModel.h"
#include "goals/GoalStatus.h"

#include <QMetaObject>
#include <QObject>
#include <QVariantMap>

class AppModel;
struct CrewGoal;

// The home page's goal grid as the screen draws it: one entry per open goal
// of the home payload (face, ring, status word, due line, spoken summary),
// the new-goal tile's label, and the full note shown at the goal cap, which
// names the cap the service gives.
class GoalGridModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(GoalRowsModel *goals READ goals CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY changed)
    Q_PROPERTY(bool atMax READ atMax NOTIFY changed)
    Q_PROPERTY(bool firstLaunch READ firstLaunch NOTIFY changed)
    Q_PROPERTY(QString tileLabel READ tileLabel NOTIFY changed)
    Q_PROPERTY(QString fullNote READ fullNote NOTIFY changed)

public:
    explicit GoalGridModel(AppModel *model, QObject *parent = nullptr);

    GoalRowsModel *goals() const { return m_goals; }
    int count() const { return int(m_goals->rowCount()); }
    bool facesOn() const { return m_facesOn; }
    bool atMax() const { return m_atMax; }
    bool firstLaunch() const { return m_firstLaunch; }
    QString tileLabel() const { return m_tileLabel; }
    QString fullNote() const { return m_fullNote; }

    // The new-goal tile: the new-goal sheet, or false at the cap (the view
    // then shows the full note).
    Q_INVOKABLE bool newGoal();
    Q_INVOKABLE void openGoal(const QString &goalId);

    // "You have 12 goals, the most Juniper can run well. ..." with the cap.
    static QString fullNoteText(qint64 cap, const QString &cos);
    // "Your first goal", "New goal", or "5 goals" at the cap.
    static QString tileText(qint64 goals, bool atMax);

Q_SIGNALS:
    void changed();

private:
    void relink();
    void rebuild();
    QVariantMap entry(const CrewGoal &goal, const QString &today) const;

    AppModel *const m_model;
    GoalRowsModel *const m_goals;
    QList<QMetaObject::Connection> m_links;
    bool m_facesOn = true;
    bool m_atMax = false;
    bool m_firstLaunch = false;
    QString m_tileLabel;
    QString m_fullNote;
};
