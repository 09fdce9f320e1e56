// The objects the views read, one per screen area.
#include "app/AppModel.h"
#include "app/DraftsArea.h"
#include "app/HomeArea.h"
#include "voice/SpeechEngine.h"

void AppModel::makeAreas()
{
    m_speech = new SpeechEngine(this);
    m_drafts = new DraftsArea(this);
    m_home = new HomeArea(this);
    m_conversation = new ConversationArea(this);
    m_goalsArea = new GoalsArea(this);
    m_signInArea = new SignInArea(this);
    m_learning = new LearningArea(this);
    m_account = new AccountArea(this);
}
