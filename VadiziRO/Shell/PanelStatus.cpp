/*
 * Keeps a snapshot of the model's status and derives the panel's texts and kinds from it. Signals
 * of the model, its home and its stores, and a repeating timer, all lead to rebuild(), which reads
 * the model afresh; setStatus() stores the result and emits changed() if something differs. The
 * getters read the snapshot and not the model, so they agree with one another between two changes.
 * Without a model the snapshot keeps its initial values.
 */
#include "Shell/PanelStatus.h"

#include "app/root/AppModel.h"
#include "app/home/HomeArea.h"
#include "base/Clock.h"
#include "devices/MenuBarStatus.h"

PanelStatus::PanelStatus(QObject *parent) : PanelStatus(AppModel::shared(), parent)
{ }

PanelStatus::PanelStatus(AppModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    // The status is computed for the current time, so it can change with no signal from the model;
    // the timer catches that.
    m_timer.setInterval(rebuildEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &PanelStatus::rebuild);
    m_timer.start();
    if (m_model) {
        for (auto signal : {&AppModel::sessionChanged, &AppModel::lockedChanged, &AppModel::homeAvailableChanged,
                            &AppModel::minuteChanged})
            connect(m_model, signal, this, &PanelStatus::rebuild);
        // Moves the connections to the new stores before reading them, so that their later changes
        // arrive here too.
        connect(m_model, &AppModel::storesChanged, this, [this] {
            watchStores();
            rebuild();
        });
        watchStores();
        // The count is the home's list, which moves with decisions made here.
        if (HomeArea *home = m_model->home())
            connect(home, &HomeArea::changed, this, &PanelStatus::rebuild);
    }
    // Fills the snapshot at once, so the first reads need not wait for a signal or the timer.
    rebuild();
}

// The status reads the approvals, goals and home stores; a new session brings new ones.
void PanelStatus::watchStores()
{
    // Dropping the old connections first matters when a store stays the same: it would otherwise
    // call rebuild() twice for one signal, and once more after each further change of stores.
    for (const auto &connection : std::as_const(m_storeWatch))
        disconnect(connection);
    m_storeWatch.clear();
    if (!m_model)
        return;
    const QList<ResourceStoreBase *> stores{m_model->approvals(), m_model->goals(), m_model->crew()};
    for (ResourceStoreBase *store : stores) {
        // A store can be null; the others are still watched.
        if (!store)
            continue;
        for (auto signal :
             {&ResourceStoreBase::valueChanged, &ResourceStoreBase::stateChanged, &ResourceStoreBase::confirmedChanged})
            m_storeWatch.append(connect(store, signal, this, &PanelStatus::rebuild));
    }
}

void PanelStatus::rebuild()
{
    if (m_model)
        setStatus(m_model->menuBarStatus(m_model->timeSource()->now()), m_model->signedIn(), m_model->homeAvailable(),
                  m_model->session() ? m_model->session()->assistantName : QString());
}

void PanelStatus::setStatus(const MenuBarStatus &status, bool signedIn, bool home, const QString &assistantName)
{
    // Several signals and the timer often bring the same values; comparing first spares the views
    // needless updates. A new field of the snapshot must join this comparison, or its changes go
    // unannounced.
    if (status == m_status && signedIn == m_signedIn && home == m_home && assistantName == m_assistantName)
        return;
    m_status = status;
    m_signedIn = signedIn;
    m_home = home;
    m_assistantName = assistantName;
    Q_EMIT changed();
}

PanelStatus::Phase PanelStatus::phase() const
{
    using Kind = MenuBarStatus::Phase::Kind;
    switch (m_status.phase.kind) {
    case Kind::stale:
        return Phase::Stale;
    case Kind::signedOut:
        return Phase::SignedOut;
    case Kind::loading:
        return Phase::Loading;
    case Kind::unreachable:
        return Phase::Unreachable;
    case Kind::notSetUp:
        return Phase::NotSetUp;
    case Kind::ready:
        // Ready shares the return after the switch.
        break;
    }
    return Phase::Ready;
}

PanelStatus::DueKind PanelStatus::dueKind() const
{
    using Kind = WidgetSnapshot::Due::Kind;
    switch (m_status.due.kind) {
    case Kind::today:
        return DueKind::Today;
    case Kind::overdue:
        return DueKind::Overdue;
    case Kind::upcoming:
        return DueKind::Upcoming;
    case Kind::clear:
        break;
    }
    return DueKind::Clear;
}

// One sentence for a screen reader: heading "Today", title "Send report" and an empty detail give
// "Today, Send report", with no stray comma. When nothing is due the title stands alone.
QString PanelStatus::dueSpoken() const
{
    if (m_status.due.kind == WidgetSnapshot::Due::Kind::clear)
        return m_status.dueTitle;
    QStringList parts;
    for (const QString &part : {m_status.dueHeading, m_status.dueTitle, m_status.dueDetail}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

// Both hints follow the home flag in the snapshot, so they change with changed().
QString PanelStatus::waitingHint() const
{
    return m_home ? QStringLiteral("Opens Home") : QStringLiteral("Opens Today");
}

QString PanelStatus::nextHint() const
{
    return m_home ? QStringLiteral("Opens Home") : QStringLiteral("Opens Goals");
}

// The name needs a signed-in session and must not be empty: "Ada" gives "Talk to Ada", otherwise
// plain "Talk".
QString PanelStatus::talkTitle() const
{
    return m_signedIn && !m_assistantName.isEmpty() ? QStringLiteral("Talk to ") + m_assistantName : QStringLiteral("Talk");
}

QString PanelStatus::talkShortcut() const
{
    return m_home ? QStringLiteral("Ctrl+K") : QStringLiteral("Ctrl+3");
}
