// The haptic word the screens play next.
#include "app/root/AppModel.h"

void AppModel::playHaptic(HapticWord word)
{
    m_haptic = HapticEvent::of(word);
    Q_EMIT hapticChanged();
}
