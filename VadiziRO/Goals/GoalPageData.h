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
class GoalPageData : public GoalPageState, public HandedArea<GoalsArea>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GoalsArea *area READ area WRITE setArea NOTIFY inputsChanged)
    Q_PROPERTY(DraftsArea *drafts READ drafts WRITE setDrafts NOTIFY inputsChanged)
    Q_PROPERTY(SpeechEngine *speech READ speech WRITE setSpeech NOTIFY inputsChanged)

public:
    explicit GoalPageData(QObject *parent = nullptr) : GoalPageState(nullptr, nullptr, nullptr, parent) { }

    void setArea(GoalsArea *area)
    {
        if (handArea(area))
            Q_EMIT inputsChanged();
    }
    DraftsArea *drafts() const { return m_draftsArea; }
    void setDrafts(DraftsArea *drafts)
    {
        if (hand(m_draftsArea, drafts))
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
        attach(m_handed, m_draftsArea);
        voice()->setEngine(m_speechEngine);
    }

    QPointer<DraftsArea> m_draftsArea;
    QPointer<SpeechEngine> m_speechEngine;
};
