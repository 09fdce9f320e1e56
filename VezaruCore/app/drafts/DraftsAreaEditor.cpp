// The draft editor's setup and save, and the reasons asked after a cancel.
#include "app/drafts/DraftsArea.h"
#include "base/TextDirection.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"
#include "net/APIClient.h"

namespace {

// Edits a draft against a snapshot of it, and sends the reason for a cancel. editorSetup() must
// run first: it stores the draft in m_editing, and editorStale() and saveDraft() compare with that
// copy and do nothing useful without it. Saving and sending a reason each run in a coroutine that
// carries the session's generation, so an answer that arrives after the session changed is
// dropped. The snapshot is kept when a save fails, and removed when the save succeeds in full or
// the person chooses to explain instead.
QString editorStringArg(const Approval &draft, const QString &key)
{
    const auto value = draft.args.constFind(key);
    return value == draft.args.cend() ? QString() : value->stringValue().value_or(QString());
}

// Tells a missing or non-text argument from an empty text, which editorStringArg() returns alike.
// A draft with an empty subject still has a subject field.
bool editorHasStringArg(const Approval &draft, const QString &key)
{
    const auto value = draft.args.constFind(key);
    return value != draft.args.cend() && value->stringValue().has_value();
}

// Setup, stale test and save all take the key from here, so they read and write the same argument
// even when the rules name none.
QString editorBodyKey(const Approval &draft)
{
    return ApprovalRules::bodyKey(draft).value_or(QStringLiteral("body"));
}

} // namespace

std::optional<DraftEditorSetup> DraftsArea::editorSetup(const QString &id)
{
    const std::optional<Approval> draft = approval(id);
    if (!draft)
        return std::nullopt;
    // Replaces an earlier snapshot of the same draft, so a reopened editor compares with the draft
    // as it is now.
    m_editing.insert(id, *draft);
    const QString bodyKey = editorBodyKey(*draft);
    const DraftFields fields = ApprovalRules::draftFields(*draft, clock().timeZone());
    const std::optional<QString> to = fields.value(QStringLiteral("To"));
    const QString kind = ApprovalRules::kind(*draft).key;
    QString name = m_session ? m_ways.assistantName() : QString();
    if (name.isEmpty())
        name = QStringLiteral("your Zurur iv Adoze");
    DraftEditorSetup setup;
    setup.bodyKey = bodyKey;
    setup.hasSubject = editorHasStringArg(*draft, QStringLiteral("subject"));
    setup.subject = editorStringArg(*draft, QStringLiteral("subject"));
    setup.text = editorStringArg(*draft, bodyKey);
    setup.toLine = to ? QString(QStringLiteral("To ") + *to) : QString();
    setup.kindLabel = ApprovalRules::kind(*draft).label;
    setup.approveLabel = ApprovalRules::approveLabel(kind);
    setup.explainLabel = QStringLiteral("Explain the change to ") + name + QStringLiteral(" instead");
    return setup;
}

bool DraftsArea::editorStale(const QString &id, const QString &subject, const QString &text) const
{
    const auto taken = m_editing.constFind(id);
    if (taken == m_editing.cend())
        return false;
    // Works on a copy: the snapshot must stay as taken, or saveDraft() would find no difference.
    Approval edited = *taken;
    if (editorHasStringArg(edited, QStringLiteral("subject")))
        edited.args.insert(QStringLiteral("subject"), JSONValue(subject));
    edited.args.insert(editorBodyKey(*taken), JSONValue(text));
    return ApprovalRules::isFromEarlierDay(edited, clock());
}

bool DraftsArea::isRightToLeft(const QString &text) const
{
    return TextDirection::isRightToLeft(text);
}

void DraftsArea::saveDraft(const QString &id, const QString &subject, const QString &text, bool approving)
{
    const auto taken = m_editing.constFind(id);
    if (taken == m_editing.cend())
        return;
    // Exactly what differs from the draft as the editor took it, untrimmed.
    QMap<QString, QString> fields;
    // A draft without a text subject never gains one here, whatever the view passes in.
    if (editorHasStringArg(*taken, QStringLiteral("subject"))
        && subject != editorStringArg(*taken, QStringLiteral("subject")))
        fields.insert(QStringLiteral("subject"), subject);
    const QString bodyKey = editorBodyKey(*taken);
    if (text != editorStringArg(*taken, bodyKey))
        fields.insert(bodyKey, text);
    setProblem({});
    setBusy(true);
    // Runs even when nothing changed, with an empty map. Busy is set first because the coroutine
    // starts at once and clears it when it ends.
    runSave(this, m_generation, id, std::move(fields), approving);
}

// Static, with a guarded pointer and arguments held by value, because the area and the caller's
// strings may be gone when the wait ends.
QCoro::Task<> DraftsArea::runSave(QPointer<DraftsArea> self, int generation, QString id, QMap<QString, QString> fields,
                                  bool approving)
{
    const std::optional<QString> said = co_await self->editDraft(id, std::move(fields));
    // If the save began in generation 3 and the session is now 4, the answer must not touch the
    // new session's busy state or close its editor.
    if (!self || self->m_generation != generation)
        co_return;
    self->setBusy(false);
    // A value here is the sentence saying why the edit failed; success returns nothing.
    if (said) {
        Q_EMIT self->saveEnded(id, false, *said);
        co_return;
    }
    // A save that went through but whose approval did not start must not read as approved.
    if (approving && !(self->m_undo && self->m_undo->start(id, DecisionAction::Approve))) {
        Q_EMIT self->saveEnded(id, false, savedNotApproved);
        co_return;
    }
    self->m_editing.remove(id);
    Q_EMIT self->saveEnded(id, true, {});
}

void DraftsArea::explainInstead(const QString &id)
{
    const auto taken = m_editing.constFind(id);
    // The summary is copied before the removal below, which leaves `taken` invalid.
    const QString summary = taken != m_editing.cend() ? taken->summary : m_lastSeen.value(id).summary;
    m_editing.remove(id);
    if (m_session)
        m_ways.talk(QString(QStringLiteral("Edit the draft \"") + summary + QStringLiteral("\": ")));
}

QStringList DraftsArea::reasonAsks() const
{
    if (!m_undo)
        return {};
    QStringList ids(m_undo->reasonAsks().cbegin(), m_undo->reasonAsks().cend());
    ids.sort();
    return ids;
}

QString DraftsArea::reasonHeadline(const QString &id) const
{
    // A cancelled draft may already be off the list, so the coordinator's stored headline is tried
    // first.
    if (m_undo && m_undo->reasonHeadlines().contains(id))
        return m_undo->reasonHeadlines().value(id);
    const std::optional<Approval> draft = approval(id);
    return draft ? ApprovalRules::headline(*draft) : QString();
}

void DraftsArea::sendReason(const QString &id, const QString &code)
{
    // Each answer has its own key: "reason/p7/skip" for an empty code, and the code itself in the
    // last place otherwise.
    const QString key = QStringLiteral("reason/") + id + u'/' + (code.isEmpty() ? QStringLiteral("skip") : code);
    // The last test keeps a second reason from going out while the first is still on its way.
    if (!m_session || !m_session->allowTap(QStringLiteral("reason"), key) || !m_undo || m_reasonSending.contains(id))
        return;
    m_reasonFailed.remove(id);
    if (code.isEmpty()) {
        // Skip sends nothing; the coordinator only closes the ask.
        m_undo->sendReason(id, {});
        Q_EMIT reasonsChanged();
        return;
    }
    // Marked before the coroutine starts, since that is what removes the mark once the answer is
    // in.
    m_reasonSending.insert(id);
    Q_EMIT reasonsChanged();
    runReason(this, m_generation, id, code);
}

QCoro::Task<> DraftsArea::runReason(QPointer<DraftsArea> self, int generation, QString id, QString code)
{
    QPointer<APIClient> api(self->m_session ? self->m_session->api : nullptr);
    JSONValue::Object body;
    body.insert(QStringLiteral("pid"), JSONValue(id));
    body.insert(QStringLiteral("reason"), JSONValue(code));
    // Starts as a failure, so a missing client ends the same way as a send that did not arrive.
    APIResult<JSONValue> sent = APIError::unreachable();
    if (api)
        sent = co_await api->post(QStringLiteral("/api/dash/cancel-reason"), std::move(body));
    if (!self || self->m_generation != generation)
        co_return;
    // Cleared on success and failure alike; otherwise sendReason() would refuse another try.
    self->m_reasonSending.remove(id);
    if (sent && self->m_undo)
        self->m_undo->sendReason(id, {}); // the service has it: close the ask, sending nothing more
    else
        self->m_reasonFailed.insert(id);
    Q_EMIT self->reasonsChanged();
}
