#include "Controls/Celebrations.h"

#include "app/root/AppModel.h"
#include "base/Clock.h"

bool Celebrations::isOn()
{
    const AppModel *model = AppModel::shared();
    return !model || model->celebrationsOn();
}

Clock *Celebrations::clock()
{
    const AppModel *model = AppModel::shared();
    return model && model->timeSource() ? model->timeSource() : Clock::system();
}
