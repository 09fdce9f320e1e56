#pragma once
#include "Controls/HandedInputs.h"
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalPageState.h"
#include "app/goals/GoalsArea.h"
#include "voice/SpeechEngine.h"

#include <QtQml/qqmlregistration.h>

// A goal page's model as QML makes it: over the goals area, the drafts area's
// undo and the speech engine handed to it (AppModel.goalsArea, AppModel.drafts,
// AppModel.speech). It shows nothing until it has both areas.
class GoalPageData : public GoalPageState, public HandedArea<GoalPageData, GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea)
    Q_PROPERTY(DraftsArea *drafts READ drafts WRITE setDrafts)
    Q_PROPERTY(SpeechEngine *speech READ speech WRITE setSpeech)

public:
    explicit GoalPageData(QObject *parent = nullptr) : GoalPageState(nullptr, nullptr, nullptr, parent) { }

    DraftsArea *drafts() const { return m_draftsArea; }
    void setDrafts(DraftsArea *drafts) { hand(m_draftsArea, drafts); }
    SpeechEngine *speech() const { return m_speechEngine; }
    void setSpeech(SpeechEngine *speech) { hand(m_speechEngine, speech); }

    // Takes what it was handed so far.
    void attach(GoalsArea *goals)
    {
        GoalPageState::attach(goals, m_draftsArea);
        voice()->setEngine(m_speechEngine);
    }

private:
    QPointer<DraftsArea> m_draftsArea;
    QPointer<SpeechEngine> m_speechEngine;
};
