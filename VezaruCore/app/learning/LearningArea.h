#pragma once
#include "app/learning/RulesTexts.h"
#include "app/common/SessionBundle.h"
#include "app/learning/TrustLines.h"
#include "base/CancelToken.h"
#include "base/FileChooser.h"
#include "base/Way.h"
#include "learning/ConnectApps.h"
#include "learning/ConnectionsListModel.h"
#include "learning/MemoryNotesListModel.h"
#include "learning/RulesListModel.h"
#include "learning/SkillsListModel.h"
#include "learning/CorrectionRulesPayload.h"
#include "learning/MemoryFactsPayload.h"
#include "learning/TaughtSkillsPayload.h"
#include "learning/TrustClaimsListModel.h"
#include "learning/TrustPayload.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class ChatSession;
class ConversationArea;

// What the learned, rules, skills, trust and connect-apps pages see. The
// service keeps these; each load asks it again and the lists take the answer
// row by row. Lives as long as the model and reads the service through the
// session it is handed; every list empties when the session changes, and the
// connect-apps panel's state at sign-out. Loads and writes return at once:
// loads report through their `...Load` state, writes through `changed` (and
// reload their list on success). The conversation and the browser are the
// root's: the area asks for them with `conversationWanted` and `signInPageWanted`.
class LearningArea : public QObject
{
    Q_OBJECT
    // Load and Showing share value names; views always write the kind.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    // ---- connections
    Q_PROPERTY(ConnectionsListModel *connections READ connections CONSTANT)
    Q_PROPERTY(int connectedCount READ connectedCount NOTIFY connectionsChanged)
    Q_PROPERTY(bool showConnectApps READ showConnectApps NOTIFY connectionsChanged)
    Q_PROPERTY(QString connectWaiting READ connectWaiting NOTIFY connectionsChanged)
    Q_PROPERTY(QString connectMessage READ connectMessage NOTIFY connectionsChanged)
    // The catalogue's search; `connections` and `comingSoon` hold what it keeps.
    Q_PROPERTY(QString connectSearch READ connectSearch WRITE setConnectSearch NOTIFY connectionsChanged)
    Q_PROPERTY(ComingSoonListModel *comingSoon READ comingSoon CONSTANT)
    Q_PROPERTY(bool noAppMatches READ noAppMatches NOTIFY connectionsChanged)
    // The connected apps' strip: up to five, how many more, and its spoken label.
    Q_PROPERTY(StripAppsListModel *stripApps READ stripApps CONSTANT)
    Q_PROPERTY(int stripMore READ stripMore NOTIFY connectionsChanged)
    Q_PROPERTY(QString stripLabel READ stripLabel NOTIFY connectionsChanged)
    // ---- memory
    Q_PROPERTY(MemoryNotesListModel *notes READ notes CONSTANT)
    Q_PROPERTY(HeldNotesListModel *heldNotes READ heldNotes CONSTANT)
    Q_PROPERTY(Load memoryLoad READ memoryLoad NOTIFY memoryChanged)
    Q_PROPERTY(bool memoryOff READ memoryOff NOTIFY memoryChanged)
    Q_PROPERTY(bool memoryAbsent READ memoryAbsent NOTIFY memoryChanged)
    Q_PROPERTY(int memoryTotal READ memoryTotal NOTIFY memoryChanged)
    Q_PROPERTY(QString forgetScope READ forgetScope NOTIFY memoryChanged)
    Q_PROPERTY(QStringList notCovered READ notCovered NOTIFY memoryChanged)
    Q_PROPERTY(ReceiptsListModel *receipts READ receipts CONSTANT)
    Q_PROPERTY(NoteChangesListModel *noteChanges READ noteChanges CONSTANT)
    // ---- rules
    Q_PROPERTY(RulesListModel *rules READ rules CONSTANT)
    Q_PROPERTY(Load rulesLoad READ rulesLoad NOTIFY rulesChanged)
    Q_PROPERTY(bool rulesOn READ rulesOn NOTIFY rulesChanged)
    Q_PROPERTY(int offerAt READ offerAt NOTIFY rulesChanged)
    // ---- skills
    Q_PROPERTY(SkillsListModel *skills READ skills CONSTANT)
    Q_PROPERTY(Load skillsLoad READ skillsLoad NOTIFY skillsChanged)
    Q_PROPERTY(bool skillsOn READ skillsOn NOTIFY skillsChanged)
    Q_PROPERTY(int gatedRuns READ gatedRuns NOTIFY skillsChanged)
    // ---- trust
    Q_PROPERTY(TrustClaimsListModel *claims READ claims CONSTANT)
    Q_PROPERTY(Load trustLoad READ trustLoad NOTIFY trustChanged)
    // ---- the learned page: its texts and its decisions on held notes
    Q_PROPERTY(QString learnedTitle READ learnedTitle NOTIFY memoryChanged)
    Q_PROPERTY(QString waitingIntro READ waitingIntro NOTIFY memoryChanged)
    Q_PROPERTY(QString emptyNotesText READ emptyNotesText NOTIFY memoryChanged)
    Q_PROPERTY(Showing learnedState READ learnedState NOTIFY memoryChanged) // Loading, Failed, Content
    Q_PROPERTY(int noteGroupCount READ noteGroupCount NOTIFY memoryChanged)
    Q_PROPERTY(QString countsLine READ countsLine NOTIFY memoryChanged)
    Q_PROPERTY(QString noteBusy READ noteBusy NOTIFY memoryChanged)
    Q_PROPERTY(QString noteError READ noteError NOTIFY memoryChanged)
    // ---- the rules page
    Q_PROPERTY(Showing rulesState READ rulesState NOTIFY rulesChanged)
    Q_PROPERTY(RulesTexts *rulesTexts READ rulesTexts CONSTANT)
    Q_PROPERTY(QString ruleBusy READ ruleBusy NOTIFY rulesChanged)
    Q_PROPERTY(QString ruleError READ ruleError NOTIFY rulesChanged)
    // ---- the taught-skills page
    Q_PROPERTY(Showing skillsState READ skillsState NOTIFY skillsChanged)
    Q_PROPERTY(QString skillsIntro READ skillsIntro NOTIFY skillsChanged)
    Q_PROPERTY(QString skillsEmptyText READ skillsEmptyText NOTIFY skillsChanged)
    Q_PROPERTY(QString skillBusy READ skillBusy NOTIFY skillsChanged)
    Q_PROPERTY(QString skillError READ skillError NOTIFY skillsChanged)
    // The version keys whose text is open.
    Q_PROPERTY(QStringList openVersions READ openVersions NOTIFY skillsChanged)
    // ---- the trust page's sentences and its downloads
    Q_PROPERTY(Showing trustState READ trustState NOTIFY trustChanged) // Loading, Off, Content
    Q_PROPERTY(TrustLines *trustLines READ trustLines CONSTANT)
    Q_PROPERTY(bool trustBusy READ trustBusy NOTIFY trustChanged)
    Q_PROPERTY(QString trustNote READ trustNote NOTIFY trustChanged)

public:
    enum class Load { Idle, Loading, Ready, Failed };
    Q_ENUM(Load)
    // What a page shows; read in QML as `LearningArea.Showing.Content`.
    enum class Showing { Loading, Failed, Off, Empty, Content };
    Q_ENUM(Showing)

    // What the area asks of the root, all of it given at construction and
    // asked only while a session is wired.
    struct Ways
    {
        // The session's own name for the assistant; empty when it gave none.
        Way<QString()> assistantName;
        // The one file chooser: trust files are saved through it.
        Way<void(const FileRequest &request, QObject *context, FileChooser::Done done)> chooseFile;
    };

    // The conversation area's chat is the one "forget" is sent into (none
    // before it exists); `clock` is the root's. Both outlive every session.
    LearningArea(ConversationArea *conversation, Clock *clock, Ways ways, QObject *parent = nullptr);
    ~LearningArea() override;

    // A session is wired: reads and writes go to its client from now on.
    void beginSession(SessionBundle session);
    // Signed out: the lists empty, and the connect-apps panel closes and forgets its state.
    void endSession();
    // The model goes: nothing runs on and nothing is announced.
    void dropSession();

    // ---- the service's reads and writes; nothing while locked or without a session
    QCoro::Task<std::optional<MemoryFactsPayload>> fetchMemoryFacts();
    QCoro::Task<bool> sendMemoryStage(QString factId, bool keep);
    QCoro::Task<std::optional<CorrectionRulesPayload>> fetchCorrectionRules();
    QCoro::Task<bool> sendCorrectionRule(QString ruleId, bool activate);
    QCoro::Task<std::optional<TaughtSkillsPayload>> fetchTaughtSkills();
    QCoro::Task<bool> sendTaughtSkill(JSONValue::Object body);
    QCoro::Task<std::optional<TrustPayload>> fetchTrust();
    QCoro::Task<std::optional<QByteArray>> fetchTrustRecord(int days);
    QCoro::Task<std::optional<QByteArray>> fetchTrustKey();
    // Asks the assistant, in the conversation, to forget a note, then opens the conversation.
    QCoro::Task<> askToForget(QString fact);

    // ---- the connect-apps panel
    // Asks for a provider's sign-in page and waits for the connection to
    // finish; nothing (and a message) when the service gives no page.
    QCoro::Task<std::optional<QUrl>> connectLink(QString provider);
    // Opens the panel once per installation and person, after the first run.
    void offerConnectApps();
    const ConnectStates &connectStates() const { return m_connectStates; }
    const std::optional<QStringList> &connectable() const { return m_connectable; }
    static inline const QString connectSeenPrefix = QStringLiteral("vezaru.connectSeen.v1.");

    ConnectionsListModel *connections() const { return m_connections; }
    int connectedCount() const;
    bool showConnectApps() const;
    QString connectWaiting() const;
    QString connectMessage() const;
    QString connectSearch() const;
    void setConnectSearch(const QString &search);
    ComingSoonListModel *comingSoon() const { return m_comingSoon; }
    bool noAppMatches() const { return m_connections->rowCount() == 0 && m_comingSoon->rowCount() == 0; }
    StripAppsListModel *stripApps() const { return m_stripApps; }
    int stripMore() const { return m_strip.more; }
    QString stripLabel() const;
    MemoryNotesListModel *notes() const { return m_notes; }
    HeldNotesListModel *heldNotes() const { return m_heldNotes; }
    Load memoryLoad() const { return m_memoryLoad; }
    bool memoryOff() const { return m_memory && m_memory->off; }
    bool memoryAbsent() const { return m_memory && m_memory->absent; }
    int memoryTotal() const { return m_memory ? int(m_memory->total) : 0; }
    QString forgetScope() const { return m_memory ? m_memory->forgetScope : QString(); }
    QStringList notCovered() const { return m_memory ? m_memory->notCovered : QStringList(); }
    ReceiptsListModel *receipts() const { return m_receipts; }
    NoteChangesListModel *noteChanges() const { return m_noteChanges; }
    RulesListModel *rules() const { return m_rules; }
    Load rulesLoad() const { return m_rulesLoad; }
    bool rulesOn() const { return m_rulesOn; }
    int offerAt() const { return m_offerAt; }
    SkillsListModel *skills() const { return m_skills; }
    Load skillsLoad() const { return m_skillsLoad; }
    bool skillsOn() const { return m_skillsOn; }
    int gatedRuns() const { return m_gatedRuns; }
    TrustClaimsListModel *claims() const { return m_claims; }
    Load trustLoad() const { return m_trustLoad; }
    // The service's last answer about trust; none before it or after a failed load.
    const std::optional<TrustPayload> &trust() const { return m_trustPayload; }

    QString learnedTitle() const;
    QString waitingIntro() const;
    QString emptyNotesText() const;
    Showing learnedState() const;
    int noteGroupCount() const { return m_memory ? int(m_memory->groups.size()) : 0; }
    QString countsLine() const;
    QString noteBusy() const { return m_noteBusy; }
    QString noteError() const { return m_noteError; }
    Showing rulesState() const;
    RulesTexts *rulesTexts() const { return m_rulesTexts; }
    QString ruleBusy() const { return m_ruleBusy; }
    QString ruleError() const { return m_ruleError; }
    Showing skillsState() const;
    QString skillsIntro() const;
    QString skillsEmptyText() const;
    QString skillBusy() const { return m_skillBusy; }
    QString skillError() const { return m_skillError; }
    QStringList openVersions() const { return m_openVersions; }
    Showing trustState() const;
    TrustLines *trustLines() const { return m_trustLines; }
    bool trustBusy() const { return m_trustBusy; }
    QString trustNote() const { return m_trustNote; }

    // ---- connections
    Q_INVOKABLE void openConnectApps();
    Q_INVOKABLE void markConnectSeen();
    Q_INVOKABLE void refreshConnections();
    // Asks for the provider's sign-in page and opens it in the browser.
    Q_INVOKABLE void connectApp(const QString &provider);
    // ---- memory
    Q_INVOKABLE void loadMemory();
    Q_INVOKABLE void keepNote(const QString &noteId) { decideNote(noteId, true); }
    Q_INVOKABLE void rejectNote(const QString &noteId) { decideNote(noteId, false); }
    // Asks the assistant, in the conversation, to forget a note by its phrase.
    Q_INVOKABLE void forget(const QString &phrase);
    // A learned page opens: the decisions of an earlier visit are forgotten.
    Q_INVOKABLE void beginLearnedPage();
    // Keeps or rejects a held note; it leaves the waiting list once the service takes it.
    Q_INVOKABLE void decideHeld(const QString &noteId, bool keep);
    // Opens the conversation with a request to correct the note, dated today in the person's zone.
    Q_INVOKABLE void correctNote(const QString &text);
    // The grey line of a note: section, then source and date.
    Q_INVOKABLE static QString provenanceLine(const QString &section, const QString &sourceLabel, const QString &date);
    Q_INVOKABLE static QString changeLine(const QString &group, const QString &date);
    // A receipt dated by an instant shows its day in the person's zone.
    Q_INVOKABLE QString receiptLine(const QString &date, const QString &text) const;
    // The reason and one full stop: a reason that ends a sentence already gets none.
    Q_INVOKABLE static QString heldReasonLine(const QString &reason);
    Q_INVOKABLE QString forgetQuestion(const QString &phrase) const;
    // An accessible name: the action and the first 60 characters of the note.
    Q_INVOKABLE static QString labelFor(const QString &action, const QString &text);
    // ---- rules
    Q_INVOKABLE void loadRules();
    Q_INVOKABLE void setRule(const QString &ruleId, bool on);
    // The rules page's own action: one at a time, its failure sentence in ruleError.
    Q_INVOKABLE void decideRule(const QString &ruleId, bool on);
    Q_INVOKABLE void beginRulesPage();
    Q_INVOKABLE static QString ruleCountLine(int count);
    // ---- skills
    Q_INVOKABLE void loadSkills();
    Q_INVOKABLE void setSkillOn(const QString &slug, bool on);
    Q_INVOKABLE void activateVersion(const QString &slug, int version, const QString &hash, bool revert);
    Q_INVOKABLE void reviewRun(const QString &slug, const QString &run, bool ok);
    // The taught-skills page's own changes: one at a time (a second one while
    // one runs is dropped), its failure sentence in skillError, then a reload.
    Q_INVOKABLE void beginSkillsPage();
    Q_INVOKABLE void turnSkill(const QString &slug, bool on);
    // Turns on the listed version `version`, with its hash; going back when it is below the one on.
    Q_INVOKABLE void turnOnVersion(const QString &slug, int version);
    Q_INVOKABLE void judgeRun(const QString &run, bool ok);
    // Opens or closes a version's text; only the page changes.
    Q_INVOKABLE void toggleVersionText(const QString &key);
    // Open the conversation with a prepared text: teaching a new task, or
    // running the skill for real or as a dry run.
    Q_INVOKABLE void teachTask();
    Q_INVOKABLE void askSkill(const QString &slug, bool dry);
    // ---- trust
    Q_INVOKABLE void loadTrust();
    // Writes the activity record of the last `days` (30 or 90), or the
    // signing key, to a local file; `saved` tells how it went.
    Q_INVOKABLE void exportTrust(int days, const QUrl &file);
    Q_INVOKABLE void saveTrustKey(const QUrl &file);
    // The suggested file name of a download: the record of `days`, or the key (days 0).
    Q_INVOKABLE static QString trustFileName(int days);
    // The page's downloads: busy while one runs; once the bytes are here
    // (`downloaded`) the save chooser asks for a place, and the note tells
    // how it ended.
    Q_INVOKABLE void fetchTrustFile(int days);
    Q_INVOKABLE void saveFetched(const QUrl &file);
    Q_INVOKABLE void beginTrustPage();

Q_SIGNALS:
    void connectionsChanged();
    void memoryChanged();
    void rulesChanged();
    void skillsChanged();
    void trustChanged();
    // A write ended: `what` is "note", "rule" or "skill", `id` what it was about.
    void changed(const QString &what, const QString &id, bool ok);
    void saved(const QUrl &file, bool ok);
    void downloaded(int days, const QString &suggestedName);
    // The panel opened or closed (besides connectionsChanged).
    void connectAppsShownChanged();
    // The root opens the conversation, with a waiting line or none.
    void conversationWanted(const std::optional<QString> &prefill);
    // The root opens a provider's sign-in page in the browser.
    void signInPageWanted(const QUrl &page);

private:
    // The person's clock: the session's, else this computer's zone.
    ClientClock personClock() const;
    // The state of a page that lists what the service sent: failed, loading, off, empty or content.
    static Showing listPageState(bool failed, bool answered, bool on, bool empty);
    using Self = QPointer<LearningArea>;
    void retarget();
    void clearConnections();
    void refreshConnectionList();
    void setShowConnectApps(bool show);
    void setConnectWaiting(const std::optional<QString> &provider);
    void setConnectMessage(const std::optional<QString> &message);
    void startConnectPoll(const QString &provider);
    // Whether a session is here and the window open: every call asks first.
    bool canCall() const { return m_session && !m_session->locked(); }
    static bool sameClient(const Self &self, const QPointer<APIClient> &api);
    static QCoro::Task<> runReadConnections(Self self);
    static QCoro::Task<> runConnectPoll(Self self, QString provider, CancelToken cancel);
    void decideNote(const QString &noteId, bool keep);
    void sendSkill(const QString &slug, JSONValue::Object body);
    static QCoro::Task<> runConnect(Self self, QString provider);
    static QCoro::Task<> runLoadMemory(Self self, int generation, int seq);
    static QCoro::Task<> runLoadRules(Self self, int generation, int seq);
    static QCoro::Task<> runLoadSkills(Self self, int generation, int seq);
    static QCoro::Task<> runLoadTrust(Self self, int generation, int seq);
    static QCoro::Task<> runWrite(Self self, int generation, QString what, QString id, QCoro::Task<bool> write);
    static QCoro::Task<> runSave(Self self, QUrl file, QCoro::Task<std::optional<QByteArray>> read);
    static QCoro::Task<> runDecideHeld(Self self, int generation, QString noteId, bool keep);
    static QCoro::Task<> runSkillChange(Self self, int generation, QString key, QCoro::Task<bool> write);
    void sendSkillChange(const QString &key, JSONValue::Object body);
    void openNewestTexts(const TaughtSkillsPayload &payload);
    static QCoro::Task<> runDecideRule(Self self, int generation, QString ruleId, bool on);
    static QCoro::Task<> runFetchTrust(Self self, int generation, int days);
    void offerSave(int days);
    QString assistantName(bool capital) const;
    void applyHeld();
    RulesTexts::Values rulesTextValues() const;
    TrustLines::Values trustLineValues() const;

    ConversationArea *const m_conversation;
    Clock *const m_clock;
    const Ways m_ways;
    std::optional<SessionBundle> m_session;
    // The connect-apps panel: shown, what the service said, the search, the
    // provider whose sign-in is awaited and the wait itself.
    bool m_showConnectApps = false;
    ConnectStates m_connectStates;
    std::optional<QStringList> m_connectable;
    QString m_connectSearch;
    std::optional<QString> m_connectWaiting;
    std::optional<QString> m_connectMessage;
    std::optional<CancelToken> m_connectPoll;
    ConnectionsListModel *const m_connections;
    ComingSoonListModel *const m_comingSoon;
    ConnectCatalog::Strip m_strip;
    StripAppsListModel *const m_stripApps;
    MemoryNotesListModel *const m_notes;
    HeldNotesListModel *const m_heldNotes;
    ReceiptsListModel *const m_receipts;
    NoteChangesListModel *const m_noteChanges;
    RulesListModel *const m_rules;
    SkillsListModel *const m_skills;
    TrustClaimsListModel *const m_claims;
    RulesTexts *const m_rulesTexts;
    TrustLines *const m_trustLines;
    int m_generation = 0; // moves with every session, so late answers are dropped
    Load m_memoryLoad = Load::Idle;
    std::optional<MemoryFactsPayload> m_memory;
    Load m_rulesLoad = Load::Idle;
    bool m_rulesOn = false;
    int m_offerAt = int(CorrectionRulesPayload::defaultOfferAt);
    Load m_skillsLoad = Load::Idle;
    bool m_skillsOn = false;
    int m_gatedRuns = int(TaughtSkillsPayload::defaultGatedRuns);
    Load m_trustLoad = Load::Idle;
    std::optional<TrustPayload> m_trustPayload;
    // Loads in flight: only the answer to the newest one counts.
    int m_memorySeq = 0, m_rulesSeq = 0, m_skillsSeq = 0, m_trustSeq = 0;
    bool m_memoryFailed = false;
    bool m_rulesAnswered = false;
    QString m_ruleBusy, m_ruleError;
    bool m_skillsAnswered = false, m_skillsFailed = false;
    QString m_skillBusy, m_skillError;
    QStringList m_openVersions;
    QHash<QString, bool> m_decided; // held note -> kept, for this visit of the page
    QString m_noteBusy, m_noteError;
    bool m_trustBusy = false;
    QString m_trustNote;
    std::optional<QByteArray> m_fetched;
};
