// The view tests' program links the UI module statically; this brings its types in.
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VadiziROPlugin)
