#include "AppModel.h"
#include "Config.h"
#include "DeviceName.h"
#include "Fonts.h"
#include "KeychainSecretStore.h"
#include "Log.h"
#include "PamOwnerAuth.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <QSysInfo>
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

    // The one model of the process; QML reaches it as the AppModel singleton.
    AppModel::Setup setup;
    setup.deviceName = DeviceName::clean(QSysInfo::machineHostName(), QStringLiteral("Mac"));
    setup.secrets = std::make_shared<KeychainSecretStore>(QString::fromLatin1(Config::bundleID));
    setup.baseURL = DebugServer::serviceBaseURL(app.arguments());
    // The window lock opens with this computer's own password check; it outlives the model.
    PamOwnerAuth ownerAuth;
    setup.ownerAuth = &ownerAuth;
    // The widget snapshot lives in the application's own data folder; none without one.
    setup.sharedContainer = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    AppModel model(setup);
    AppModel::setShared(&model);
    model.launch();

    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
