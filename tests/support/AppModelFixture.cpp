#include "AppModelFixture.h"
#include "app/signin/SignInArea.h"
#include "decisions/UndoCoordinator.h"
#include "store/SnapshotCache.h"

#include <QJsonArray>
#include <QTcpServer>

QCoro::Task<bool> FlakySecretStore::write(QString key, QByteArray data)
{
    // A refused write never reaches the memory store, so what it held under the key stays as it
    // was.
    if (failWrites)
        co_return false;
    co_return co_await MemorySecretStore::write(key, data);
}

AppModelFixture::AppModelFixture()
    : clock(std::make_unique<ManualClock>()), server(std::make_unique<StandinServer>(clock.get())),
      secrets(std::make_shared<FlakySecretStore>())
{
    // rebuild() needs the server's base URL, so without a listening server the program stops here.
    if (!server->listen())
        qFatal("the stand-in did not start");
    defaults = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    rebuild();
}

AppModelFixture::~AppModelFixture()
{
    model.reset();
    // The snapshot writes the model queued land before their folder is removed.
    SnapshotCache::written().waitForFinished();
}

void AppModelFixture::rebuild()
{
    // The old model goes before the new one is made, so the two never share the settings and cache
    // folder.
    model.reset();
    AppModel::Setup setup;
    setup.deviceName = QStringLiteral("Studio Mac");
    setup.secrets = secrets;
    setup.baseURL = server->baseUrl();
    setup.clock = clock.get();
    setup.defaults = defaults.get();
    setup.cacheDirectory = dir.filePath(QStringLiteral("cache"));
    setup.sharedContainer = dir.filePath(QStringLiteral("shared"));
    setup.opener = [this](const QUrl &url) {
        opened.append(url);
        return true;
    };
    setup.personService = personService;
    setup.ownerAuth = ownerAuth;
    setup.platform = platform;
    setup.fileChooser = fileChooser;
    // Runs after the fields above are set, so it can override them.
    if (adjust)
        adjust(setup);
    model = std::make_unique<AppModel>(setup);
}

void AppModelFixture::signIn()
{
    awaitTask(model->signInArea()->passwordSignIn(email, password));
}

std::unique_ptr<AppModel> AppModelFixture::unreachableModel()
{
    AppModel::Setup setup;
    setup.secrets = std::make_shared<MemorySecretStore>();
    setup.baseURL = deadURL();
    setup.clock = clock.get();
    setup.defaults = defaults.get();
    // A folder apart from the main model's keeps their snapshots from mixing.
    setup.cacheDirectory = dir.filePath(QStringLiteral("cache2"));
    return std::make_unique<AppModel>(setup);
}

QUrl AppModelFixture::deadURL()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // The system picked this free port; closing the probe leaves it without a listener.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

bool AppModelFixture::settleDecisions(int timeoutMs)
{
    QCoreApplication::processEvents();
    const UndoCoordinator *undo = model->undo();
    return settleUntil([undo] { return undo->inFlight().isEmpty() && !undo->hasPending(); }, timeoutMs);
}

void AppModelFixture::serveDraft(const QJsonObject &draft)
{
    QJsonObject &served = server->state().payload(QStringLiteral("approvals"));
    QJsonArray items = served.value(QLatin1String("items")).toArray();
    items.prepend(draft);
    // toArray() gave a copy, so the changed list must be put back.
    served.insert(QStringLiteral("items"), items);
}

void AppModelFixture::dropServedDraft(const QString &id)
{
    QJsonObject &served = server->state().payload(QStringLiteral("approvals"));
    QJsonArray items = served.value(QLatin1String("items")).toArray();
    // Removing steps the index back: with matches at 1 and 2, the second slides to 1 and is still
    // checked.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).toObject().value(QLatin1String("id")).toString() == id)
            items.removeAt(i--);
    served.insert(QStringLiteral("items"), items);
}
