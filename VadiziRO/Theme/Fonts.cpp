/*
 * Adds four font weights to Qt's font database inside a static initialiser, so later calls return
 * the list the first one built.
 */
#include "Theme/Fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace Fonts {

QStringList registerBundled()
{
    static const QStringList registered = [] {
        QStringList faces;
        for (const char *face : {"Light", "Regular", "Medium", "SemiBold"}) {
            const QString path = QStringLiteral(":/qt/qml/VadiziRO/Fonts/AlbertSans-%1.ttf").arg(QLatin1String(face));
            // addApplicationFont() returns -1 on failure, so 0 is a valid id.
            if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
                faces.append(QString::fromLatin1(face));
        }
        return faces;
    }();
    return registered;
}

} // namespace Fonts
