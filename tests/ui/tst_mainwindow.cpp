#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "Theme/Fonts.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>


class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensTitledWindow()
    {
        Fonts::registerBundled();
        AppModelFixture f;
        AppModel::setShared(f.model.get());
        {
            QmlHarness harness;
            QVERIFY2(harness.load(QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/Shell/Main.qml"))),
                     qPrintable(harness.errors()));
            QCOMPARE(harness.window()->title(), QStringLiteral("Vezaru"));
            QCOMPARE(harness.window()->size(), QSize(1120, 800));
            // Narrower than the desktop shell's 820, the phone shell takes over.
            QCOMPARE(harness.window()->minimumSize(), QSize(320, 580));
            // Nobody is signed in: the gate shows the sign-in page.
            QVERIFY(harness.item(QStringLiteral("signInPage")));
        }
        AppModel::setShared(nullptr);
    }
};

VEZARU_TEST_GUI_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
