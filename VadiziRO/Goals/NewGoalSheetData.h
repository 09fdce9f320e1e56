#pragma once
#include "Controls/HandedInputs.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/NewGoalSheetState.h"
#include "voice/SpeechEngine.h"

#include <QtQml/qqmlregistration.h>

// One showing of the new-goal sheet as QML makes it: over the goals area and
// the speech engine handed to it (AppModel.goalsArea, AppModel.speech).
class NewGoalSheetData : public NewGoalSheetState, public HandedArea<GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea NOTIFY inputsChanged)
    Q_PROPERTY(SpeechEngine *speech READ speech WRITE setSpeech NOTIFY inputsChanged)

public:
    explicit NewGoalSheetData(QObject *parent = nullptr) : NewGoalSheetState(nullptr, nullptr, parent) { }

    void setArea(GoalsArea *area)
    {
        if (handArea(area))
            Q_EMIT inputsChanged();
    }
    SpeechEngine *speech() const { return m_speechEngine; }
    void setSpeech(SpeechEngine *speech)
    {
        if (hand(m_speechEngine, speech))
            Q_EMIT inputsChanged();
    }

Q_SIGNALS:
    void inputsChanged();

private:
    void takeInputs() override
    {
        attach(m_handed);
        voice()->setEngine(m_speechEngine);
    }

    QPointer<SpeechEngine> m_speechEngine;
};
