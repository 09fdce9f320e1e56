/*
 * Moves the learned, rules, skills and trust pages' data between the service and their list
 * models. A load sets its state to Loading, then spawns a static coroutine that fetches, checks
 * that its answer is still wanted and fills the lists; a write reports through changed() and, if
 * taken, runs the matching load again. The coroutines hold the area by a QPointer and compare
 * m_generation, which moves with every session, while loads also compare a sequence number of
 * their own. Calls to the service go through canCall(), so a locked or absent session gives an
 * empty answer or false.
 */
#include "app/learning/LearningArea.h"

#include "app/conversation/ConversationArea.h"
#include "base/SafeFiles.h"
#include "base/Spawn.h"
#include "conversation/ChatSession.h"
#include "learning/LearningCalls.h"

LearningArea::LearningArea(ConversationArea *conversation, Clock *clock, Ways ways, QObject *parent)
    : QObject(parent), m_conversation(conversation), m_clock(clock), m_ways(std::move(ways)), m_connections(new ConnectionsListModel(this)), m_comingSoon(new ComingSoonListModel(this)),
      m_stripApps(new StripAppsListModel(this)), m_notes(new MemoryNotesListModel(this)),
      m_heldNotes(new HeldNotesListModel(this)), m_receipts(new ReceiptsListModel(this)),
      m_noteChanges(new NoteChangesListModel(this)), m_rules(new RulesListModel(this)),
      m_skills(new SkillsListModel(this)), m_claims(new TrustClaimsListModel(this)), m_rulesTexts(new RulesTexts(this)),
      m_trustLines(new TrustLines(this))
{
    // Connected first, so the sentences are new before any view hears of the change.
    connect(this, &LearningArea::rulesChanged, this, [this] { m_rulesTexts->set(rulesTextValues()); });
    connect(this, &LearningArea::trustChanged, this, [this] { m_trustLines->set(trustLineValues()); });
    // No rulesChanged has been emitted yet, so the first sentences are set by hand.
    m_rulesTexts->set(rulesTextValues());
    refreshConnectionList();
}

LearningArea::~LearningArea()
{
    // Not endSession(): that one emits signals, and views must not be called into an object that
    // is being destroyed.
    dropSession();
}

void LearningArea::beginSession(SessionBundle session)
{
    // The session is in place before retarget(), so whoever reacts to its signals already reads
    // the new one.
    m_session = std::move(session);
    retarget();
}

void LearningArea::endSession()
{
    m_session.reset();
    // Done at sign-out and not in beginSession(), so a session that merely replaces another keeps
    // the connect-apps state.
    clearConnections();
    retarget();
}

void LearningArea::dropSession()
{
    if (m_connectPoll) {
        // The running poll has a CancelToken of its own, so it must be told to stop before this
        // one is let go.
        m_connectPoll->cancel();
        m_connectPoll.reset();
    }
    // Makes answers still in flight fail their generation check, so they change and announce
    // nothing.
    ++m_generation;
    m_session.reset();
}

// A new session (or none): what the last person's pages showed goes.
void LearningArea::retarget()
{
    // A load started under generation 3 finds 4 when it resumes and returns before touching the
    // emptied lists.
    ++m_generation;
    m_memory.reset();
    m_memoryLoad = m_rulesLoad = m_skillsLoad = m_trustLoad = Load::Idle;
    m_notes->clear();
    m_heldNotes->clear();
    m_receipts->clear();
    m_noteChanges->clear();
    m_rules->clear();
    m_skills->clear();
    m_claims->clear();
    m_trustPayload.reset();
    m_memoryFailed = false;
    m_rulesAnswered = false;
    m_ruleBusy.clear();
    m_ruleError.clear();
    m_skillsAnswered = m_skillsFailed = false;
    m_skillBusy.clear();
    m_skillError.clear();
    m_openVersions.clear();
    m_decided.clear();
    m_noteBusy.clear();
    m_noteError.clear();
    m_trustBusy = false;
    m_trustNote.clear();
    m_fetched.reset();
    // The signals come after all the resets, so a view that reads several properties never sees
    // one person's data mixed with the next one's.
    Q_EMIT memoryChanged();
    Q_EMIT rulesChanged();
    Q_EMIT skillsChanged();
    Q_EMIT trustChanged();
    refreshConnectionList();
}

// ---- the service's reads and writes

QCoro::Task<std::optional<MemoryFactsPayload>> LearningArea::fetchMemoryFacts()
{
    // The caller cannot tell a refused call from a failed one: with the window locked,
    // loadMemory() ends in Load::Failed.
    if (!canCall())
        co_return std::nullopt;
    co_return co_await LearningCalls::memoryFacts(m_session->api);
}

// The id is taken by value because the coroutine can outlive the caller's string while it waits.
QCoro::Task<bool> LearningArea::sendMemoryStage(QString factId, bool keep)
{
    if (!canCall())
        co_return false;
    co_return co_await LearningCalls::decideMemoryStage(m_session->api, factId, keep);
}

QCoro::Task<std::optional<CorrectionRulesPayload>> LearningArea::fetchCorrectionRules()
{
    if (!canCall())
        co_return std::nullopt;
    co_return co_await LearningCalls::correctionRules(m_session->api);
}

QCoro::Task<bool> LearningArea::sendCorrectionRule(QString ruleId, bool activate)
{
    if (!canCall())
        co_return false;
    co_return co_await LearningCalls::setCorrectionRule(m_session->api, ruleId, activate);
}

QCoro::Task<std::optional<TaughtSkillsPayload>> LearningArea::fetchTaughtSkills()
{
    if (!canCall())
        co_return std::nullopt;
    co_return co_await LearningCalls::taughtSkills(m_session->api);
}

QCoro::Task<bool> LearningArea::sendTaughtSkill(JSONValue::Object body)
{
    if (!canCall())
        co_return false;
    co_return co_await LearningCalls::setTaughtSkill(m_session->api, std::move(body));
}

QCoro::Task<std::optional<TrustPayload>> LearningArea::fetchTrust()
{
    if (!canCall())
        co_return std::nullopt;
    co_return co_await LearningCalls::trust(m_session->api);
}

QCoro::Task<std::optional<QByteArray>> LearningArea::fetchTrustRecord(int days)
{
    if (!canCall())
        co_return std::nullopt;
    co_return co_await LearningCalls::trustExport(m_session->api, days);
}

QCoro::Task<std::optional<QByteArray>> LearningArea::fetchTrustKey()
{
    if (!canCall())
        co_return std::nullopt;
    co_return co_await LearningCalls::trustKey(m_session->api);
}

QCoro::Task<> LearningArea::askToForget(QString fact)
{
    // A locked session or an empty phrase does nothing; with no session at all the method goes on
    // and just asks for the conversation.
    if ((m_session && m_session->locked()) || fact.isEmpty())
        co_return;
    QPointer<ChatSession> chat(m_session ? m_conversation->chat() : nullptr);
    if (!chat) {
        Q_EMIT conversationWanted(std::nullopt);
        co_return;
    }
    // The service reads this as an ordinary message of the conversation.
    Self self(this);
    // The conversation is asked for after the send has finished. The phrase "my old address" goes
    // out as "forget my old address".
    co_await chat->send(QStringLiteral("forget ") + fact);
    if (self)
        Q_EMIT self->conversationWanted(std::nullopt);
}

// ---- memory

void LearningArea::loadMemory()
{
    // Set before the spawn: a QCoro task runs at once up to its first real wait, so a refused load
    // may already be Failed when spawn returns, and Loading set afterwards would hide that.
    m_memoryLoad = Load::Loading;
    Q_EMIT memoryChanged();
    // Two quick loads get, say, 5 and 6; the answer to 5 then finds m_memorySeq at 6 and is
    // dropped, whichever arrives first.
    spawn(runLoadMemory(this, m_generation, ++m_memorySeq));
}

QCoro::Task<> LearningArea::runLoadMemory(Self self, int generation, int seq)
{
    std::optional<MemoryFactsPayload> payload = co_await self->fetchMemoryFacts();
    // An older load answering late is dropped: the newest one decides.
    if (!self || self->m_generation != generation || self->m_memorySeq != seq)
        co_return;
    self->m_memoryLoad = payload ? Load::Ready : Load::Failed;
    // A failed reload keeps what was shown.
    if (payload) {
        self->m_notes->update(payload);
        self->m_receipts->apply(payload->receipts);
        self->m_noteChanges->apply(payload->changed);
        // Moved after the lists have read from it; the payload must not be used for its contents
        // below this line.
        self->m_memory = std::move(payload);
        self->applyHeld();
    }
    // True after a failed reload even though the earlier notes are still held in m_memory.
    self->m_memoryFailed = !self->m_memory.has_value() || self->m_memoryLoad == Load::Failed;
    Q_EMIT self->memoryChanged();
}

void LearningArea::decideNote(const QString &noteId, bool keep)
{
    // The generation is taken now, at the tap, so a session change during the write is noticed
    // when it ends.
    spawn(runWrite(this, m_generation, QStringLiteral("note"), noteId, sendMemoryStage(noteId, keep)));
}

void LearningArea::forget(const QString &phrase)
{
    spawn(askToForget(phrase));
}

// ---- rules

void LearningArea::loadRules()
{
    m_rulesLoad = Load::Loading;
    Q_EMIT rulesChanged();
    spawn(runLoadRules(this, m_generation, ++m_rulesSeq));
}

QCoro::Task<> LearningArea::runLoadRules(Self self, int generation, int seq)
{
    const std::optional<CorrectionRulesPayload> payload = co_await self->fetchCorrectionRules();
    // An older load answering late is dropped: the newest one decides.
    if (!self || self->m_generation != generation || self->m_rulesSeq != seq)
        co_return;
    self->m_rulesLoad = payload ? Load::Ready : Load::Failed;
    // Set on failure too: it says that an answer came back, and rulesLoad says which kind.
    self->m_rulesAnswered = true;
    // After a failure the earlier rules, switch and offerAt stay as they were.
    if (payload) {
        self->m_rules->apply(payload->rules);
        self->m_rulesOn = payload->on;
        self->m_offerAt = int(payload->offerAt);
    }
    Q_EMIT self->rulesChanged();
}

void LearningArea::setRule(const QString &ruleId, bool on)
{
    spawn(runWrite(this, m_generation, QStringLiteral("rule"), ruleId, sendCorrectionRule(ruleId, on)));
}

// ---- skills

void LearningArea::loadSkills()
{
    m_skillsLoad = Load::Loading;
    Q_EMIT skillsChanged();
    spawn(runLoadSkills(this, m_generation, ++m_skillsSeq));
}

QCoro::Task<> LearningArea::runLoadSkills(Self self, int generation, int seq)
{
    const std::optional<TaughtSkillsPayload> payload = co_await self->fetchTaughtSkills();
    // An older load answering late is dropped: the newest one decides.
    if (!self || self->m_generation != generation || self->m_skillsSeq != seq)
        co_return;
    self->m_skillsLoad = payload ? Load::Ready : Load::Failed;
    // An answer replaces the page whole: nothing read shows the failure instead.
    self->m_skillsAnswered = payload.has_value();
    // Unlike the memory page, a failed reload also withdraws the answered flag, although the rows
    // stay in the list.
    self->m_skillsFailed = !payload;
    if (payload) {
        self->m_skills->apply(payload->skills);
        self->m_skillsOn = payload->on;
        self->m_gatedRuns = int(payload->gatedRuns);
        self->openNewestTexts(*payload);
    }
    Q_EMIT self->skillsChanged();
}

// The shared path of the skill writes: the body says what to change, while the slug is just the id
// that changed() reports back.
void LearningArea::sendSkill(const QString &slug, JSONValue::Object body)
{
    spawn(runWrite(this, m_generation, QStringLiteral("skill"), slug, sendTaughtSkill(std::move(body))));
}

void LearningArea::setSkillOn(const QString &slug, bool on)
{
    sendSkill(slug, TaughtSkillsPayload::toggleBody(slug, on));
}

void LearningArea::activateVersion(const QString &slug, int version, const QString &hash, bool revert)
{
    sendSkill(slug, TaughtSkillsPayload::activateBody(slug, version, hash, revert));
}

void LearningArea::reviewRun(const QString &slug, const QString &run, bool ok)
{
    // The body names the run alone; the slug serves to label the result.
    sendSkill(slug, TaughtSkillsPayload::reviewBody(run, ok));
}

// A write the service took reloads the list it changed.
QCoro::Task<> LearningArea::runWrite(Self self, int generation, QString what, QString id, QCoro::Task<bool> write)
{
    // A QCoro task can be moved but not copied, and the write was already started when the caller
    // created it.
    const bool ok = co_await std::move(write);
    // No sequence number here: each write of the same session reports its own result, even when
    // several overlap.
    if (!self || self->m_generation != generation)
        co_return;
    // Emitted for failures as well, and before the reload, so listeners learn the result while the
    // list still shows the old rows.
    Q_EMIT self->changed(what, id, ok);
    if (!ok)
        co_return;
    // Anything other than "note" or "rule" reloads the skills, so a new kind of write needs its
    // own branch.
    if (what == QLatin1String("note"))
        self->loadMemory();
    else if (what == QLatin1String("rule"))
        self->loadRules();
    else
        self->loadSkills();
}

// ---- trust

void LearningArea::loadTrust()
{
    m_trustLoad = Load::Loading;
    Q_EMIT trustChanged();
    spawn(runLoadTrust(this, m_generation, ++m_trustSeq));
}

QCoro::Task<> LearningArea::runLoadTrust(Self self, int generation, int seq)
{
    const std::optional<TrustPayload> payload = co_await self->fetchTrust();
    // An older load answering late is dropped: the newest one decides.
    if (!self || self->m_generation != generation || self->m_trustSeq != seq)
        co_return;
    self->m_trustLoad = payload ? Load::Ready : Load::Failed;
    // Replaced even by nothing, so after a failed load trust() is empty, where the memory page
    // would keep its last payload.
    self->m_trustPayload = payload;
    if (payload)
        self->m_claims->apply(payload->claims);
    Q_EMIT self->trustChanged();
}

void LearningArea::exportTrust(int days, const QUrl &file)
{
    // The fetch and the save are joined in runSave(), which saveTrustKey() shares; they differ
    // just in the read they pass.
    spawn(runSave(this, file, fetchTrustRecord(days)));
}

void LearningArea::saveTrustKey(const QUrl &file)
{
    spawn(runSave(this, file, fetchTrustKey()));
}

// The bytes are kept exactly as the service sent them.
QCoro::Task<> LearningArea::runSave(Self self, QUrl file, QCoro::Task<std::optional<QByteArray>> read)
{
    const std::optional<QByteArray> bytes = co_await std::move(read);
    if (!self)
        co_return;
    // Checked from left to right: without bytes, or with a URL that is not a local file, nothing
    // is written and ok is false.
    const bool ok = bytes && file.isLocalFile() && SafeFiles::writeWhole(file.toLocalFile(), *bytes);
    // Sent for failures too, so whoever asked for the file always hears an end while the area
    // lives.
    Q_EMIT self->saved(file, ok);
}
