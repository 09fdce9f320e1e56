#include "app/account/AccountArea.h"
#include "app/common/DashStores.h"
#include "learning/LearningCalls.h"

std::optional<QString> AccountArea::trustSummaryOf(const TrustPayload &payload)
{
    if (!payload.armed)
        return std::nullopt;
    if (!payload.checkedAt || payload.stale)
        return QStringLiteral("Not checked recently");
    return QStringLiteral("%1 of %2 tests passed").arg(payload.passed).arg(payload.total);
}

void AccountArea::setTrustSummary(const QString &summary)
{
    if (m_trustSummary == summary)
        return;
    m_trustSummary = summary;
    Q_EMIT trustSummaryChanged();
}

// The trust page's payload; none while locked, signed out or on any failure.
QCoro::Task<std::optional<TrustPayload>> AccountArea::loadTrust()
{
    if (locked() || !m_session)
        co_return std::nullopt;
    co_return co_await LearningCalls::trust(m_session->api);
}

QCoro::Task<> AccountArea::readTrust()
{
    return runTrust(this, m_generation, ++m_trustSeq);
}

// Only the newest read counts. An answer that is not armed takes the row away
// (an old summary would claim checks that no longer run); a failed read keeps
// what the page showed.
QCoro::Task<> AccountArea::runTrust(Self self, int generation, int seq)
{
    const std::optional<TrustPayload> payload = co_await self->loadTrust();
    if (!self || generation != self->m_generation || seq != self->m_trustSeq || !payload)
        co_return;
    self->setTrustSummary(trustSummaryOf(*payload).value_or(QString()));
}

void AccountArea::openSheet(HomeSheet::Kind kind)
{
    if (locked())
        return;
    Q_EMIT sheetWanted(kind);
}

void AccountArea::openLearned()
{
    openSheet(HomeSheet::Kind::Learned);
}

void AccountArea::openRules()
{
    openSheet(HomeSheet::Kind::Rules);
}

void AccountArea::openTrust()
{
    openSheet(HomeSheet::Kind::Trust);
}

void AccountArea::openTaught()
{
    openSheet(HomeSheet::Kind::Taught);
}

bool AccountArea::facesReady() const
{
    return m_session && m_session->home->hasValue();
}
