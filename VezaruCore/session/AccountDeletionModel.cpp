/*
 * Runs the deletion as coroutines that move one step state along and announce each change by
 * signal. `sendCode` leads to EnterCode, and `deleteAccount` starts only from there and ends in
 * Done or goes back to an earlier step with a problem set. Both first get the person token from
 * `resolvePersonToken`, which keeps it in `m_token` for later calls. The model can be destroyed
 * while a call is suspended, so the coroutines watch themselves through a QPointer and hold copies
 * of what they still need.
 */
#include "session/AccountDeletionModel.h"
#include "base/Log.h"
#include "session/AccountDeletion.h"

#include <QPointer>

AccountDeletionModel::AccountDeletionModel(AccountDeletionServicePtr service, PersonTokenSource personToken,
                                           SeatTokenSource seatToken, SavePersonToken savePersonToken,
                                           OnDeleted onDeleted, QObject *parent)
    : QObject(parent), m_service(std::move(service)), m_personToken(std::move(personToken)),
      m_seatToken(std::move(seatToken)), m_savePersonToken(std::move(savePersonToken)),
      m_onDeleted(std::move(onDeleted))
{ }

// Done alone does not mean deleted: a deletion handed to the team also ends there, with the other
// outcome kind.
bool AccountDeletionModel::isDeleted() const
{
    return m_step.kind == Step::Done && m_step.outcome && m_step.outcome->kind == AccountDeletionOutcome::Kind::Deleted;
}

QString AccountDeletionModel::doneMessage() const
{
    if (m_step.kind != Step::Done || !m_step.outcome)
        return {};
    return isDeleted() ? AccountDeletion::doneBody() : m_step.outcome->message;
}

// An equal state emits nothing, so bindings are not re-evaluated for a change that did not happen.
void AccountDeletionModel::setStep(StepState step)
{
    if (m_step == step)
        return;
    m_step = std::move(step);
    emit stepChanged();
}

void AccountDeletionModel::setProblem(std::optional<QString> problem)
{
    if (m_problem == problem)
        return;
    m_problem = std::move(problem);
    emit problemChanged();
}

// Once resolved, the same token serves every later call of this model; one got
// from the seat token is saved once, when first resolved. The kept token goes
// out as a copy: QCoro's co_return moves from any lvalue it is handed, which
// left the token empty for the call after a wrong code.
QCoro::Task<APIResult<QString>> AccountDeletionModel::resolvePersonToken()
{
    if (m_token)
        co_return QString(*m_token);
    QPointer<AccountDeletionModel> self(this);
    // The copy lives in the coroutine frame, so the function object outlasts the wait even if the
    // model does not.
    const PersonTokenSource readStored = m_personToken;
    std::optional<QString> stored;
    if (readStored)
        stored = co_await readStored();
    // No member may be touched once the model is gone; callers make the same check before using
    // the result.
    if (!self)
        co_return APIError::unauthorized();
    if (m_token) // another call resolved it meanwhile
        co_return QString(*m_token);
    // An empty stored token counts as none and falls through to the seat token. A stored one is
    // not saved again, as it came from the store.
    if (stored && !stored->isEmpty()) {
        m_token = stored;
        co_return *stored;
    }
    const std::optional<QString> seat = m_seatToken ? m_seatToken() : std::nullopt;
    if (!seat || seat->isEmpty())
        co_return APIError::unauthorized();
    const AccountDeletionServicePtr service = m_service;
    APIResult<QString> exchanged = co_await service->personTokenFromSeat(*seat);
    if (!self || !exchanged)
        co_return exchanged;
    // Two calls can both reach the exchange. The first to finish sets the token, and the later one
    // adopts it instead of saving a second.
    if (m_token)
        co_return QString(*m_token);
    // Set before the save is awaited, so a call arriving during the save already finds the token.
    m_token = *exchanged;
    const SavePersonToken save = m_savePersonToken;
    if (save)
        co_await save(*exchanged);
    co_return exchanged;
}

QCoro::Task<> AccountDeletionModel::sendCode()
{
    QPointer<AccountDeletionModel> self(this);
    setProblem(std::nullopt);
    // The step to return to on failure. A failed resend from EnterCode goes back there with the
    // earlier address; if a send is already running, going back to SendingCode would leave the
    // person stuck, so Explain is used.
    StepState back = m_step;
    if (back.kind == Step::SendingCode)
        back = StepState::explain();
    setStep(StepState::sendingCode());

    const AccountDeletionServicePtr service = m_service;
    APIResult<QString> token = co_await resolvePersonToken();
    if (!self)
        co_return;
    APIResult<QString> sentTo;
    // A missing token is put into the same result as a failed request, so both share the failure
    // path below.
    if (!token) {
        sentTo = token.error();
    } else {
        sentTo = co_await service->requestCode(*token);
        if (!self)
            co_return;
    }
    if (sentTo) {
        setStep(StepState::enterCode(*sentTo));
        co_return;
    }
    Log::write([&] { qCInfo(logAuth) << "deletion code request failed:" << sentTo.error(); });
    setProblem(AccountDeletion::message(sentTo.error()));
    setStep(back);
}

// Applies the same checks as `deleteAccount` but sets no problem, so it can be asked on every
// keystroke.
bool AccountDeletionModel::canDelete(const QString &code, const QString &typed) const
{
    return m_step.kind == Step::EnterCode && AccountDeletion::looksLikeCode(code) && AccountDeletion::confirms(typed);
}

QCoro::Task<> AccountDeletionModel::deleteAccount(QString code, QString typed)
{
    // Also stops a double press: the first call moves to Deleting before it first suspends, so a
    // second one returns here.
    if (m_step.kind != Step::EnterCode)
        co_return;
    // The word is checked before the code, so with both wrong the person is asked for the word
    // first.
    if (!AccountDeletion::confirms(typed)) {
        setProblem(AccountDeletion::typeToConfirm());
        co_return;
    }
    if (!AccountDeletion::looksLikeCode(code)) {
        setProblem(AccountDeletion::enterCode());
        co_return;
    }
    QPointer<AccountDeletionModel> self(this);
    // Kept aside because the Deleting step carries no address, and a failure must restore it.
    const QString sentTo = m_step.sentTo;
    setProblem(std::nullopt);
    setStep(StepState::deleting());

    const AccountDeletionServicePtr service = m_service;
    APIResult<QString> token = co_await resolvePersonToken();
    if (!self)
        co_return;
    APIResult<AccountDeletionOutcome> outcome;
    if (!token) {
        outcome = token.error();
    } else {
        outcome = co_await service->deleteAccount(*token, code.trimmed());
        if (!self)
            co_return;
    }
    if (!outcome) {
        const APIError &error = outcome.error();
        Log::write([&] { qCInfo(logAuth) << "account deletion failed:" << error; });
        setProblem(AccountDeletion::message(error));
        // An expired code is of no further use, so the flow restarts at Explain, where a new one
        // can be asked for. Other failures, such as "wrong-code", return to EnterCode with the
        // same address for another try.
        const bool expired = error.kind() == APIError::Kind::Rejected && error.reason() == QLatin1String("expired");
        setStep(expired ? StepState::explain() : StepState::enterCode(sentTo));
        co_return;
    }
    setStep(StepState::done(*outcome));
    if (outcome->kind == AccountDeletionOutcome::Kind::Deleted && m_onDeleted) {
        // Runs only for a completed deletion, not one handed to the team. The local copy keeps the
        // callback alive should it destroy this model.
        const OnDeleted onDeleted = m_onDeleted;
        co_await onDeleted();
    }
}

QString AccountDeletionModel::title()
{
    return AccountDeletion::title();
}
QString AccountDeletionModel::warning()
{
    return AccountDeletion::warning();
}
QStringList AccountDeletionModel::whatGoes()
{
    return AccountDeletion::whatGoes();
}
QString AccountDeletionModel::codeNote()
{
    return AccountDeletion::codeNote();
}
QString AccountDeletionModel::doneTitle()
{
    return AccountDeletion::doneTitle();
}
QString AccountDeletionModel::doneBody()
{
    return AccountDeletion::doneBody();
}
QString AccountDeletionModel::confirmWord()
{
    return AccountDeletion::confirmWord();
}
