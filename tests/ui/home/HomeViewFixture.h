#pragma once
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "Theme/Calm.h"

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
    Calm &calm() { return *qobject_cast<Calm *>(harness->root()->property("calm").value<QObject *>()); }
    QString text(const QString &name) { return harness->property(name, "text").toString(); }
    qreal sceneY(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item ? item->mapToScene(QPointF(0, 0)).y() : -1;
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
        if (item->objectName() == QLatin1String("chiefMessageText"))
            out << item->property("text").toString();
        for (QQuickItem *child : item->childItems())
            out << textsUnder(child);
        return out;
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
