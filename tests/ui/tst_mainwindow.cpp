/*
 * Loads the real Main.qml over a model that nobody is signed in to, then checks the window's
 * title, its sizes and its sign-in page, and the colours of a tool tip shown inside it. Every test
 * gets a new model from init, which cleanup takes away again.
 */
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "Theme/Fonts.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>
#include <memory>
#include <QtQml/QQmlExtensionPlugin>


class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The main window over a model nobody is signed in to.
    void init()
    {
        // Both the fonts and the shared model have to be in place before a test loads Main.qml.
        Fonts::registerBundled();
        fixture = std::make_unique<AppModelFixture>();
        AppModel::setShared(fixture->model.get());
    }
    void cleanup()
    {
        // The shared pointer is cleared first, so it never names a destroyed model.
        AppModel::setShared(nullptr);
        fixture.reset();
    }

    void opensTitledWindow()
    {
        QmlHarness harness;
        QVERIFY2(loadMain(harness), qPrintable(harness.errors()));
        QCOMPARE(harness.window()->title(), QStringLiteral("Vezaru"));
        QCOMPARE(harness.window()->size(), QSize(1120, 800));
        // Narrower than the desktop shell's 820, the phone shell takes over.
        QCOMPARE(harness.window()->minimumSize(), QSize(320, 580));
        // Nobody is signed in: the gate shows the sign-in page.
        QVERIFY(harness.item(QStringLiteral("signInPage")));
    }

    // A tool tip in the window is drawn in the theme's colours, light and dark.
    void toolTipsTakeTheThemesColours()
    {
        QmlHarness harness;
        QVERIFY2(loadMain(harness), qPrintable(harness.errors()));
        // The engine's own instance of the theme, the one its QML reads, so forceDark below
        // reaches the window.
        auto *theme = harness.engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        QVERIFY(theme);
        QQmlComponent tipped(&harness.engine());
        tipped.setData(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            Button { text: "Refresh"; ToolTip.text: "Refresh now"; ToolTip.delay: 0 })",
                       QUrl(QStringLiteral("qrc:/test/Tipped.qml")));
        // Owned here: setParentItem below places the button in the scene but does not take
        // ownership. Declared after the harness, it is deleted before the engine.
        std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem *>(tipped.create()));
        QVERIFY2(button, qPrintable(tipped.errorString()));
        button->setParentItem(harness.window()->contentItem());
        // ToolTip.visible is an attached property, so its name can be resolved only with the
        // button's QML context.
        QQmlProperty(button.get(), QStringLiteral("ToolTip.visible"), qmlContext(button.get())).write(true);
        QObject *tip = nullptr;
        // Qt Quick Controls keeps one tool tip for each engine and stores it in this property of
        // the engine once it is first needed.
        QTRY_VERIFY((tip = harness.engine().property("_q_QQuickToolTip").value<QObject *>()));
        for (const bool dark : {false, true}) {
            theme->forceDark(dark);
            auto *background = tip->property("background").value<QQuickItem *>();
            auto *label = tip->property("contentItem").value<QQuickItem *>();
            QVERIFY(background && label);
            QTRY_COMPARE(background->property("color").value<QColor>(), theme->opaqueCard());
            QCOMPARE(label->property("color").value<QColor>(), theme->ink());
        }
        // Back to light, as the loop ends on dark.
        theme->forceDark(false);
    }

private:
    static bool loadMain(QmlHarness &harness)
    {
        return harness.load(QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/Shell/Main.qml")));
    }

    std::unique_ptr<AppModelFixture> fixture;
};

VEZARU_TEST_GUI_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
