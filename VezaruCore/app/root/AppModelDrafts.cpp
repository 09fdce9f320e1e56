// The pending request to open a draft's editor (from a card's Edit action or
// handed over from a watch).
#include "app/root/AppModel.h"
#include "base/Clock.h"

#include <cmath>

namespace {

// The age is compared in milliseconds and the limit is exclusive: a request exactly
// editRequestLifetime seconds old has expired. A time after now gives a negative age and counts as
// young.
bool young(const EditRequest &request, const QDateTime &now)
{
    return request.at.msecsTo(now) < qint64(AppModel::editRequestLifetime * 1000);
}

QCoro::Task<> resumeFromToast(QPointer<AppModel> model)
{
    if (model)
        model->resumeEditRequest();
    co_return;
}

} // namespace

void AppModel::setEditRequest(const std::optional<EditRequest> &request)
{
    // Emitted before the assignment, so a listener still finds the previous request in the model.
    // Clearing, or setting an equal request, does not emit it.
    if (request && request != m_editRequest)
        Q_EMIT editRequestArrived(request->pid);
    assign(m_editRequest, request, &AppModel::editRequestChanged);
}

void AppModel::receiveEditRequest(const QString &pid, std::optional<double> sent, bool open, const QDateTime &now)
{
    // A missing or non-finite send time counts as sent now; 1.5 seconds becomes 1500 ms.
    QDateTime at = now;
    if (sent && std::isfinite(*sent)) {
        const QDateTime given = QDateTime::fromMSecsSinceEpoch(qint64(*sent * 1000), Qt::UTC);
        // A sender's clock running ahead must not lengthen the request's life.
        at = std::min(given, now);
    }
    // An expired arrival leaves a request that is already pending untouched.
    if (!young(EditRequest{{}, pid, at}, now))
        return;
    setEditRequest(EditRequest::make(pid, at));
    if (open) {
        openEditRequest(pid);
        return;
    }
    if (m_isForeground && !m_locked && m_session) {
        if (m_homeAvailable) {
            if (m_sheet == HomeSheet::readApprove(pid))
                return;
        } else if (m_selectedTab == AppTab::Today && !m_showAccount) {
            return;
        }
        QPointer<AppModel> self(this);
        ToastOptions options;
        options.undoLabel = QStringLiteral("Open");
        options.menuUndo = false;
        options.undo = [self] { return resumeFromToast(self); };
        showToast(QStringLiteral("Your Watch sent a draft to edit here."), std::move(options));
        return;
    }
    // In the background, locked or signed out, the request waits until openPendingEdit resumes it.
    m_editOnOpen = true;
}

void AppModel::openEditRequest(const QString &pid)
{
    setShowAccount(false);
    if (m_homeAvailable) {
        setRoute({});
        setSheet(HomeSheet::readApprove(pid));
    } else {
        setSelectedTab(AppTab::Today);
    }
}

void AppModel::resumeEditRequest()
{
    if (m_editRequest && young(*m_editRequest, m_clock->now())) {
        // Copied because opening runs setters whose listeners may clear m_editRequest.
        const EditRequest pending = *m_editRequest;
        openEditRequest(pending.pid);
        setEditRequest(pending.renewed());
    } else {
        setEditRequest(std::nullopt);
    }
}

bool AppModel::consumeEditRequest(const QString &pid)
{
    return consumeEditRequest(pid, m_clock->now());
}

bool AppModel::consumeEditRequest(const QString &pid, const QDateTime &now)
{
    // A mismatch, a lock or a missing session leaves the request pending for a later call.
    if (!m_editRequest || m_editRequest->pid != pid || !m_session || m_locked)
        return false;
    // Judged before the clearing below: an expired request is used up too, but answers false.
    const bool open = young(*m_editRequest, now);
    setEditRequest(std::nullopt);
    m_editOnOpen = false;
    return open;
}

void AppModel::requestEdit(const QString &pid)
{
    setEditRequest(EditRequest::make(pid, m_clock->now()));
    openEditRequest(pid);
}
