#include "LaunchCheck.h"
#include "QuitRouting.h"
#include "Shell/DialogFileChooser.h"
#include "Shell/PageTable.h"
#include "Shell/PanelStatus.h"
#include "Shell/QuitFlow.h"
#include "Shell/ShellCommands.h"
#include "SingleInstance.h"
#include "SleepWatch.h"
#include "Theme/Calm.h"
#include "Theme/ControlsStyle.h"
#include "Theme/Fonts.h"
#include "TrayItem.h"
#include "UpdateDriver.h"
#include "WindowSpot.h"
#include "app/common/DisplaySettings.h"
#include "app/root/AppModel.h"
#include "base/Clock.h"
#include "base/Config.h"
#include "base/Graphemes.h"
#include "base/Log.h"
#include "base/PortalFileChooser.h"
#include "base/StartTrace.h"
#include "devices/PamOwnerAuth.h"
#include "home/HomeCopy.h"
#include "home/EventDetail.h"
#include "net/DebugServer.h"
#include "session/DeviceName.h"
#include "session/KeychainSecretStore.h"
#include "session/SessionStore.h"
#include "store/DataFolder.h"
#ifdef VEZARU_TEST_HOOK
#include "FrameMark.h"
#include "TestHook.h"
#endif

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QDirIterator>
#include <QFontMetricsF>
#include <QIcon>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTimer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThreadPool>
#include <QTextLayout>
#include <QTimeZone>
#include <QUrl>
#include <QWindow>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VadiziROPlugin)

namespace {

// The tray panel and the quit alert come at the latest this long after the main window.
constexpr int laterWindowsAtMost = 3000;
// The main window comes at the latest this long after the launch began reading.
constexpr int mainWindowAtMost = 400;

// hostnamed answers over D-Bus; the model keeps the fallback until it does.
QCoro::Task<> nameDevice(QPointer<AppModel> model)
{
    const QString name = co_await computerName();
    if (model)
        model->setDeviceName(DeviceName::clean(name, QStringLiteral("Computer")));
}

// Links run one after another, each through the model's own link rules.
QCoro::Task<> handleLinks(QPointer<AppModel> model, QList<QUrl> links)
{
    for (const QUrl &link : links) {
        if (!model)
            co_return;
        co_await model->handle(link);
    }
}

// A window counts as on screen when it is shown, not minimised and exposed
// (the window system reports a covered window as not exposed).
bool someWindowOnScreen()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
        return window->isVisible() && window->visibility() != QWindow::Minimized && window->isExposed()
            && window->objectName() == QLatin1String("mainWindow");
    });
}

// The application's icon in every size the build drew, from the program's own
// resources: the window system gets them all and picks the one it shows.
QIcon applicationIcon()
{
    QIcon icon;
    const QString file = QString::fromLatin1(Config::bundleID) + QStringLiteral(".png");
    QDirIterator sizes(QStringLiteral(":/icons/hicolor"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext())
        icon.addFile(sizes.next() + QStringLiteral("/apps/") + file);
    return icon;
}

QWindow *rootWindow(QQmlApplicationEngine &engine, const QString &name)
{
    const auto roots = engine.rootObjects();
    for (QObject *root : roots) {
        if (auto *window = qobject_cast<QWindow *>(root); window && window->objectName() == name)
            return window;
    }
    return nullptr;
}

// Test builds may point the owner check at the test's PAM services.
PamOwnerAuth::Options ownerAuthOptions()
{
#ifdef VEZARU_TEST_HOOK
    if (const auto options = TestHook::ownerAuthOptions())
        return *options;
#endif
    return {};
}

// Everything the first copy runs; the members end in reverse order, the
// windows before the model they read.
struct Process
{
    explicit Process(const QStringList &arguments)
    {
        // The saved session is asked for first; the keychain answers on its own
        // thread while the model is made and starts its launch. The first reads
        // need nothing of the window, so its engine and types come after the
        // launch has started, the fonts and the desktop's watches after the
        // first reads (finishStart).
        auto keychain = std::make_shared<KeychainSecretStore>(QString::fromLatin1(Config::bundleID));
        keychain->prefetch(SessionStore::key);
        // Before the model reads its cache: data an earlier version kept nested.
        DataFolder::moveOldData(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));

        AppModel::Setup setup;
        setup.deviceName = QStringLiteral("Computer");
        setup.secrets = keychain;
        setup.baseURL = DebugServer::serviceBaseURL(arguments);
        // The browser sign-in says so when no browser took its page.
        setup.launcher = [](QUrl url) { return BrowserLaunch::open(std::move(url)); };
        // The window lock opens with this computer's own password check.
        setup.ownerAuth = &ownerAuth;
        // The widget snapshot lives in the program's data folder; none without one.
        setup.sharedContainer = DataFolder::path();
        setup.windowOnScreen = someWindowOnScreen;
        // The portal's file chooser when one answers on the session bus, Qt's dialog otherwise.
        setup.fileChooser = &fileChooser;
        StartTrace::mark("model-making");
        model = std::make_unique<AppModel>(setup);
        StartTrace::mark("model-made");
        AppModel::setShared(model.get());

        updates = std::make_unique<UpdateBridge>(model.get(), &noUpdates);
        quit = std::make_unique<QuitFlow>(model.get());
        QPointer<QuitFlow> flow(quit.get());
        ShellCommands::setQuitter([flow] {
            if (flow)
                flow->request();
        });
        routing = std::make_unique<QuitRouting>(quit.get());
        // Queued: it runs once the first reads have been handed over.
        QObject::connect(
            model.get(), &AppModel::firstReadsQueued, qApp, [this] { finishStart(); }, Qt::QueuedConnection);
        model->start();
        StartTrace::mark("model-started");
        prepareWindow();
    }

    // Work of the first screen that needs no answer and no object of ours:
    // fontconfig's set-up with our faces, and ICU's data. On a pool thread it
    // runs while the UI thread decodes the snapshots; the theme's first use of
    // the fonts waits for it there if it is still under way.
    static void warmUp()
    {
        QThreadPool::globalInstance()->start([] {
            // The first screen's own calls: ICU keeps the data they load for
            // the whole process, whichever thread asked first. Today's zone
            // name first: the decode names it soon after this starts.
            EventDetail::zoneLabel(QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone());
            Fonts::registerBundled();
            Graphemes::count(QStringLiteral("a"));
            HomeCopy::money(0, QStringLiteral("USD"));
            StartTrace::mark("warmed-up");
        });
    }

    // The engine and the main window's types: the types load on the engine's
    // loader thread while the launch waits for the keychain and decodes the
    // snapshots, so the window's own load finds them ready.
    void prepareWindow()
    {
        ControlsStyle::pin();
        engine = std::make_unique<QQmlApplicationEngine>();
        // Qt 6.4 does not look for modules in the resources' QML folder by itself.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QObject::connect(
            engine.get(), &QQmlApplicationEngine::objectCreationFailed, qApp, [] { QCoreApplication::exit(1); },
            Qt::QueuedConnection);
        mainTypes = std::make_unique<QQmlComponent>(engine.get(), windowUrl("Main.qml"), QQmlComponent::Asynchronous);
        // The first page is loaded by its file when the window shows it; asked
        // for here, its types are ready by then instead of keeping the window
        // waiting on the loader thread.
        const AppNav::Page firstPage =
            model->layoutKnown() && !model->homeAvailable() ? AppNav::Page::Today : AppNav::Page::Home;
        pageTypes = std::make_unique<QQmlComponent>(engine.get(), PageTable::source(firstPage),
                                                    QQmlComponent::Asynchronous);
    }

    // What neither the first reads nor the window's types need: the fonts and
    // ICU's data (warmUp), the device name and the sleep and lock watches,
    // which talk to the desktop's buses. Made once the first reads have left,
    // or when the window is asked for before that.
    ~Process()
    {
        // An item taken off its parent counts as shown when it is not hidden
        // itself, whatever its parent was, so tearing down a window's items
        // turns hidden ones (a closed page, a popup's content) shown. With a
        // screen reader attached each such change is reported from a control
        // already half destroyed, and the program crashed at every log-out
        // and quit. Every item hidden itself first, while whole, none changes
        // on the way out.
        if (!engine)
            return;
        for (QObject *root : engine->rootObjects()) {
            auto *window = qobject_cast<QQuickWindow *>(root);
            if (!window)
                continue;
            window->hide();
            window->contentItem()->setVisible(false);
            for (QQuickItem *item : window->findChildren<QQuickItem *>())
                item->setVisible(false);
        }
    }

    void finishStart()
    {
        if (sleep)
            return;
        warmUp();
        nameDevice(model.get());
        sleep = std::make_unique<SleepWatch>(model.get(), QDBusConnection::systemBus(), QDBusConnection::sessionBus());
        StartTrace::mark("start-finished");
    }

    bool loadWindows()
    {
        if (!model->launching()) {
            loadWhenTypesReady();
            return true;
        }
        // While the launch reads the saved session the window waits, so the
        // keychain's answer and the first reads are not held behind its QML;
        // a keychain that keeps the launch waiting (an unlock prompt) does not
        // keep the window away.
        launchWait = QObject::connect(model.get(), &AppModel::launchingChanged, qApp, [this] {
            if (!model->launching())
                loadMainWindowLater();
        });
        QTimer::singleShot(mainWindowAtMost, qApp, [this] { loadMainWindowLater(); });
        return true;
    }

    void loadMainWindowLater()
    {
        QObject::disconnect(launchWait);
        loadWhenTypesReady();
    }

    // Made while the loader thread still reads its types, the window would
    // wait for them on the UI thread. It is made once they are ready (its
    // first page's types may still be coming: the window's own making
    // overlaps them); meanwhile the UI thread loads the font engines of the
    // faces the window sets its text in, one a turn, so the loader's calls
    // to it are still answered between them.
    void loadWhenTypesReady()
    {
        if (mainWindowAsked)
            return;
        if (!mainTypes || !mainTypes->isLoading()) {
            QObject::disconnect(typesWait);
            if (!loadMainWindow())
                QCoreApplication::exit(1);
            return;
        }
        if (typesWait)
            return;
        StartTrace::mark("types-waiting");
        typesWait = QObject::connect(mainTypes.get(), &QQmlComponent::statusChanged, qApp,
                                     [this] { loadWhenTypesReady(); });
        // The controls' own text (the menu bar's) is in the application's font.
        fontsToWarm = Calm::commonFonts(model->display()->textScale()) << QGuiApplication::font();
        warmNextFont();
    }

    void warmNextFont()
    {
        if (mainWindowAsked || fontsToWarm.isEmpty())
            return;
        // The first face waits for the bundled faces' registration, as the theme does.
        Fonts::registerBundled();
        const QFont font = fontsToWarm.takeFirst();
        QTextLayout layout(QStringLiteral("Ag"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QFontMetricsF(font).height();
        QTimer::singleShot(0, qApp, [this] { warmNextFont(); });
    }

    bool loadMainWindow()
    {
        mainWindowAsked = true;
        finishStart();
        StartTrace::mark("windows-loading");
        loadWindow("Main.qml");
        StartTrace::mark("windows-loaded");
        // Later: the window may be made from inside one of their signals.
        for (QQmlComponent *types : {mainTypes.release(), pageTypes.release()}) {
            if (types)
                types->deleteLater();
        }
        auto *shown = qobject_cast<QQuickWindow *>(rootWindow(*engine, QStringLiteral("mainWindow")));
        if (!shown)
            return false;
        windowSpot = std::make_unique<WindowSpot>(shown, &windowSettings);
        // The tray panel and the quit alert are not shown at start: they are made
        // once the main window has drawn what the launch decided on.
        laterWindows = QObject::connect(
            shown, &QQuickWindow::frameSwapped, shown, [this] { loadLaterWindows(false); }, Qt::QueuedConnection);
        // A window that never draws (no screen to draw on) still gets its tray item.
        QTimer::singleShot(laterWindowsAtMost, shown, [this] { loadLaterWindows(true); });
        // A platform that showed no window soon after launch gets it opened.
        launchCheck = std::make_unique<LaunchCheck>(Clock::system(), someWindowOnScreen, ShellCommands::openMainWindow);
        launchCheck->start();
#ifdef VEZARU_TEST_HOOK
        hook = TestHook::fromEnvironment(engine.get());
        frameMark = FrameMark::fromEnvironment(engine.get());
#endif
        return true;
    }

    static QUrl windowUrl(const char *file)
    {
        return QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/Shell/") + QLatin1String(file));
    }

    void loadWindow(const char *file)
    {
        engine->load(windowUrl(file));
    }

    void loadLaterWindows(bool anyway)
    {
        if (tray || (model->launching() && !anyway))
            return;
        QObject::disconnect(laterWindows);
        loadWindow("TrayPanelWindow.qml");
        loadWindow("QuitAlertWindow.qml");
        QWindow *panel = rootWindow(*engine, QStringLiteral("trayPanelWindow"));
        if (!panel || !rootWindow(*engine, QStringLiteral("quitAlertWindow"))) {
            QCoreApplication::exit(1);
            return;
        }
        status = std::make_unique<PanelStatus>(model.get(), nullptr);
        tray = std::make_unique<TrayItem>(status.get(), panel);
        StartTrace::mark("later-windows-loaded");
    }

    PamOwnerAuth ownerAuth{ownerAuthOptions()};
    NoUpdateDriver noUpdates;
    DialogFileChooser fileDialogs;
    PortalFileChooser fileChooser{QDBusConnection::sessionBus(), &fileDialogs};
    std::unique_ptr<AppModel> model;
    std::unique_ptr<UpdateBridge> updates;
    std::unique_ptr<QuitFlow> quit;
    std::unique_ptr<QuitRouting> routing;
    std::unique_ptr<SleepWatch> sleep;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QQmlComponent> mainTypes;
    std::unique_ptr<QQmlComponent> pageTypes;
    std::unique_ptr<PanelStatus> status;
    std::unique_ptr<TrayItem> tray;
    std::unique_ptr<LaunchCheck> launchCheck;
    QMetaObject::Connection laterWindows;
    QMetaObject::Connection launchWait;
    QMetaObject::Connection typesWait;
    QList<QFont> fontsToWarm;
    bool mainWindowAsked = false;
    QSettings windowSettings;
    std::unique_ptr<WindowSpot> windowSpot;
#ifdef VEZARU_TEST_HOOK
    std::unique_ptr<TestHook> hook;
    std::unique_ptr<FrameMark> frameMark;
#endif
};

} // namespace

int main(int argc, char *argv[])
{
    StartTrace::mark("main");
    // The keychain's client library loads, and the saved session is read,
    // while the application is made.
    KeychainSecretStore::preloadClient(QString::fromLatin1(Config::bundleID), SessionStore::key);
    Log::installRedactingHandler();
    QApplication app(argc, argv);
    StartTrace::mark("application");
    QApplication::setApplicationName(QStringLiteral("Vezaru"));
    QApplication::setOrganizationName(QStringLiteral("Vezaru"));
    // The desktop matches the window to its entry, which bears the bundle identifier.
    QApplication::setDesktopFileName(QString::fromLatin1(Config::bundleID));
    QApplication::setWindowIcon(applicationIcon());

    const QList<QUrl> links = SingleInstance::linksIn(app.arguments());
    SingleInstance instance(SingleInstance::defaultFolder());
    std::unique_ptr<Process> process;
    // A later copy ends before it builds a model or opens any window.
    QObject::connect(&instance, &SingleInstance::handedOver, &app, [] { QCoreApplication::exit(0); });
    QObject::connect(&instance, &SingleInstance::first, &app, [&] {
        StartTrace::mark("single-instance");
        process = std::make_unique<Process>(app.arguments());
        if (!process->loadWindows()) {
            QCoreApplication::exit(1);
            return;
        }
        QPointer<AppModel> model(process->model.get());
        QObject::connect(&instance, &SingleInstance::activated, &app, [model](const QList<QUrl> &handed) {
            ShellCommands::openMainWindow();
            handleLinks(model, handed);
        });
        handleLinks(model, links);
    });
    instance.start(links);
    const int status = app.exec();
    process.reset();
    return status;
}
