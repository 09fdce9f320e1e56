#include "Controls/Celebrations.h"

#include "app/common/CelebrationsSwitch.h"
#include "app/common/ShownWindow.h"
#include "base/Clock.h"

bool Celebrations::isOn()
{
    // No window's defaults read as on, as the switch's own absence does.
    return CelebrationsSwitch::on(ShownWindow::defaults());
}

Clock *Celebrations::clock()
{
    Clock *window = ShownWindow::clock();
    return window ? window : Clock::system();
}
