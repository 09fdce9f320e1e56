/*
 * Keeps the factor in one plain variable, stored exactly as given.
 */
#include "app/Calm.h"

namespace {
double scale = 1.0;
}

namespace Calm {

double textScale()
{
    return scale;
}

void setTextScale(double value)
{
    scale = value;
}

} // namespace Calm
