#pragma once
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TaskWait.h"
#include "Theme/Calm.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The main window of the application against the stand-in: a model of its
// own, the window loaded from the module, and pictures at both window sizes
// in both appearances.
class ShellWindow
{
public:
    ShellWindow() = default;
    ~ShellWindow()
    {
        harness.reset();
        AppModel::setShared(nullptr);
    }

    AppModel &model() { return *f.model; }

    // Loads the window; the model must be final by now.
    bool load()
    {
        AppModel::setShared(f.model.get());
        harness = std::make_unique<QmlHarness>();
        if (!harness->load(QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/Shell/Main.qml")))) {
            qWarning("%s", qPrintable(harness->errors()));
            return false;
        }
        return true;
    }

    template <typename T> T *singleton(const char *name)
    {
        const int id = qmlTypeId("VadiziRO", 1, 0, name);
        return harness->engine().singletonInstance<T *>(id);
    }
    Calm *calm() { return singleton<Calm>("Calm"); }

    QQuickItem *item(const QString &name) const { return harness->item(name); }
    // Present and shown, every ancestor included.
    bool shows(const QString &name) const
    {
        const QQuickItem *found = harness->item(name);
        return found && found->isVisible();
    }
    // Scrolls the item into view first, as a person would.
    bool click(const QString &name)
    {
        if (QQuickItem *target = harness->item(name))
            reveal(target);
        return harness->click(name);
    }
    static void reveal(QQuickItem *target)
    {
        for (QQuickItem *view = target->parentItem(); view; view = view->parentItem()) {
            if (!view->inherits("QQuickFlickable"))
                continue;
            const qreal top = target->mapToItem(view, QPointF(0, 0)).y();
            if (top >= 0 && top + target->height() <= view->height())
                continue;
            const qreal most = std::max<qreal>(0, view->property("contentHeight").toReal() - view->height());
            const qreal wanted = view->property("contentY").toReal() + top - (view->height() - target->height()) / 2;
            view->setProperty("contentY", std::clamp<qreal>(wanted, 0, most));
        }
    }
    void setText(const QString &name, const QString &text)
    {
        QObject *field = harness->find(name);
        QVERIFY2(field, qPrintable(name));
        field->setProperty("text", text);
    }
    QString text(const QString &name) const { return harness->property(name, "text").toString(); }

    // The QML type a component's root was made from ("TodayPage" for an
    // item made from TodayPage.qml).
    static QString typeName(const QObject *object)
    {
        return object ? QString::fromLatin1(object->metaObject()->className()).section(QStringLiteral("_QML"), 0, 0)
                      : QString();
    }
    // The type of the page a page host shows, or nothing: only a page made
    // from its own file counts. The host is found once; the page is its property.
    QString shownIn(const QString &host) const
    {
        const QQuickItem *slot = item(host);
        if (!slot || !slot->isVisible())
            return {};
        return typeName(slot->property("pageItem").value<QQuickItem *>());
    }
    QString shownPage() const { return shownIn(QStringLiteral("detailPage")); }
    // A named item under `root` only (its visual children).
    static QQuickItem *under(QQuickItem *root, const QString &name)
    {
        if (!root || root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *hit = under(child, name))
                return hit;
        return nullptr;
    }

    void resize(int width, int height)
    {
        harness->window()->resize(width, height);
        QTRY_COMPARE(harness->window()->width(), width);
        QCoreApplication::processEvents();
    }

    // The window as it is now, at 1120x800 and 820x580, light and dark, as
    // screens/shell/<name>-<size>-<appearance>.png. Leaves it at 1120x800, light.
    void pictures(const QString &name)
    {
        for (const QSize size : {QSize(1120, 800), QSize(820, 580)}) {
            resize(size.width(), size.height());
            for (const bool dark : {false, true}) {
                calm()->forceDark(dark);
                // Lets a fade or slide that is under way finish before the picture.
                QTest::qWait(400);
                const QString file = QStringLiteral("shell/%1-%2x%3-%4")
                                         .arg(name)
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
                QVERIFY(QmlHarness::keepPicture(harness->window()->grabWindow(), file));
            }
        }
        calm()->forceDark(false);
        resize(1120, 800);
    }

    AppModelFixture f;
    std::unique_ptr<QmlHarness> harness;
};
