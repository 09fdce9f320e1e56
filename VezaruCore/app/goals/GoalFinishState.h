#pragma once
#include "app/goals/GoalSheetCards.h"
#include <QCoroTask>
#include <QObject>

#include <optional>
#include <QPointer>

class GoalsArea;

// The finish view of one open goal: the plaque's engraving as the person edits
// it, whether the moment is celebrated, and "Save and close". An engraving the
// plaque would not take (too long once dashes become commas, or holding a line
// break) is caught while typing and holds the save back; an emptied one says
// the plaque stays blank. Nothing is sent before the save.
class GoalFinishState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalChanged)
    // "app" or "suggestion", passed on to the close write.
    Q_PROPERTY(QString via READ via WRITE setVia NOTIFY viaChanged)
    Q_PROPERTY(GoalFinishGoal goal READ goal NOTIFY goalChanged)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY goalChanged)
    Q_PROPERTY(QString wellRun READ wellRun NOTIFY goalChanged)
    Q_PROPERTY(QString movesToWins READ movesToWins CONSTANT)
    // The goal's kind and the person's switch allow the pulse and hairlines.
    Q_PROPERTY(bool celebrates READ celebrates NOTIFY goalChanged)
    Q_PROPERTY(QString engraving READ engraving WRITE setEngraving NOTIFY engravingChanged)
    Q_PROPERTY(QString plaqueText READ plaqueText NOTIFY engravingChanged)
    Q_PROPERTY(QString engravingNote READ engravingNote NOTIFY engravingChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY savingChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)

public:
    explicit GoalFinishState(GoalsArea *goals, QObject *parent = nullptr);
    // The goals area handed after construction, as QML hands it; the first one counts.
    void attach(GoalsArea *goals);

    static constexpr int engravingLimit = 40;
    static inline const QString blankNote = QStringLiteral("The plaque stays blank.");
    static inline const QString lineBreakNote = QStringLiteral("The plaque takes one line. Take out the line break.");
    // "Too long for the plaque: each dash becomes a comma. Take out 2 characters."
    static QString tooLongNote(qsizetype over);
    // The note for `text` as the plaque would take it; empty when it takes it as it is.
    static QString noteFor(const QString &text);

    QString goalId() const { return m_goalId; }
    void setGoalId(const QString &goalId);
    QString via() const { return m_via; }
    void setVia(const QString &via);
    GoalFinishGoal goal() const { return m_goal.value_or(GoalFinishGoal()); }
    bool facesOn() const;
    QString wellRun() const;
    QString movesToWins() const;
    bool celebrates() const;
    QString engraving() const { return m_engraving; }
    // Cut to its first 40 characters as the person sees them.
    void setEngraving(const QString &text);
    QString plaqueText() const;
    QString engravingNote() const { return noteFor(m_engraving); }
    bool editing() const { return m_editing; }
    bool saving() const { return m_saving; }
    bool canSave() const;
    QString note() const { return m_note; }

    // The view came on screen: the first time, the engraving becomes the plaque line.
    Q_INVOKABLE void appear();
    // "Change": the engraving becomes a field and stays one.
    Q_INVOKABLE void change();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void goalChanged();
    void viaChanged();
    void engravingChanged();
    void editingChanged();
    void savingChanged();
    void noteChanged();
    // The goal is closed; the presenter dismisses the view.
    void closed();

private:
    void refresh();
    static QCoro::Task<> runSave(QPointer<GoalFinishState> self, QString goalId, std::optional<QString> engraving,
                                 QString via);

    QPointer<GoalsArea> m_goals;
    QString m_goalId;
    QString m_via = QStringLiteral("app");
    std::optional<GoalFinishGoal> m_goal; // none until the goal is first looked up
    qint64 m_stepsDone = 0;
    QString m_engraving;
    bool m_appeared = false;
    bool m_editing = false;
    bool m_saving = false;
    QString m_note;
};
