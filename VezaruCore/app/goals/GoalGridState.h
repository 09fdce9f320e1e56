#pragma once
#include "app/goals/GoalGridEntriesModel.h"
#include "goals/GoalGridLayout.h"
#include "goals/GoalStatus.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class GoalsArea;
class HomeGoalsListModel;
struct HomeGoal;

// The home page's goal grid as the screen draws it: one entry per open goal
// of the home payload in the order the home page holds (face, ring, status
// word, due line, spoken summary), the arrangement for the text size, the
// new-goal tile's label, and the full note shown at the goal cap, which
// names the cap the service gives.
class GoalGridState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(GoalGridEntriesModel *goals READ goals CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY changed)
    Q_PROPERTY(bool atMax READ atMax NOTIFY changed)
    Q_PROPERTY(bool firstLaunch READ firstLaunch NOTIFY changed)
    Q_PROPERTY(QString tileLabel READ tileLabel NOTIFY changed)
    Q_PROPERTY(QString fullNote READ fullNote NOTIFY changed)
    // The person (or the window) chose the list; and the text size, as a raw
    // step of the twelve (0 extra small ... 11 the largest accessibility size).
    Q_PROPERTY(bool asList READ asList WRITE setAsList NOTIFY layoutChanged)
    Q_PROPERTY(int textStep READ textStep WRITE setTextStep NOTIFY layoutChanged)
    Q_PROPERTY(Layout layout READ layout NOTIFY layoutChanged)

public:
    // Three or two columns of faces, or a list; QML reads `GoalGridData.Layout.List`.
    enum class Layout { Three, Two, List };
    Q_ENUM(Layout)

    // `held` is the home's goals in the order the person holds them.
    GoalGridState(GoalsArea *area, const HomeGoalsListModel *held, QObject *parent = nullptr);
    // The area and the held order handed after construction, as QML hands
    // them; the first ones count.
    void attach(GoalsArea *area, const HomeGoalsListModel *held);

    GoalGridEntriesModel *goals() const { return m_goals; }
    int count() const { return int(m_goals->rowCount()); }
    bool facesOn() const { return m_facesOn; }
    bool atMax() const { return m_atMax; }
    bool firstLaunch() const { return m_firstLaunch; }
    QString tileLabel() const { return m_tileLabel; }
    QString fullNote() const { return m_fullNote; }
    bool asList() const { return m_asList; }
    void setAsList(bool asList);
    int textStep() const { return int(m_textStep); }
    // A raw value past the largest counts as the largest.
    void setTextStep(int raw);
    Layout layout() const { return layoutFor(m_asList, m_textStep); }
    static Layout layoutFor(bool asList, TextSizeStep step);

    // The new-goal tile: the new-goal sheet, or false at the cap (the view
    // then shows the full note).
    Q_INVOKABLE bool newGoal();
    Q_INVOKABLE void openGoal(const QString &goalId);

    // "Your first goal", "New goal", or "5 goals" at the cap.
    static QString tileText(qint64 goals, bool atMax);

Q_SIGNALS:
    void changed();
    void layoutChanged();

private:
    void relink();
    void rebuild();
    GoalGridEntry entry(const HomeGoal &goal, const QString &today) const;

    QPointer<GoalsArea> m_area;
    QPointer<const HomeGoalsListModel> m_held;
    GoalGridEntriesModel *const m_goals;
    QList<QMetaObject::Connection> m_links;
    bool m_facesOn = true;
    bool m_atMax = false;
    bool m_firstLaunch = false;
    bool m_asList = false;
    TextSizeStep m_textStep = TextSizeStep::large;
    QString m_tileLabel;
    QString m_fullNote;
};
