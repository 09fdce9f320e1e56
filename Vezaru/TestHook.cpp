/*
 * Answers questions about the main window's item tree over a local socket, one JSON line for each
 * request line. answer() picks the query by the key present and passes it to find(), names() or
 * grab(), each of which looks the main window up afresh. The searches share recursive helpers that
 * walk childItems() from the window's content item or from the items a request names. Popups are
 * not items, so namedRoots() reaches them through the QObject tree instead.
 */
#include "TestHook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QString textOf(const QQuickItem *item)
{
    // The first property that exists and converts to a string wins, even when it is empty: an item
    // with text "" and label "Save" yields "".
    for (const char *property : {"text", "label", "title"}) {
        const QVariant value = item->property(property);
        if (value.isValid() && value.canConvert<QString>())
            return value.toString();
    }
    return {};
}

// Items named `name` (any name when empty) whose text holds `containing`.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found, const QString &containing = {})
{
    // An item is added before its children, so results run from the outside in and the first match
    // is the outermost on its branch. With both filters empty every item would match, which find()
    // rules out beforehand.
    if ((name.isEmpty() || item->objectName() == name) && (containing.isEmpty() || textOf(item).contains(containing)))
        found.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, name, found, containing);
}

// Visible all the way up, and inside the window.
bool shown(const QQuickItem *item)
{
    return item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

void visibleNames(QQuickItem *item, QJsonArray &names)
{
    // A hidden item hides its children as well, so the whole branch can be skipped. Unnamed items
    // are passed over in the list, but their children are still visited.
    if (!item->isVisible())
        return;
    if (!item->objectName().isEmpty())
        names.append(item->objectName());
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        visibleNames(child, names);
}

// Items named `name`; a popup (a sheet) is no item itself, so its content
// item stands for it.
QList<QQuickItem *> namedRoots(QQuickWindow *window, const QString &name)
{
    QList<QQuickItem *> found;
    collect(window->contentItem(), name, found);
    const auto objects = window->findChildren<QObject *>(name);
    for (QObject *object : objects) {
        // Real items were already looked for by collect(); only other objects, such as popups, are
        // of interest here.
        if (qobject_cast<QQuickItem *>(object))
            continue;
        // The content item is read as a dynamic property, so no popup type has to be known. It may
        // already be in the list under the same name, hence the check for duplicates.
        if (auto *content = object->property("contentItem").value<QQuickItem *>(); content && !found.contains(content))
            found.append(content);
    }
    return found;
}

} // namespace

std::unique_ptr<TestHook> TestHook::fromEnvironment(QQmlApplicationEngine *engine)
{
    const QString path = qEnvironmentVariable("VEZARU_TEST_HOOK");
    if (path.isEmpty())
        return nullptr;
    return std::make_unique<TestHook>(engine, path);
}

std::optional<PamOwnerAuth::Options> TestHook::ownerAuthOptions()
{
    const QString dir = qEnvironmentVariable("VEZARU_TEST_PAM");
    if (dir.isEmpty())
        return std::nullopt;
    PamOwnerAuth::Options options;
    const QString service = qEnvironmentVariable("VEZARU_TEST_PAM_SERVICE");
    options.services = {service.isEmpty() ? QStringLiteral("vezaru-test") : service};
    options.configDirs = {dir};
    return options;
}

TestHook::TestHook(QQmlApplicationEngine *engine, const QString &socketPath)
    : m_engine(engine), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by an earlier run would make listen() fail.
    QLocalServer::removeServer(socketPath);
    if (!m_server->listen(socketPath))
        qWarning("test hook: cannot listen on %s", qPrintable(socketPath));
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

TestHook::~TestHook() = default;

void TestHook::answer(QLocalSocket *socket)
{
    // A request that has only partly arrived stays in the socket until its line end comes. Text
    // that does not parse becomes an empty object and is answered with {}, so the sender still
    // gets one reply for each line.
    while (socket->canReadLine()) {
        const QJsonObject request = QJsonDocument::fromJson(socket->readLine()).object();
        QJsonObject reply;
        if (request.contains(QLatin1String("find")))
            reply = find(request.value(QLatin1String("find")).toString(),
                         request.value(QLatin1String("under")).toString(),
                         request.value(QLatin1String("containing")).toString());
        else if (request.contains(QLatin1String("names")))
            reply = names(request.value(QLatin1String("names")).toString());
        else if (request.contains(QLatin1String("grab")))
            reply = grab(request.value(QLatin1String("grab")).toString());
        // Compact JSON holds no raw line breaks, so the added one marks the end of the reply.
        socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
    }
}

QQuickWindow *TestHook::mainWindow() const
{
    if (!m_engine)
        return nullptr;
    const auto roots = m_engine->rootObjects();
    for (QObject *root : roots) {
        if (auto *window = qobject_cast<QQuickWindow *>(root);
            window && window->objectName() == QLatin1String("mainWindow"))
            return window;
    }
    return nullptr;
}

QJsonObject TestHook::find(const QString &name, const QString &under, const QString &containing) const
{
    QJsonObject reply{{QStringLiteral("found"), false}};
    QQuickWindow *window = mainWindow();
    // A search needs a name or a text; with neither, or before the main window exists, the answer
    // is just found = false.
    if (!window || (name.isEmpty() && containing.isEmpty()))
        return reply;
    // Popups too: the window's overlay is a child of its content item.
    QList<QQuickItem *> roots{window->contentItem()};
    // When nothing matches `under`, the list of roots is empty and the search finds nothing,
    // rather than falling back to the whole window.
    if (!under.isEmpty())
        roots = namedRoots(window, under);
    QList<QQuickItem *> found;
    for (QQuickItem *root : std::as_const(roots))
        collect(root, name, found, containing);
    // The popup lookup is a last resort for a plain name search: a popup's name sits on the popup,
    // not on its content item, so collect() misses it.
    if (found.isEmpty() && under.isEmpty() && containing.isEmpty())
        found = namedRoots(window, name);
    if (found.isEmpty())
        return reply;
    // The first match stands unless a later one is shown, so a hidden item is still reported, with
    // visible = false.
    QQuickItem *item = found.first();
    for (QQuickItem *candidate : std::as_const(found)) {
        if (shown(candidate)) {
            item = candidate;
            break;
        }
    }
    const QPointF topLeft = item->mapToGlobal(QPointF(0, 0));
    reply.insert(QStringLiteral("found"), true);
    reply.insert(QStringLiteral("visible"), shown(item) && window->isVisible());
    reply.insert(QStringLiteral("enabled"), item->isEnabled());
    reply.insert(QStringLiteral("x"), topLeft.x());
    reply.insert(QStringLiteral("y"), topLeft.y());
    reply.insert(QStringLiteral("w"), item->width());
    reply.insert(QStringLiteral("h"), item->height());
    // Counts hidden matches too: with three matches of which only the second is shown, count is 3
    // while the other fields describe the second.
    reply.insert(QStringLiteral("count"), found.size());
    reply.insert(QStringLiteral("name"), item->objectName());
    reply.insert(QStringLiteral("text"), textOf(item));
    return reply;
}

QJsonObject TestHook::names(const QString &under) const
{
    QJsonArray names;
    QQuickWindow *window = mainWindow();
    // Without a main window the reply lacks the "names" key; an `under` that matches nothing gives
    // an empty array instead.
    if (!window)
        return {};
    QList<QQuickItem *> found;
    if (under.isEmpty())
        found.append(window->contentItem());
    else
        found = namedRoots(window, under);
    for (QQuickItem *root : std::as_const(found))
        visibleNames(root, names);
    return {{QStringLiteral("names"), names}};
}

QJsonObject TestHook::grab(const QString &path) const
{
    QQuickWindow *window = mainWindow();
    // The order matters: a missing or hidden window ends the test before anything is grabbed.
    // save() chooses the image format from the path's suffix.
    const bool ok = window && window->isVisible() && window->grabWindow().save(path);
    return {{QStringLiteral("ok"), ok}};
}
