#include "Shell/PageTable.h"
#include "ShellTestKit.h"
#include "TestMain.h"

namespace {
// A phone-sized screen; the desktop window never builds this shell.
const QByteArray phone = R"(
import QtQuick
import VadiziRO

Item {
    width: 390
    height: 844
    CalmBackground { anchors.fill: parent }
    PhoneShell { objectName: "phone"; anchors.fill: parent }
}
)";
} // namespace

// The phone shell offscreen at a phone size: the floating tab bar, the toast
// just above it, and the account sheet of the tab layout.
class TestPhoneShell : public QObject
{
    Q_OBJECT

    static void start(ShellWindow &w, bool homeLayout)
    {
        if (!homeLayout) {
            w.f.platform = QStringLiteral("web");
            w.f.rebuild();
        }
        w.f.signIn();
        QCOMPARE(w.model().homeAvailable(), homeLayout);
        AppModel::setShared(w.f.model.get());
        w.harness = std::make_unique<QmlHarness>();
        QVERIFY2(w.harness->loadData(phone), qPrintable(w.harness->errors()));
    }
    static qreal bottomGap(ShellWindow &w, const QString &name)
    {
        const QQuickItem *item = w.item(name);
        const QQuickItem *shell = w.item("phone");
        return shell->height() - item->mapToItem(shell, QPointF(0, item->height())).y();
    }

private Q_SLOTS:
    void tabBarSwitchesTabs()
    {
        ShellWindow w;
        start(w, false);
        QVERIFY(w.shows("floatingTabBar"));
        QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), QStringLiteral("TodayPage"));
        QVERIFY(w.harness->property("tab_today", "selected").toBool());
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-today")));
        for (const QString &tab : {QStringLiteral("goals"), QStringLiteral("talk"), QStringLiteral("today")}) {
            QVERIFY(w.click(QStringLiteral("tab_") + tab));
            QCOMPARE(AppTabs::rawValue(w.model().selectedTab()), tab);
            QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), PageTable::name(tab));
            if (tab != QLatin1String("today"))
                QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-") + tab));
        }
        // The toast stands 10 above the bar, which keeps 6 below it.
        w.model().showToast(QStringLiteral("Saved."));
        QTRY_VERIFY(w.shows("phoneToast"));
        QTRY_COMPARE(bottomGap(w, "floatingTabBar"), 6.0);
        QTRY_COMPARE(bottomGap(w, "phoneToast"), 6.0 + w.item("floatingTabBar")->height() + 10);
        QVERIFY(w.harness->saveScreen(QStringLiteral("shell/phone-toast")));

        // On Talk the bar gives way to the composer while it has the keyboard.
        QVERIFY(w.click("tab_talk"));
        w.item("phone")->setProperty("chatFocused", true);
        QTRY_VERIFY(!w.shows("floatingTabBar"));
        QTRY_COMPARE(bottomGap(w, "phoneToast"), 6.0);
        w.item("phone")->setProperty("chatFocused", false);
        QTRY_VERIFY(w.shows("floatingTabBar"));
    }

    void accountSheetOnlyInTheTabLayout()
    {
        ShellWindow w;
        start(w, false);
        w.model().setShowAccount(true);
        QTRY_COMPARE(w.shownIn(QStringLiteral("phoneAccountPage")), QStringLiteral("AccountPage"));
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-account")));
    }

    void homeLayoutHasNoTabBar()
    {
        ShellWindow w;
        start(w, true);
        QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), QStringLiteral("HomeStack"));
        QVERIFY(!w.shows("floatingTabBar"));
        w.model().showToast(QStringLiteral("Saved."));
        QTRY_VERIFY(w.shows("phoneToast"));
        QTRY_COMPARE(bottomGap(w, "phoneToast"), 76.0);
        // The home stack shows the account itself; this shell's sheet stays shut.
        w.model().setShowAccount(true);
        QCoreApplication::processEvents();
        QCOMPARE(w.shownIn(QStringLiteral("phoneAccountPage")), QString());
        w.model().setShowAccount(false);
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-home")));
    }
};

VEZARU_TEST_GUI_MAIN(TestPhoneShell)
#include "tst_phoneshell.moc"
