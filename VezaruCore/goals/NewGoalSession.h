#pragma once
#include "goals/NewGoalFlow.h"
#include "goals/NewGoalNonce.h"
#include "net/APIClient.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

// The new-goal sheet's session: runs the flow against the service through
// "goal-create" and "goal-helper" (another, keep, discard). One per showing
// of the sheet. Main thread only.
//
// Races it closes: one draw at a time, and no keep while a draw is in flight
// (the service keeps the helper it last proposed, which must be the one on
// screen); a keep reply that names a helper replaces the one shown; a create
// that lands after the sheet closed, or a keep that fails after it closed,
// throws the goal away so none is left undecided.
class NewGoalSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(QString words READ words WRITE setWords NOTIFY wordsChanged)
    Q_PROPERTY(QString goalId READ goalId NOTIFY meetChanged)
    Q_PROPERTY(QString goalTitle READ goalTitle NOTIFY meetChanged)
    Q_PROPERTY(QString helperName READ helperName NOTIFY meetChanged)
    Q_PROPERTY(QString helperShape READ helperShape NOTIFY meetChanged)
    Q_PROPERTY(QString helperColour READ helperColour NOTIFY meetChanged)
    Q_PROPERTY(bool exhausted READ exhausted NOTIFY exhaustedChanged)
    Q_PROPERTY(int draws READ draws NOTIFY drawsChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool drawing READ drawing NOTIFY drawingChanged)
    Q_PROPERTY(bool canTryAnother READ canTryAnother NOTIFY controlsChanged)
    Q_PROPERTY(bool canKeep READ canKeep NOTIFY controlsChanged)
public:
    enum class Stage { compose, starting, meet, keeping, kept, discarded };
    Q_ENUM(Stage)

    explicit NewGoalSession(QPointer<APIClient> client, QObject *parent = nullptr);
    ~NewGoalSession() override;

    // The most open goals the service allows (the home payload's counts.max).
    void setGoalCap(qint64 cap) { m_cap = cap; }
    qint64 goalCap() const { return m_cap; }
    // For the spoken announcements.
    void setFacesOn(bool on) { m_facesOn = on; }

    Stage stage() const { return Stage(int(m_flow.stage)); }
    const NewGoalFlow &flow() const { return m_flow; }
    QString words() const { return m_words; }
    void setWords(const QString &words);
    QString goalId() const;
    QString goalTitle() const;
    QString helperName() const;
    QString helperShape() const;
    QString helperColour() const;
    bool exhausted() const { return m_flow.exhausted; }
    int draws() const { return m_flow.draws; }
    QString error() const { return m_flow.error.value_or(QString()); }
    bool drawing() const { return m_drawing; }
    bool canTryAnother() const { return m_flow.canTryAnother() && !m_drawing; }
    bool canKeep() const { return m_flow.stage == NewGoalFlow::Stage::meet && !m_drawing; }

    // Each returns false when the current state does not take it. Callers may
    // drop the task; it runs to its end on its own.
    QCoro::Task<bool> start();
    QCoro::Task<bool> tryAnother();
    QCoro::Task<bool> keep();
    // The sheet closes without keeping (or while a keep is in flight).
    QCoro::Task<void> close();

Q_SIGNALS:
    void stageChanged();
    void wordsChanged();
    void meetChanged();
    void exhaustedChanged();
    void drawsChanged();
    void errorChanged();
    void drawingChanged();
    void controlsChanged();
    // A sentence to read aloud: the set-up line on meeting, "Meet X." per draw.
    void announcement(const QString &text);
    void goalKept(const QString &goalId);
    void goalThrownAway(const QString &goalId);

private:
    struct Shown
    {
        NewGoalFlow flow;
        bool drawing = false;
        bool canTryAnother = false;
        bool canKeep = false;
    };
    Shown shown() const;
    void publish(const Shown &before);
    QCoro::Task<void> throwAway(QString goalId);
    static QCoro::Task<bool> throwAwayWith(QPointer<APIClient> client, QString goalId);

    QPointer<APIClient> m_client;
    NewGoalFlow m_flow;
    NewGoalNonce m_nonce;
    QString m_words;
    qint64 m_cap = 12;
    bool m_facesOn = true;
    bool m_drawing = false;
    bool m_closed = false; // the sheet is gone
};
