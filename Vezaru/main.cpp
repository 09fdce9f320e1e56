#include "Fonts.h"
#include "Log.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VadiziROPlugin)

int main(int argc, char *argv[])
{
    Log::installRedactingHandler();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vezaru"));
    QApplication::setOrganizationName(QStringLiteral("Vezaru"));

    Fonts::registerBundled();

    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
