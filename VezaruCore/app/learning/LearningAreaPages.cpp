// The learned and trust pages' sentences and their own actions: held-note
// decisions, corrections, and the activity-record downloads.
#include "app/learning/LearningArea.h"
#include "base/Clock.h"
#include "base/Graphemes.h"
#include "base/ISODates.h"
#include "base/SafeFiles.h"
#include "base/Spawn.h"
#include "learning/LearningCopy.h"
#include "learning/Trust.h"

#include <QDir>

// Supplies the wording and display states of the learned, trust and rules pages and carries out
// their decisions and downloads. A begin method clears what an earlier visit left; an action then
// sets a busy marker, which turns away a second action of its kind, emits the page's signal and
// spawns a coroutine. When the answer arrives, the coroutine goes on only if the object still
// exists and m_generation is the one it started with. A successful decision reloads its list,
// while downloaded bytes wait in m_fetched until the save chooser answers.
static const QString defaultName = QStringLiteral("your Zurur iv Adoze");

// Empty parts are dropped before joining, so a missing section or date leaves no stray separator:
// an empty group with "May 3" gives just "May 3".
static QString joinParts(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(LearningCopy::dotJoin);
}

// The session's name for the assistant exactly as stored, else the default,
// capitalised where it starts a sentence.
QString LearningArea::assistantName(bool capital) const
{
    const QString stored = m_session ? m_ways.assistantName() : QString();
    if (!stored.isEmpty())
        return stored;
    return capital ? QStringLiteral("Your Zurur iv Adoze") : defaultName;
}

QString LearningArea::learnedTitle() const
{
    return QStringLiteral("What ") + assistantName(false) + QStringLiteral(" has learned");
}

QString LearningArea::waitingIntro() const
{
    return assistantName(true)
        + QStringLiteral(" did not write these into your notes. Keep what is right; Not true stops it coming back.");
}

QString LearningArea::emptyNotesText() const
{
    return QStringLiteral("Nothing written down yet. This fills as ") + assistantName(false)
        + QStringLiteral(" learns how you work.");
}

// Failure is tested first, so a failed load shows as Failed even while an earlier m_memory is
// still held.
LearningArea::Showing LearningArea::learnedState() const
{
    if (m_memoryFailed)
        return Showing::Failed;
    return m_memory ? Showing::Content : Showing::Loading;
}

// m_decided maps a note's id to whether it was kept. Three decisions with two kept give "2 kept, 1
// marked not true."; none give an empty line.
QString LearningArea::countsLine() const
{
    if (m_decided.isEmpty())
        return {};
    const qsizetype kept = std::count(m_decided.cbegin(), m_decided.cend(), true);
    return QString::number(kept) + QStringLiteral(" kept, ") + QString::number(m_decided.size() - kept)
        + QStringLiteral(" marked not true.");
}

void LearningArea::beginLearnedPage()
{
    m_decided.clear();
    m_noteBusy.clear();
    m_noteError.clear();
    // With m_decided empty again, notes it was hiding reappear if m_memory still lists them as
    // held.
    applyHeld();
    Q_EMIT memoryChanged();
}

// The held notes still waiting: a note decided on this visit stays hidden even
// when a later load still lists it.
void LearningArea::applyHeld()
{
    QList<MemoryFactsPayload::Held> waiting;
    if (m_memory)
        for (const auto &held : m_memory->staged)
            if (!m_decided.contains(held.id))
                waiting << held;
    // Without m_memory the list is empty, and applying it clears rows from an earlier load.
    m_heldNotes->apply(std::move(waiting));
}

// Notes are decided one at a time: while m_noteBusy holds an id, further calls are ignored. The
// generation is passed by value so the coroutine can compare it with the current one later.
void LearningArea::decideHeld(const QString &noteId, bool keep)
{
    if (!m_noteBusy.isEmpty())
        return;
    m_noteBusy = noteId;
    m_noteError.clear();
    Q_EMIT memoryChanged();
    spawn(runDecideHeld(this, m_generation, noteId, keep));
}

QCoro::Task<> LearningArea::runDecideHeld(Self self, int generation, QString noteId, bool keep)
{
    const bool ok = co_await self->sendMemoryStage(noteId, keep);
    // A stale answer changes nothing, not even m_noteBusy, and emits no signal.
    if (!self || self->m_generation != generation)
        co_return;
    self->m_noteBusy.clear();
    if (ok) {
        // Recorded before applyHeld, which filters by m_decided; the note therefore disappears at
        // once, without waiting for the reload below. On failure it stays listed and m_noteError
        // names it.
        self->m_decided.insert(noteId, keep);
        self->applyHeld();
    } else {
        self->m_noteError = noteId;
    }
    Q_EMIT self->memoryChanged();
    Q_EMIT self->changed(QStringLiteral("note"), noteId, ok);
    if (ok)
        self->loadMemory();
}

// Falls back to m_clock without a session, so callers can ask for a day without checking for one.
ClientClock LearningArea::personClock() const
{
    return m_session ? m_session->clock() : ClientClock(m_clock);
}

// Changes no note itself: it only emits the correction as a conversation message, dated today by
// personClock.
void LearningArea::correctNote(const QString &text)
{
    Q_EMIT conversationWanted(MemoryFactsPayload::correctionMessage(text, personClock().today()));
}

// Section "Work", source "Email" and date "May 3" become "Work" and "Email, May 3" joined by the
// dot separator. An empty date also drops the comma.
QString LearningArea::provenanceLine(const QString &section, const QString &sourceLabel, const QString &date)
{
    return joinParts({section, date.isEmpty() ? sourceLabel : sourceLabel + QStringLiteral(", ") + date});
}

QString LearningArea::changeLine(const QString &group, const QString &date)
{
    return joinParts({group, date});
}

QString LearningArea::receiptLine(const QString &date, const QString &text) const
{
    // Days, and words that are no date, are shown as sent; a moment is not
    // shown raw but as its day, like every other date of the page.
    QString shown = date;
    if (!ISODates::isDay(date))
        if (const std::optional<QDateTime> instant = ISODates::parse(date))
            shown = personClock().dayString(*instant);
    return QStringLiteral("Learned from your correction, ") + shown + QStringLiteral(": ") + text;
}

QString LearningArea::heldReasonLine(const QString &reason)
{
    // This return also protects reason.back() below, which must not be called on an empty string.
    if (reason.isEmpty())
        return {};
    static const QString ends = QStringLiteral(".!?\u2026");
    // Avoids doubled punctuation: "too old" gets a full stop, while "too old?" is left as it ends.
    // The last character in the set is the ellipsis.
    const bool ended = ends.contains(reason.back());
    return QStringLiteral("Held because it was ") + reason + (ended ? QString() : QStringLiteral("."));
}

QString LearningArea::forgetQuestion(const QString &phrase) const
{
    return assistantName(true) + QStringLiteral(" will list every line that contains \"") + phrase
        + QStringLiteral("\" and delete nothing until you reply yes in the chat.");
}

// Cut through Graphemes::left because a plain QString::left counts UTF-16 units and could split an
// emoji or an accented letter in two.
QString LearningArea::labelFor(const QString &action, const QString &text)
{
    return action + QStringLiteral(": ") + Graphemes::left(text, 60);
}

// ---- trust

LearningArea::Showing LearningArea::trustState() const
{
    // The reverse of learnedState: a payload already held wins over a later failed load. With no
    // payload, a failure shows as Off, not Failed.
    if (m_trustPayload)
        return m_trustPayload->armed ? Showing::Content : Showing::Off;
    return m_trustLoad == Load::Failed ? Showing::Off : Showing::Loading;
}

TrustLines::Values LearningArea::trustLineValues() const
{
    if (!m_trustPayload)
        return {};
    const TrustPayload &trust = *m_trustPayload;
    // One sentence per failing test: title "Late reply" and why "missed the deadline" give "Not
    // yet: Late reply. It missed the deadline." The list stays empty when there is no bench.
    QStringList failing;
    if (trust.bench)
        for (const auto &test : trust.bench->failing)
            failing << QString(QStringLiteral("Not yet: ") + test.title + QStringLiteral(". It ") + test.why
                               + QLatin1Char('.'));
    // Designated initialisers must follow the order in which Values declares its members, so a new
    // line has to go in its matching place. The fingerprint sentence is built even when the export
    // is unsigned; isSigned tells the two cases apart.
    return {
        .checked = Trust::checkedLine(trust, m_clock->now()),
        .watchdog = Trust::watchdogLine(trust.sentry),
        .parity = Trust::parityLine(trust.parity),
        .bench = QStringLiteral("Scripted situations with invented people, run on the same software "
                                "your assistant uses. ")
            + Trust::benchLine(trust.bench),
        .failing = failing,
        .outcome = trust.outcome.line,
        .notYet = trust.notYet,
        .record = QStringLiteral("Every action, approval decision and delivery for the period, without the words of any "
                                 "message.")
            + (trust.exportSigned ? QStringLiteral(" The file is signed, so anyone can check that nothing in it changed.")
                                  : QStringLiteral(" Signing is not set up yet, so this copy is a draft.")),
        .isSigned = trust.exportSigned,
        .fingerprint = QStringLiteral("Signing key fingerprint ") + trust.fingerprint + QLatin1Char('.'),
    };
}

// A days value of 0 stands for the public key, and other values for a record of that many days.
// The fetch, its error text and the save chooser all follow the same convention.
QString LearningArea::trustFileName(int days)
{
    return days == 0 ? Trust::publicKeyFileName : Trust::recordFileName(days);
}

void LearningArea::beginTrustPage()
{
    m_trustBusy = false;
    m_trustNote.clear();
    m_fetched.reset();
    Q_EMIT trustChanged();
}

void LearningArea::fetchTrustFile(int days)
{
    if (m_trustBusy)
        return;
    m_trustBusy = true;
    m_trustNote.clear();
    // The previous download is dropped before the new one starts, so a failure cannot leave older
    // bytes to be saved under the new name.
    m_fetched.reset();
    Q_EMIT trustChanged();
    spawn(runFetchTrust(this, m_generation, days));
}

QCoro::Task<> LearningArea::runFetchTrust(Self self, int generation, int days)
{
    // Each call awaited on its own: a task chosen by ?: does not outlive the await here.
    std::optional<QByteArray> bytes;
    if (days == 0)
        bytes = co_await self->fetchTrustKey();
    else
        bytes = co_await self->fetchTrustRecord(days);
    if (!self || self->m_generation != generation)
        co_return;
    self->m_trustBusy = false;
    if (!bytes)
        self->m_trustNote = days == 0 ? QStringLiteral("The public key could not be downloaded. Try again.")
                                      : QStringLiteral("The record could not be downloaded. Try again.");
    // Moved only after the test above, and later tests read m_fetched: a moved-from optional still
    // reports a value. A failed fetch passes through here too and leaves m_fetched empty.
    self->m_fetched = std::move(bytes);
    Q_EMIT self->trustChanged();
    if (self->m_fetched) {
        Q_EMIT self->downloaded(days, trustFileName(days));
        self->offerSave(days);
    }
}

// The save chooser starts in the person's Downloads with the suggested name;
// a cancelled one leaves the note as it is.
void LearningArea::offerSave(int days)
{
    const FileRequest request = FileRequest::save(days == 0 ? QStringLiteral("Save the public key")
                                                            : QStringLiteral("Save your activity record"),
                                                  FileChooser::downloadsFolder(), trustFileName(days));
    if (!m_session)
        return;
    const int generation = m_generation;
    // The chooser answers later, so the lambda compares generations before touching any state. A
    // failed chooser drops the bytes and sets a note, an empty choice just drops them, and
    // otherwise the first URL is written.
    m_ways.chooseFile(request, this, [this, generation](const FileChoice &choice) {
        if (generation != m_generation)
            return;
        if (choice.failed) {
            m_fetched.reset();
            m_trustNote = QStringLiteral("That did not save. Try again.");
            Q_EMIT trustChanged();
        } else if (choice.urls.isEmpty()) {
            m_fetched.reset();
        } else {
            saveFetched(choice.urls.first());
        }
    });
}

// Written beside the target and renamed over it: a failed write leaves the
// file that was there. An empty place (the dialog was cancelled) writes nothing.
void LearningArea::saveFetched(const QUrl &file)
{
    if (!m_fetched || file.isEmpty())
        return;
    // A URL that is not a local file counts as a failed save, and the && means no write is
    // attempted for it.
    const bool ok = file.isLocalFile() && SafeFiles::writeWhole(file.toLocalFile(), *m_fetched);
    // Released whether or not the write worked, so another try has to fetch the file again.
    m_fetched.reset();
    // The card says where the file went: the person may have picked another folder.
    m_trustNote = ok ? Trust::savedLine(file.toLocalFile(), QDir::homePath())
                     : QStringLiteral("That did not save. Try again.");
    Q_EMIT trustChanged();
    Q_EMIT saved(file, ok);
}

// ---- rules

LearningArea::Showing LearningArea::listPageState(bool failed, bool answered, bool on, bool empty)
{
    // The order matters: failure hides everything else, and emptiness is judged last because zero
    // rows mean nothing before an answer has arrived. Answered, on and without rows gives Empty;
    // the same unanswered gives Loading.
    if (failed)
        return Showing::Failed;
    if (!answered)
        return Showing::Loading;
    if (!on)
        return Showing::Off;
    return empty ? Showing::Empty : Showing::Content;
}

LearningArea::Showing LearningArea::rulesState() const
{
    return listPageState(m_rulesLoad == Load::Failed, m_rulesAnswered, m_rulesOn, m_rules->count() == 0);
}

// Counts the rows by stage and builds the page's sentences around those counts' groups, the
// assistant's name and the offer threshold.
RulesTexts::Values LearningArea::rulesTextValues() const
{
    // The rules page names the assistant the same way inside a sentence and at its start.
    const QString name = assistantName(true);
    // m_offerAt is used only once the rules were answered and the last load did not fail; until
    // then the sentences are worded with 3.
    const qint64 offerAt = m_rulesAnswered && m_rulesLoad != Load::Failed ? m_offerAt : 3;
    int active = 0, offered = 0, learning = 0, off = 0;
    for (int row = 0; row < m_rules->count(); ++row) {
        switch (RulesListModel::Stage(m_rules->get(row).value(QStringLiteral("stage")).toInt())) {
        case RulesListModel::Stage::Active:
            ++active;
            break;
        case RulesListModel::Stage::Offered:
            ++offered;
            break;
        case RulesListModel::Stage::Learning:
            ++learning;
            break;
        // Retired and paused rules share one count, matching offNote, which covers both. Rows at
        // Active, Active, Paused, Retired and Other give active 2 and off 2.
        case RulesListModel::Stage::Retired:
        case RulesListModel::Stage::Paused:
            ++off;
            break;
        // Counted nowhere, so the four totals can add up to less than the number of rows.
        case RulesListModel::Stage::Other:
            break;
        }
    }
    return {
        .intro = LearningCopy::rulesIntro(offerAt, name),
        .activeNote = name + QStringLiteral(" follows these every time it drafts."),
        .waitingNote = LearningCopy::rulesWaitingNote(offerAt),
        .learningNote = LearningCopy::rulesLearningNote(offerAt),
        .offNote = QStringLiteral("Turned off by you, declined, or paused because you changed a draft it shaped."),
        .empty = QStringLiteral("No rules yet. When you edit a draft, cancel one with a reason, or tell ") + name
            + QStringLiteral(" what to change, the pattern is noted here."),
        .active = active,
        .offered = offered,
        .learning = learning,
        .off = off,
    };
}

// Only 1 takes the singular: 0 gives "0 corrections".
QString LearningArea::ruleCountLine(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" correction") : QStringLiteral(" corrections"));
}

void LearningArea::beginRulesPage()
{
    m_ruleBusy.clear();
    m_ruleError.clear();
    Q_EMIT rulesChanged();
}

// One rule at a time, as with held notes: m_ruleBusy must be empty for a decision to start, and
// the coroutine clears it when a current answer arrives.
void LearningArea::decideRule(const QString &ruleId, bool on)
{
    if (!m_ruleBusy.isEmpty())
        return;
    m_ruleBusy = ruleId;
    m_ruleError.clear();
    Q_EMIT rulesChanged();
    spawn(runDecideRule(this, m_generation, ruleId, on));
}

// Unlike a note decision, nothing is recorded locally: the rows stay as they are until loadRules
// brings the new state, and a failure keeps them and sets m_ruleError to a sentence, not an id.
QCoro::Task<> LearningArea::runDecideRule(Self self, int generation, QString ruleId, bool on)
{
    const bool ok = co_await self->sendCorrectionRule(ruleId, on);
    if (!self || self->m_generation != generation)
        co_return;
    // Cleared before the signals go out, so a slot that reacts to them can already start the next
    // decision.
    self->m_ruleBusy.clear();
    if (!ok)
        self->m_ruleError = QStringLiteral("That did not go through. Try again in a moment.");
    Q_EMIT self->rulesChanged();
    Q_EMIT self->changed(QStringLiteral("rule"), ruleId, ok);
    if (ok)
        self->loadRules();
}
