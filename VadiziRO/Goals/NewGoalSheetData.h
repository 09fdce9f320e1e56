#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/NewGoalSheetState.h"
#include "voice/SpeechEngine.h"

#include <QtQml/qqmlregistration.h>

// One showing of the new-goal sheet as QML makes it: over the goals area and
// the speech engine handed to it (AppModel.goalsArea, AppModel.speech).
class NewGoalSheetData : public NewGoalSheetState, public HandedArea<NewGoalSheetData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)
    Q_PROPERTY(SpeechEngine *speech READ speech WRITE setSpeech)

public:
    explicit NewGoalSheetData(QObject *parent = nullptr) : NewGoalSheetState(nullptr, nullptr, parent) { }

    SpeechEngine *speech() const { return m_speechEngine; }
    void setSpeech(SpeechEngine *speech) { hand(m_speechEngine, speech); }

    // Takes what it was handed so far.
    void attach(GoalsArea *goals)
    {
        NewGoalSheetState::attach(goals);
        voice()->setEngine(m_speechEngine);
    }

private:
    QPointer<SpeechEngine> m_speechEngine;
};
