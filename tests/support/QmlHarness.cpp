#include "QmlHarness.h"
#include "Theme/Calm.h"
#include "Theme/ControlsStyle.h"

#include <QtQuickTest/quicktest.h>

#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

QmlHarness::QmlHarness()
{
    ControlsStyle::pin();
    m_engine = std::make_unique<QQmlEngine>();
    // Qt 6.4 does not look for modules in the resources' QML folder by itself.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // A QML warning (a binding error, a missing property, a symbol the icon
    // table lacks) fails the running test; the list resets with each test.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral(R"(^(qrc:|file:|data:|QML |<Unknown File>)|no icon is mapped)")));
}

QmlHarness::~QmlHarness()
{
    delete m_root.data();
}

bool QmlHarness::load(const QUrl &url)
{
    QQmlComponent component(m_engine.get(), url);
    return finishLoad(component);
}

bool QmlHarness::loadData(const QByteArray &qml)
{
    QQmlComponent component(m_engine.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Inline.qml")));
    return finishLoad(component);
}

bool QmlHarness::finishLoad(QQmlComponent &component)
{
    m_root = component.create();
    if (!m_root) {
        m_errors = component.errorString();
        return false;
    }
    // A bare Item needs a window to be laid out and clicked.
    if (auto *item = qobject_cast<QQuickItem *>(m_root.data())) {
        m_ownWindow = std::make_unique<QQuickWindow>();
        m_ownWindow->resize(int(std::max<qreal>(item->width(), 800)), int(std::max<qreal>(item->height(), 600)));
        item->setParentItem(m_ownWindow->contentItem());
        // The buttons' focus ring, which the app's windows each hold.
        QQmlComponent ring(m_engine.get());
        ring.setData("import VadiziRO\nWindowFocusRing {}\n", QUrl(QStringLiteral("qrc:/test/WindowFocusRing.qml")));
        if (auto *made = qobject_cast<QQuickItem *>(ring.create())) {
            made->setParent(m_ownWindow->contentItem());
            made->setParentItem(m_ownWindow->contentItem());
        } else {
            m_errors = ring.errorString();
            return false;
        }
        m_ownWindow->show();
    }
    if (auto *w = window()) {
        w->show();
        if (!QTest::qWaitForWindowExposed(w)) {
            m_errors = QStringLiteral("window was not exposed");
            return false;
        }
    }
    return true;
}

QQuickWindow *QmlHarness::window() const
{
    if (auto *w = qobject_cast<QQuickWindow *>(m_root.data()))
        return w;
    return m_ownWindow.get();
}

QObject *QmlHarness::findIn(QObject *node, const QString &name)
{
    if (!node)
        return nullptr;
    if (node->objectName() == name)
        return node;
    auto *item = qobject_cast<QQuickItem *>(node);
    if (item) {
        for (QQuickItem *child : item->childItems())
            if (QObject *hit = findIn(child, name))
                return hit;
    }
    for (QObject *child : node->children()) {
        // A child item was searched above already; searching it twice on
        // every level made a miss cost 2^depth in a deep window.
        if (const auto *childItem = qobject_cast<QQuickItem *>(child);
            item && childItem && childItem->parentItem() == item)
            continue;
        if (QObject *hit = findIn(child, name))
            return hit;
    }
    return nullptr;
}

QObject *QmlHarness::find(const QString &objectName) const
{
    if (auto *w = qobject_cast<QQuickWindow *>(m_root.data()))
        if (QObject *hit = findIn(w->contentItem(), objectName))
            return hit;
    return findIn(m_root, objectName);
}

QQuickItem *QmlHarness::item(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(find(objectName));
}

QVariant QmlHarness::property(const QString &objectName, const char *name) const
{
    QObject *object = find(objectName);
    return object ? object->property(name) : QVariant();
}

namespace {
// Scrolls the flickables around the item so that it shows, as a person would
// before clicking something below the fold. True when anything moved.
bool scrollIntoView(QQuickItem *target)
{
    bool moved = false;
    for (QQuickItem *view = target->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        const QRectF box = target->mapRectToItem(view, target->boundingRect());
        qreal shift = 0;
        if (box.bottom() > view->height())
            shift = box.bottom() - view->height();
        if (box.top() - shift < 0)
            shift = box.top();
        if (qFuzzyIsNull(shift))
            continue;
        const qreal top = view->property("originY").toReal();
        const qreal bottom = top + view->property("contentHeight").toReal() - view->height();
        const qreal y = view->property("contentY").toReal() + shift;
        view->setProperty("contentY", std::clamp(y, top, std::max(top, bottom)));
        moved = true;
    }
    return moved;
}
} // namespace

bool QmlHarness::click(const QString &objectName)
{
    QQuickItem *target = item(objectName);
    QQuickWindow *w = window();
    if (!target || !w || !target->isVisible() || !target->isEnabled())
        return false;
    // A layout changed since the last frame moves the target only at the next
    // polish; a click before it would land where the target was.
    if (!QQuickTest::qWaitForPolish(w))
        return false;
    if (scrollIntoView(target) && !QQuickTest::qWaitForPolish(w))
        return false;
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

namespace {
// True while a shown image under the item (a symbol drawn anew for a new
// colour, a picture) is still loading.
bool imageLoading(QQuickItem *item)
{
    if (item->isVisible() && item->inherits("QQuickImageBase") && item->property("status").toInt() == 2 /* Loading */)
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), imageLoading);
}
} // namespace

bool QmlHarness::drawFrame() const
{
    QQuickWindow *shown = window();
    if (!shown || !QQuickTest::qWaitForPolish(shown))
        return false;
    QSignalSpy drawn(shown, &QQuickWindow::frameSwapped);
    shown->update();
    return drawn.wait(5000);
}

QImage QmlHarness::grabShown(const QString &name) const
{
    QQuickWindow *w = window();
    if (!w)
        return {};
    // A picture taken right after a change (a new appearance recolours every
    // symbol) would show the images still loading.
    if (!QTest::qWaitFor([w] { return !imageLoading(w->contentItem()); }, 5000))
        qWarning("%s: images still loading after 5 s", qPrintable(name));
    // Only what the view lays out, not the rest of the test window.
    QImage picture = w->grabWindow();
    const QRectF shown = w->contentItem()->childrenRect().intersected(QRectF(QPointF(0, 0), w->size()));
    if (!shown.isEmpty()) {
        const qreal ratio = picture.devicePixelRatio();
        picture = picture.copy(QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect());
    }
    return picture;
}

bool QmlHarness::saveScreen(const QString &name) const
{
    return keepPicture(grabShown(name), name);
}

bool QmlHarness::saveLightAndDark(const QString &name) const
{
    Calm *theme = m_engine->singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
    if (!theme)
        return false;
    QImage pictures[2];
    bool saved = true;
    for (const bool dark : {false, true}) {
        theme->forceDark(dark);
        // A layer drawn from other items' pixels (a list's faded edge) follows
        // them a frame later: a picture taken at once showed it in the old colours.
        drawFrame();
        const QString named = name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
        pictures[dark ? 1 : 0] = grabShown(named);
        saved = keepPicture(pictures[dark ? 1 : 0], named) && saved;
    }
    theme->forceDark(false);
    // The dark picture shows the other appearance, not the same pixels again.
    if (saved && pictures[0] == pictures[1]) {
        qWarning("%s: the light and the dark pictures are the same", qPrintable(name));
        return false;
    }
    return saved;
}

bool QmlHarness::showsSomething(const QImage &picture)
{
    if (picture.isNull())
        return false;
    const QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = plain.pixel(0, 0);
    for (int y = 0; y < plain.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x)
            if (line[x] != first)
                return true;
    }
    return false;
}

bool QmlHarness::keepPicture(const QImage &picture, const QString &name)
{
    // A picture of one colour shows nothing to look at: the view did not draw.
    if (!showsSomething(picture)) {
        qWarning("%s: the picture is blank", qPrintable(name));
        return false;
    }
    const QString file = QStringLiteral(VEZARU_SCREENS_DIR "/") + name + QStringLiteral(".png");
    QDir().mkpath(QFileInfo(file).path());
    return picture.save(file);
}

namespace {
// The scene span across of the nearest ancestor that clips `item` sideways
// (a clipping item, or a list that does not scroll sideways), else none.
std::optional<std::pair<qreal, qreal>> clippedAcross(const QQuickItem *item)
{
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->clip())
            continue;
        if (up->inherits("QQuickFlickable") && up->property("contentWidth").toReal() > up->width() + 1)
            continue; // scrolls sideways: what lies aside is only scrolled away
        const qreal left = up->mapToScene(QPointF(0, 0)).x();
        return std::pair(left, left + up->width());
    }
    return std::nullopt;
}
} // namespace

QStringList QmlHarness::clippedTexts(QQuickItem *root, qreal edge)
{
    QStringList cut;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const QString words = item->inherits("QQuickText") ? item->property("text").toString() : QString();
        if (!words.isEmpty()) {
            const qreal wide = item->property("contentWidth").toReal();
            const qreal high = item->property("contentHeight").toReal();
            const qreal left = item->mapToScene(QPointF(0, 0)).x();
            const qreal right = left + std::min(wide, item->width());
            QStringList why;
            if (item->property("truncated").toBool())
                why << QStringLiteral("elided");
            if (wide > item->width() + 1)
                why << QStringLiteral("wider than its box");
            if (high > item->height() + 1)
                why << QStringLiteral("lower than its lines");
            if (right > edge)
                why << QStringLiteral("past the edge");
            if (left < -1)
                why << QStringLiteral("before the window's edge");
            // A box wider than the words may reach out; the words themselves may not.
            const qreal inkLeft = left + std::max<qreal>(0, item->width() - wide)
                    * (item->property("horizontalAlignment").toInt() == Qt::AlignHCenter ? 0.5
                       : item->property("horizontalAlignment").toInt() == Qt::AlignRight ? 1.0 : 0.0);
            const qreal inkRight = inkLeft + std::min(wide, item->width());
            if (const auto span = clippedAcross(item); span && (inkLeft < span->first - 1 || inkRight > span->second + 1))
                why << QStringLiteral("cut off at the side by %1").arg(QStringLiteral("a clipping parent"));
            if (!why.isEmpty())
                cut << QStringLiteral("%1 (%2): %3").arg(words.left(40), item->objectName(), why.join(", "));
        }
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(root);
    return cut;
}
