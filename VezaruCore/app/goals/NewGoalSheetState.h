#pragma once
#include "app/goals/GoalSheetCards.h"
#include "goals/NewGoalSession.h"
#include "voice/VoiceInput.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class GoalsArea;
class SpeechEngine;

// One showing of the new-goal sheet: the words, the start, meeting the helper
// the service proposes, another draw and the keep, with every sentence the
// sheet shows. The goal session behind it outlives the sheet until its last
// request settles, so a goal created or kept after the sheet closed is still
// thrown away or opened.
class NewGoalSheetState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Full at the goal cap.
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString stage READ stage NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString fullText READ fullText NOTIFY changed)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY changed)
    Q_PROPERTY(bool atCap READ atCap NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool listening READ listening NOTIFY changed)
    Q_PROPERTY(QString voiceLabel READ voiceLabel NOTIFY changed)
    Q_PROPERTY(QString voiceError READ voiceError NOTIFY changed)
    Q_PROPERTY(VoiceInput *voice READ voice CONSTANT)
    // The helper met; empty before one is.
    Q_PROPERTY(GoalHelperFace helper READ helper NOTIFY changed)
    Q_PROPERTY(NewGoalMeet meet READ meet NOTIFY changed)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY changed)
    Q_PROPERTY(bool quick READ quick NOTIFY changed)
    Q_PROPERTY(bool keeping READ keeping NOTIFY changed)
    Q_PROPERTY(bool canKeep READ canKeep NOTIFY changed)
    Q_PROPERTY(bool canTryAnother READ canTryAnother NOTIFY changed)

public:
    // What the sheet shows: the words, the full-text note, or the helper met.
    // Read in QML as `NewGoalSheetData.View.Meet`.
    enum class View { Compose, Full, Meet };
    Q_ENUM(View)

    // The speech engine takes the dictation.
    NewGoalSheetState(GoalsArea *goals, SpeechEngine *speech, QObject *parent = nullptr);
    // The goals area handed after construction, as QML hands it; the first one counts.
    void attach(GoalsArea *goals);
    ~NewGoalSheetState() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    View view() const;
    QString stage() const;
    QString title() const;
    QString prompt() const;
    QString placeholder() const;
    QString hint() const;
    QString fullText() const;
    QString closeLabel() const;
    bool atCap() const;
    bool canStart() const;
    QString startLabel() const;
    QString error() const;
    bool listening() const;
    QString voiceLabel() const;
    // Why the last start of a dictation failed; the next start clears it.
    QString voiceError() const { return m_voice->error(); }
    GoalHelperFace helper() const;
    // The meeting's words: {title, setUpLine, goalTitle, body, reasonLine,
    // keepLabel, tryAnother, showTryAnother, exhaustedLine}.
    NewGoalMeet meet() const;
    bool facesOn() const;
    bool quick() const;
    bool keeping() const;
    bool canKeep() const;
    bool canTryAnother() const;

    NewGoalSession *session() const { return m_session; }
    // The words' dictation: its heard text replaces the words.
    VoiceInput *voice() const { return m_voice; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void keep();
    Q_INVOKABLE void tryAnother();
    Q_INVOKABLE void toggleVoice();
    // The sheet closes: dictation stops and an undecided goal is thrown away.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void textChanged();
    void changed();

private:
    void setLockNote(const QString &note);
    void onKept(const QString &goalId);
    static QCoro::Task<> retire(QPointer<NewGoalSession> session);
    static QCoro::Task<> settleKept(QPointer<GoalsArea> goals, QString goalId);

    QPointer<GoalsArea> m_goals;
    QPointer<NewGoalSession> m_session;
    VoiceInput *const m_voice;
    QString m_text;
    QString m_lockNote; // "Unlock Vezaru first." after a start or keep while locked
    bool m_closed = false;
};
