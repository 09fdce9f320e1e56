/*
 * Plays account deletion in memory, with its answers fixed at construction. Each call is logged
 * with its arguments before anything can fail, so rejected calls appear in the log too.
 */
#include "fakes/FakeAccountDeletion.h"

FakeAccountDeletion::FakeAccountDeletion(QString code, AccountDeletionOutcome outcome, std::optional<QString> fromSeat,
                                         std::optional<APIError> failNext)
    : m_code(std::move(code)), m_outcome(std::move(outcome)), m_fromSeat(std::move(fromSeat)),
      m_failNext(std::move(failNext))
{ }

QString FakeAccountDeletion::sampleSentTo()
{
    return QStringLiteral("r**@example.com");
}

QCoro::Task<APIResult<QString>> FakeAccountDeletion::requestCode(QString personToken)
{
    m_calls.append(QStringLiteral("request ") + personToken);
    // Taking the error also clears it, so it fails one call only: whichever of requestCode and
    // deleteAccount runs first. personTokenFromSeat leaves it in place.
    if (auto error = std::exchange(m_failNext, std::nullopt))
        co_return *error;
    co_return sampleSentTo();
}

QCoro::Task<APIResult<AccountDeletionOutcome>> FakeAccountDeletion::deleteAccount(QString personToken, QString code)
{
    m_calls.append(QStringLiteral("confirm ") + personToken + QLatin1Char(' ') + code);
    if (auto error = std::exchange(m_failNext, std::nullopt))
        co_return *error;
    // The expected code is kept after a mismatch, so a later call with the right one succeeds.
    if (code != m_code)
        co_return APIError::rejected(QStringLiteral("wrong-code"), QString());
    co_return AccountDeletionOutcome(m_outcome); // a copy: co_return would move it
}

QCoro::Task<APIResult<QString>> FakeAccountDeletion::personTokenFromSeat(QString seatToken)
{
    m_calls.append(QStringLiteral("fromSeat ") + seatToken);
    if (!m_fromSeat)
        co_return APIError::rejected(QStringLiteral("shared-seat"), QStringLiteral("Sign in with your email instead."));
    co_return QString(*m_fromSeat);
}
