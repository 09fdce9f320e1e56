/*
 * Passes each call straight to the matching function in Ways, so layouts, holds and nudges are
 * kept by whoever supplied those functions.
 */
#include "app/common/ListSteadiness.h"

ListSteadiness::ListSteadiness(Ways ways, QObject *parent) : QObject(parent), m_ways(std::move(ways))
{ }

void ListSteadiness::noteListLayout(const QString &list, const QUuid &view, const QHash<QString, QRectF> &rows,
                                    int context)
{
    m_ways.noteLayout(list, view, rows, context);
}

void ListSteadiness::noteListContext(const QString &list, const QUuid &view, int context)
{
    m_ways.noteContext(list, view, context);
}

void ListSteadiness::listAppeared(const QString &list, const QUuid &view)
{
    m_ways.listAppeared(list, view);
}

void ListSteadiness::listHidden(const QString &list, const QUuid &view)
{
    m_ways.listHidden(list, view);
}

// Asked anew on each call and not remembered, so an earlier answer may be out of date once
// holdChanged is sent.
bool ListSteadiness::isTapHeld(TapGuard::Verb verb, const std::optional<QRectF> &frame) const
{
    return m_ways.isTapHeld(verb, frame);
}

void ListSteadiness::holdBackTap(const QString &key)
{
    m_ways.holdBackTap(key);
}

QString ListSteadiness::nudgedKey() const
{
    return m_ways.nudgedKey();
}
