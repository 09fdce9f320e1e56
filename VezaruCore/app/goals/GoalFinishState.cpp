#include "app/goals/GoalFinishState.h"

#include "app/goals/GoalsArea.h"
#include "base/Graphemes.h"
#include "base/Spawn.h"
#include "home/WinsShelf.h"

#include <QRegularExpression>

GoalFinishState::GoalFinishState(GoalsArea *goals, QObject *parent) : QObject(parent)
{
    attach(goals);
}

void GoalFinishState::attach(GoalsArea *goals)
{
    if (!goals || m_goals)
        return;
    m_goals = goals;
    // The goal is read once it is set and kept: after the close it leaves the
    // home payload, and the view still shows it until its presenter lets go.
    connect(goals, &GoalsArea::sessionChanged, this, &GoalFinishState::refresh);
    // A goal set before the area came: read it now.
    if (!m_goalId.isEmpty())
        refresh();
}

QString GoalFinishState::tooLongNote(qsizetype over)
{
    return QStringLiteral("Too long for the plaque: each dash becomes a comma. Take out ")
        + (over == 1 ? QStringLiteral("1 character.") : QString::number(over) + QStringLiteral(" characters."));
}

QString GoalFinishState::noteFor(const QString &text)
{
    if (GoalCloseCopy::cleanEngraving(text))
        return {};
    static const QString breaks = QStringLiteral("\n\v\f\r\u0085\u2028\u2029");
    for (const QChar c : text)
        if (breaks.contains(c))
            return lineBreakNote;
    if (text.trimmed().isEmpty())
        return blankNote;
    // Cleaning rejects only an empty, a broken or a long text: this one is long.
    static const QRegularExpression dash(QStringLiteral("\\s*[\u2013\u2014]\\s*"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QString cleaned = text;
    cleaned.replace(dash, QStringLiteral(", "));
    return tooLongNote(Graphemes::count(cleaned.trimmed()) - engravingLimit);
}

void GoalFinishState::setGoalId(const QString &goalId)
{
    if (goalId == m_goalId)
        return;
    m_goalId = goalId;
    m_goal.reset();
    refresh();
}

void GoalFinishState::setVia(const QString &via)
{
    if (via == m_via)
        return;
    m_via = via;
    Q_EMIT viaChanged();
}

void GoalFinishState::refresh()
{
    const std::optional<HomeGoal> goal = m_goals ? m_goals->crewGoal(m_goalId) : std::nullopt;
    if (!goal) {
        // Gone after the close (or never there): keep what was shown.
        if (!m_goal) {
            m_goal = GoalFinishGoal();
            Q_EMIT goalChanged();
        }
        return;
    }
    m_stepsDone = goal->progress.steps.done;
    const GoalFinishGoal next{
        true,
        goal->title,
        GoalCloseCopy::doneTitle(goal->title),
        goal->kind,
        {goal->helper.name, HelperShapes::rawValue(goal->helper.shape), goal->helper.colour, goal->helper.initial,
         goal->title},
    };
    if (next == m_goal)
        return;
    m_goal = next;
    Q_EMIT goalChanged();
}

bool GoalFinishState::facesOn() const
{
    const HomeStore *home = m_goals ? m_goals->home() : nullptr;
    return !home || !home->value() || home->value()->viewer.facesOn;
}

QString GoalFinishState::wellRun() const
{
    const HomeStore *home = m_goals ? m_goals->home() : nullptr;
    return GoalCloseCopy::wellRun(home && home->value() ? home->value()->owner.first : QString());
}

QString GoalFinishState::movesToWins() const
{
    return GoalCloseCopy::movesToWins;
}

bool GoalFinishState::celebrates() const
{
    return GoalCloseCopy::celebrates(goal().kind) && m_goals && m_goals->celebrationsOn();
}

void GoalFinishState::setEngraving(const QString &text)
{
    const QString next = Graphemes::count(text) > engravingLimit ? Graphemes::left(text, engravingLimit) : text;
    // A cut text differs from what the field holds: tell the field either way.
    const bool cut = next != text;
    if (next == m_engraving && !cut)
        return;
    m_engraving = next;
    Q_EMIT engravingChanged();
    // `canSave` follows the engraving too; it is announced with the saving state.
    Q_EMIT savingChanged();
}

QString GoalFinishState::plaqueText() const
{
    return GoalCloseCopy::onThePlaque(m_engraving);
}

bool GoalFinishState::canSave() const
{
    if (m_saving)
        return false;
    const QString why = engravingNote();
    return why.isEmpty() || why == blankNote;
}

void GoalFinishState::appear()
{
    // Only the first time: coming back to the view keeps what was typed.
    if (m_appeared || !m_goals)
        return;
    m_appeared = true;
    const ClientClock clock = m_goals->clock();
    setEngraving(GoalCloseCopy::plaqueLine(m_stepsDone, clock.dayString(clock.now())));
}

void GoalFinishState::change()
{
    if (m_editing)
        return;
    m_editing = true;
    Q_EMIT editingChanged();
}

void GoalFinishState::save()
{
    if (!canSave() || m_goalId.isEmpty() || !m_goals)
        return;
    m_saving = true;
    Q_EMIT savingChanged();
    spawn(runSave(this, m_goalId, GoalCloseCopy::cleanEngraving(m_engraving), m_via));
}

QCoro::Task<> GoalFinishState::runSave(QPointer<GoalFinishState> self, QString goalId, std::optional<QString> engraving,
                                       QString via)
{
    QPointer<GoalsArea> area = self->m_goals;
    if (!area)
        co_return;
    const std::optional<QString> said
        = co_await area->closeGoal(goalId, QStringLiteral("done"), std::move(engraving), via);
    if (!said && area)
        area->setRoute({});
    if (!self)
        co_return;
    if (said) {
        self->m_note = *said;
        Q_EMIT self->noteChanged();
    }
    self->m_saving = false;
    Q_EMIT self->savingChanged();
    if (!said)
        Q_EMIT self->closed();
}
