/*
 * Clamps the toast's height to zero or more and signals real changes.
 */
#include "Controls/ToastLane.h"

#include <QtGlobal>

void ToastLane::setHeight(double height)
{
    height = qMax(0.0, height);
    if (qFuzzyCompare(height + 1, m_height + 1))
        return;
    m_height = height;
    Q_EMIT heightChanged();
}
