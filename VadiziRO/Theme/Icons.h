#pragma once
#include <QHash>
#include <QString>

// Symbol names (as the screens name them) to the bundled icon files. The one
// table lives in icons.tsv beside this file; CMake bundles the files it names.
namespace Icons {
// The resource path of a symbol's SVG file; empty when the table lacks it.
QString file(const QString &symbol);
// Every mapped symbol with its resource path.
const QHash<QString, QString> &table();
} // namespace Icons
