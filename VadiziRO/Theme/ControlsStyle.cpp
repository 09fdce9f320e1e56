#include "Theme/ControlsStyle.h"

#include <QQuickStyle>

namespace ControlsStyle {

void pin()
{
    // Once: Qt complains when it is set again after a view was loaded.
    static const bool pinned = [] {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    Q_UNUSED(pinned);
}

} // namespace ControlsStyle
