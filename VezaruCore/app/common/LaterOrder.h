#pragma once
#include "app/common/SessionBundle.h"
#include "goals/Plan.h"
#include "home/HomeItem.h"
#include "home/LocalLater.h"
#include "home/StepsSetAside.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class UndoCoordinator;

// What needs the person now, in the order they arranged it: the home payload's
// items still live, the steps taken off the card here back in their places
// once their plans stand behind them again, and the items put off today at the
// end (kept in the defaults under the installation). The root owns it and
// hands it to the home area, which lists it and puts items off, and to the
// drafts area, whose waiting queue follows it; so neither asks the other.
class LaterOrder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A session starts: the put-off items kept for it come back. `undo` says
    // which drafts still show; it is the drafts area's for this session.
    void beginSession(SessionBundle session, const UndoCoordinator *undo);
    // The session ends: the put-off items and the steps set aside go.
    void endSession();

    // Today's items that need the person, those put off at the end; none signed out.
    QList<HomeItem> items() const;
    // Puts the item at the end of today's list, remembered for the day; nothing signed out.
    void putLast(const QString &itemId);
    // Notes the steps the home payload no longer stands behind, for their undo.
    void noteSetAside();
    const LocalLater &later() const { return m_later; }

Q_SIGNALS:
    // The put-off items changed.
    void changed();

private:
    std::optional<QList<Plan>> plans() const;
    void setLater(const LocalLater &later);

    std::optional<SessionBundle> m_session;
    QPointer<const UndoCoordinator> m_undo;
    LocalLater m_later;
    StepsSetAside m_setAside; // steps taken off the card here, for their undo
};
