// The objects the views read, one per screen area, and what each is handed
// for a session.
#include "app/AppModel.h"
#include "app/DraftsArea.h"
#include "app/HomeArea.h"
#include "voice/SpeechEngine.h"

void AppModel::makeAreas()
{
    m_speech = new SpeechEngine(this);
    m_drafts = new DraftsArea(this);
    // Every card shows the minute, the layout and the lock.
    for (auto changed : {&AppModel::minuteChanged, &AppModel::homeAvailableChanged, &AppModel::lockedChanged})
        QObject::connect(this, changed, m_drafts, &DraftsArea::refreshCards);
    // Reconciled first, so the snapshot counts only the drafts still showing.
    QObject::connect(m_drafts, &DraftsArea::reconciled, this, [this] { publishFromStores(); });
    QObject::connect(m_drafts, &DraftsArea::decisionCommitted, this, &AppModel::decisionCommitted);
    m_home = new HomeArea(this);
    m_conversation = new ConversationArea(m_speech, this);
    // The name and whether the person may act show on the conversation's screen.
    for (auto changed : {&AppModel::sessionChanged, &AppModel::canActChanged})
        QObject::connect(this, changed, m_conversation, &ConversationArea::changed);
    m_goalsArea = new GoalsArea(this);
    m_signInArea = new SignInArea(this);
    m_learning = new LearningArea(this);
    m_account = new AccountArea(this);
}

SessionBundle AppModel::sessionBundle()
{
    // The areas give the bundle back before the model goes (see ~AppModel).
    SessionBundle bundle;
    bundle.api = m_api.get();
    bundle.approvals = approvals();
    bundle.home = crew();
    bundle.time = m_clock;
    bundle.defaults = m_defaults;
    bundle.clock = [this] { return clock(); };
    bundle.assistantName = [this] { return assistantName(); };
    bundle.locked = [this] { return m_locked; };
    bundle.toast = [this](const QString &text) { showToast(text); };
    bundle.allowTap = [this](const QString &verb, const QString &key) { return allowTap(verb, key); };
    bundle.holdTaps = [this](double seconds) { holdTaps(seconds); };
    bundle.holdBack = [this](const QString &key) { holdBackTap(key); };
    bundle.homeLayout = [this] { return m_homeAvailable; };
    bundle.talk = [this](const QString &prefill) { talk(prefill); };
    bundle.openGoal = [this](const QString &goalId) { openGoal(goalId, false); };
    bundle.takeEditRequest = [this](const QString &draftId) { return consumeEditRequest(draftId); };
    bundle.laterItems = [this] { return laterItems(); };

    bundle.thread = threadStore();
    bundle.client = m_session ? m_session->client : QString();
    bundle.windowShown = [this] { return mainWindowOnScreen(); };
    bundle.offline = [this] { return m_offlineCopy; };
    bundle.jitter = [this] { return pollJitter(); };
    bundle.takePrefill = [this] {
        const std::optional<QString> text = m_chatPrefill;
        if (text)
            setChatPrefill(std::nullopt);
        return text;
    };
    bundle.takeFocusRequest = [this] {
        if (!m_chiefFocus)
            return false;
        setChiefFocus(false);
        return true;
    };
    bundle.chooseFile = [this](const FileRequest &request, QObject *context, FileChooser::Done done) {
        chooseFile(request, context, std::move(done));
    };
    bundle.localReplyFile = [this](const ThreadAttachment &file) { return localReplyFile(file); };
    bundle.downloadReplyFile = [this](ThreadAttachment file) { return downloadReplyFile(std::move(file)); };
    return bundle;
}
