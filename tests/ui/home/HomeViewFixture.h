#pragma once
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "Theme/Calm.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// What the home view tests share: the model against the stand-in, the loaded
// view, reads of its items and the light and dark pictures.
class HomeViewFixture
{
protected:
    // The home stack and the Today page, each with the theme at hand; as wide
    // as the test window, so a popup layer (as wide as the window) adds no
    // empty strip to the pictures.
    static inline const QByteArray stackView = R"(
import QtQuick
import VadiziRO

Item {
    width: 800
    height: 1500
    property var calm: Calm
    HomeStack {
        anchors.fill: parent
    }
}
)";
    // The home page as the desktop window's detail pane shows it, on the
    // ground the window lays it on (the page has none of its own: its dark
    // pictures showed light text on the test window's white).
    static inline const QByteArray windowHome = R"(
import QtQuick
import VadiziRO

Item {
    width: 800
    height: 1500
    property var calm: Calm
    Rectangle {
        anchors.fill: parent
        color: Calm.ground
    }
    HomePage {
        anchors.fill: parent
    }
}
)";
    // The home stack at a phone's size.
    static inline const QByteArray phoneStack = R"(
import QtQuick
import VadiziRO

Item {
    width: 390
    height: 844
    property var calm: Calm
    HomeStack {
        anchors.fill: parent
    }
}
)";
    static inline const QByteArray todayView = R"(
import QtQuick
import VadiziRO

Item {
    width: 800
    height: 1300
    property var calm: Calm
    TodayPage {
        anchors.fill: parent
    }
}
)";
    // Today in a window of ordinary height, where the drafts run below the fold.
    static inline const QByteArray shortToday = R"(
import QtQuick
import VadiziRO

Item {
    width: 800
    height: 640
    property var calm: Calm
    TodayPage {
        anchors.fill: parent
    }
}
)";
    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;
    AppModel &model() { return *f->model; }

    bool load(const QByteArray &view = stackView)
    {
        AppModel::setShared(f->model.get());
        harness = std::make_unique<QmlHarness>();
        if (!harness->loadData(view)) {
            qWarning("%s", qPrintable(harness->errors()));
            return false;
        }
        return true;
    }
    // A model whose window counts as on screen, as in the running app.
    void makeModel()
    {
        f = std::make_unique<AppModelFixture>();
        f->adjust = [](AppModel::Setup &setup) { setup.windowOnScreen = [] { return true; }; };
        f->rebuild();
    }
    // The same, signed in, with the home page's data in use.
    void makeSignedInModel()
    {
        makeModel();
        f->signIn();
        f->model->setHomeAvailable(true);
    }
    // The view goes before the model it reads.
    void dropViewAndModel()
    {
        harness.reset();
        AppModel::setShared(nullptr);
        f.reset();
    }
    Calm &calm() { return *qobject_cast<Calm *>(harness->root()->property("calm").value<QObject *>()); }
    QString text(const QString &name) { return harness->property(name, "text").toString(); }
    qreal sceneY(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item ? item->mapToScene(QPointF(0, 0)).y() : -1;
    }
    qreal sceneX(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item ? item->mapToScene(QPointF(0, 0)).x() : -1;
    }
    QString accessibleName(const QString &name)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(harness->item(name));
        return face ? face->text(QAccessible::Name) : QString();
    }
    bool shown(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item && item->isVisible() && item->height() > 0;
    }
    // The texts of the messages shown under an item (delegates are items, not children).
    static QStringList textsUnder(QQuickItem *item)
    {
        QStringList out;
        if (!item)
            return out;
        if (item->objectName().startsWith(QLatin1String("rowBubble_")) && item->objectName().endsWith(u"Text"))
            out << item->property("plainText").toString();
        for (QQuickItem *child : item->childItems())
            out << textsUnder(child);
        return out;
    }
    // What is wrong with the label of a shown button under `frame`, empty when
    // nothing: the label must be drawn at least `pixelSize`, whole (not
    // elided), inside its button, and the button inside the frame.
    QString labelCut(const QString &button, QQuickItem *frame, int pixelSize)
    {
        auto *control = qobject_cast<QQuickItem *>(QmlHarness::findIn(frame, button));
        if (!control || !control->isVisible())
            return button + QStringLiteral(" is not shown");
        auto *label = qobject_cast<QQuickItem *>(QmlHarness::findIn(control, button + QStringLiteral("ButtonLabel")));
        if (!label)
            label = qobject_cast<QQuickItem *>(QmlHarness::findIn(control, button + QStringLiteral("Label")));
        if (!label)
            return button + QStringLiteral(" has no label");
        const auto sceneRect
            = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        const QRectF text = sceneRect(label), box = sceneRect(control), outer = sceneRect(frame);
        if (label->property("font").value<QFont>().pixelSize() < pixelSize)
            return button + QStringLiteral(" keeps a small label");
        if (label->property("truncated").toBool() || label->height() + 0.5 < label->property("implicitHeight").toReal())
            return button + QStringLiteral("'s label is cut");
        if (!box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(text))
            return button + QStringLiteral("'s label runs out of the button");
        if (!outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
            return button + QStringLiteral(" runs out of its card");
        return {};
    }
    // Both looks of the screen as it stands.
    void pictures(const QString &name)
    {
        for (const bool dark : {false, true}) {
            calm().forceDark(dark);
            // Let running turns (the chevrons) come to rest.
            QTest::qWait(300);
            QVERIFY(harness->saveScreen(QStringLiteral("home/") + name
                                        + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"))));
        }
        calm().forceDark(false);
    }
};
