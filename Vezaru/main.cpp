#include "Theme/Fonts.h"
#include "app/AppModel.h"
#include "base/Config.h"
#include "base/Log.h"
#include "devices/PamOwnerAuth.h"
#include "session/DeviceName.h"
#include "session/KeychainSecretStore.h"
#include "store/DataFolder.h"

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <QWindow>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VadiziROPlugin)

namespace {

// hostnamed answers over D-Bus; the model keeps the fallback until it does.
QCoro::Task<> nameDevice(QPointer<AppModel> model)
{
    const QString name = co_await computerName();
    if (model)
        model->setDeviceName(DeviceName::clean(name, QStringLiteral("Mac")));
}

// A window counts as on screen when it is shown, not minimised and exposed
// (the window system reports a covered window as not exposed).
bool someWindowOnScreen()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
        return window->isVisible() && window->visibility() != QWindow::Minimized && window->isExposed();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    Log::installRedactingHandler();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vezaru"));
    QApplication::setOrganizationName(QStringLiteral("Vezaru"));

    Fonts::registerBundled();
    // Before the model reads its cache: data an earlier version kept nested.
    DataFolder::moveOldData(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));

    // The one model of the process; QML reaches it as the AppModel singleton.
    AppModel::Setup setup;
    setup.deviceName = QStringLiteral("Mac");
    setup.secrets = std::make_shared<KeychainSecretStore>(QString::fromLatin1(Config::bundleID));
    setup.baseURL = DebugServer::serviceBaseURL(app.arguments());
    // The window lock opens with this computer's own password check; it outlives the model.
    PamOwnerAuth ownerAuth;
    setup.ownerAuth = &ownerAuth;
    // The widget snapshot lives in the program's data folder; none without one.
    setup.sharedContainer = DataFolder::path();
    AppModel model(setup);
    AppModel::setShared(&model);
    nameDevice(&model);
    model.windowOnScreen = someWindowOnScreen;
    model.start();

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    // Qt 6.4 does not look for modules in the resources' QML folder by itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/Shell/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
