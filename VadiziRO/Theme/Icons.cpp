/*
 * Parses a tab-separated resource into a hash on first use and answers later lookups from memory.
 */
#include "Theme/Icons.h"

#include <QFile>

namespace Icons {

const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> result;
        QFile file(QStringLiteral(":/qt/qml/VadiziRO/Theme/icons.tsv"));
        // The empty table is kept as well: a failed open is not tried again in this process.
        if (!file.open(QIODevice::ReadOnly))
            return result;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList cells = line.split(QLatin1Char('\t'));
            // Trimming drops a carriage return left by the split; a repeated symbol takes its last
            // row.
            if (cells.size() == 2 && !cells[0].isEmpty() && !cells[1].isEmpty())
                result.insert(cells[0], QStringLiteral(":/qt/qml/VadiziRO/Icons/%1.svg").arg(cells[1].trimmed()));
        }
        return result;
    }();
    return map;
}

QString file(const QString &symbol)
{
    return table().value(symbol);
}

} // namespace Icons
