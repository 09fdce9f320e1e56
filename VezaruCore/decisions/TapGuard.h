#pragma once
#include <QHash>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>

// Remembers recent movement on screen and answers whether a tap on a decision
// control may be taken now, so a tap aimed at one row never lands on the row
// that just slid under it. A plain value with no clock: every call is given the
// current monotonic instant (milliseconds, Clock::elapsedMs()). Durations are
// milliseconds too.
class TapGuard
{
public:
    enum class Verb { Approve, Cancel, Edit, Later, Retry, Reason, MarkDone, Move, Undo };

    static QString rawValue(Verb verb);
    static std::optional<Verb> verbFromRaw(const QString &raw);
    static const QList<Verb> &allVerbs();
    // An undo is never held back.
    static bool isGuarded(Verb verb) { return verb != Verb::Undo; }

    // Added to every hold and vacancy; also how long Undo controls stay unarmed.
    static constexpr qint64 quietPad = 800;
    // Length of a list's redraw window after its context changed.
    static constexpr qint64 redrawHold = 500;
    // The approval card's wait after a decision before it shrinks.
    static constexpr qint64 shrinkDelay = 1000;
    // One ordinary motion: a card shrinking, a toast leaving, the window unlocking.
    static constexpr qint64 motionHold = 350;
    // The largest change of a row's origin or size (points) that is not a move.
    static constexpr double moveTolerance = 0.5;

    // A rectangle something tappable just left, blocking taps over it until `until`.
    struct Vacancy
    {
        QRectF rect;
        qint64 until = 0;
        bool covers(const std::optional<QRectF> &rect, qint64 now) const;
        bool operator==(const Vacancy &other) const { return rect == other.rect && until == other.until; }
    };

    void holdTaps(qint64 durationMs, qint64 now);
    void markVacancy(const QRectF &rect, qint64 durationMs, qint64 now);
    // Records a layout report; true when it held taps because rows moved.
    bool noteLayout(const QString &list, const std::optional<QUuid> &view, const QHash<QString, QRectF> &rows,
                    int context, qint64 now);
    void noteContext(const QString &list, const QUuid &view, int context, qint64 now);
    void noteShown(const QString &list, const QUuid &view);
    void noteHidden(const QString &list, const QUuid &view);

    bool blocks(Verb verb, const std::optional<QRectF> &rect, qint64 now) const;
    bool allows(Verb verb, qint64 now) const;
    bool acceptsTaps(qint64 now) const;

    std::optional<qint64> quietUntil() const { return m_quietUntil; }
    std::optional<Vacancy> vacancy() const { return m_vacancy; }

    static bool rowsMoved(const QHash<QString, QRectF> &oldRows, const QHash<QString, QRectF> &newRows);
    // (delay, hold) of the approval card's shrink after a decision.
    static std::pair<qint64, qint64> shrinkTiming(bool reduceMotion);
    static bool hasElapsed(qint64 since, qint64 now, qint64 atLeastMs) { return now >= since + atLeastMs; }
    static double seconds(qint64 ms) { return double(ms) / 1000.0; }

private:
    struct ListState
    {
        std::optional<QUuid> view;
        std::optional<QHash<QString, QRectF>> rows;
        int context = 0;
        bool hidden = false;
        std::optional<qint64> redrawUntil;
    };

    std::optional<qint64> m_quietUntil;
    std::optional<Vacancy> m_vacancy;
    QHash<QString, ListState> m_lists;
};
