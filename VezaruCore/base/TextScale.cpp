/*
 * Keeps the text size on a fixed list of steps, in memory and in the settings. Every function goes
 * through nearest(), so a value between steps is snapped before it is moved, compared or saved.
 */
#include "base/TextScale.h"

#include <QSettings>

#include <cmath>

namespace TextScale {

double nearest(double value)
{
    if (!std::isfinite(value))
        return 1.0;
    double best = steps.front();
    for (double step : steps) {
        if (std::abs(step - value) < std::abs(best - value))
            best = step;
    }
    return best;
}

double larger(double value)
{
    // Snapping comes first: 1.2 counts as 1.15, so the next step up is 1.3.
    const double s = nearest(value);
    for (double step : steps) {
        if (step > s)
            return step;
    }
    return steps.back();
}

double smaller(double value)
{
    const double s = nearest(value);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (*it < s)
            return *it;
    }
    return steps.front();
}

bool canGrow(double value)
{
    return !std::isfinite(value) || nearest(value) < steps.back();
}

bool canShrink(double value)
{
    // A value that is not finite counts as 1.0, the lowest step, so it can grow but not shrink.
    return std::isfinite(value) && nearest(value) > steps.front();
}

double load(const QSettings &settings)
{
    const QVariant stored = settings.value(QLatin1String(key));
    bool ok = false;
    const double value = stored.isValid() ? stored.toDouble(&ok) : 1.0;
    return nearest(ok ? value : 1.0);
}

double store(QSettings &settings, double value)
{
    const double snapped = nearest(value);
    settings.setValue(QLatin1String(key), snapped);
    return snapped;
}

} // namespace TextScale
