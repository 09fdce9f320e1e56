#pragma once
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "Theme/Calm.h"
#include "app/learning/LearningArea.h"

#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

// A signed-in model against the stand-in's seeded learning payloads, shared
// with QML, and a harness that loads one learning page over it.
struct LearningViewFixture
{
    AppModelFixture f;
    std::unique_ptr<QmlHarness> harness;

    // With a file chooser, saves go through it; without, choosing fails at once.
    explicit LearningViewFixture(FileChooser *chooser = nullptr)
    {
        if (chooser) {
            f.fileChooser = chooser;
            f.rebuild();
        }
        f.signIn();
        f.model->setHomeAvailable(false); // the tab layout: "talk" selects the Talk tab
        AppModel::setShared(f.model.get());
        harness = std::make_unique<QmlHarness>();
    }
    ~LearningViewFixture()
    {
        harness.reset();
        AppModel::setShared(nullptr);
    }

    AppModel &model() { return *f.model; }
    LearningArea &area() { return *f.model->learning(); }
    QJsonObject &served(const QString &name) { return f.server->state().payload(name); }

    // The page in a tall window, so every card is on screen to be clicked.
    bool load(const QByteArray &page, int width = 720, int height = 2200)
    {
        return harness->loadData("import QtQuick\nimport VadiziRO\nItem { width: " + QByteArray::number(width)
                                 + "; height: " + QByteArray::number(height)
                                 + "\n objectName: \"root\"; property int dones: 0\n " + page
                                 + " { objectName: \"page\"; onDone: parent.dones++ }\n}\n");
    }
    int dones() const { return harness->property(QStringLiteral("root"), "dones").toInt(); }
    QQuickItem *item(const QString &name) const { return harness->item(name); }
    bool shows(const QString &name) const
    {
        QQuickItem *it = item(name);
        return it && it->isVisible();
    }
    QString text(const QString &name) const { return harness->property(name, "text").toString(); }
    bool click(const QString &name)
    {
        QQuickItem *target = item(name);
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        return harness->click(name);
    }
    Calm *calm()
    {
        const int id = qmlTypeId("VadiziRO", 1, 0, "Calm");
        return harness->engine().singletonInstance<Calm *>(id);
    }
    // The shown texts under `root` that are cut: elided, wider or lower than
    // their own box, or running past the right edge of `root`.
    static QStringList clippedTexts(QQuickItem *root)
    {
        return QmlHarness::clippedTexts(root, root->mapToScene(QPointF(root->width(), 0)).x() + 1);
    }
    // One picture in the light palette and one in the dark, under screens/learning/.
    void pictures(const QString &name) { QVERIFY(harness->saveLightAndDark(QStringLiteral("learning/") + name)); }
};
