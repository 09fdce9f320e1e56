#include "app/AccountArea.h"
#include "app/AppModel.h"
#include "app/DashStores.h"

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

QCoro::Task<> AccountArea::readTrust()
{
    return runTrust(this, m_generation, ++m_trustSeq);
}

// Only the newest read counts. An answer that is not armed takes the row away
// (an old summary would claim checks that no longer run); a failed read keeps
// what the page showed.
QCoro::Task<> AccountArea::runTrust(Self self, int generation, int seq)
{
    const std::optional<TrustPayload> payload = co_await self->m_model->loadTrust();
    if (!self || generation != self->m_generation || seq != self->m_trustSeq || !payload)
        co_return;
    self->setTrustSummary(trustSummaryOf(*payload).value_or(QString()));
}

void AccountArea::openSheet(HomeSheet::Kind kind)
{
    if (m_model->locked())
        return;
    m_model->setSheet(HomeSheet::of(kind));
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
    const DashStores *stores = m_model->stores();
    return stores && stores->crew->hasValue();
}
