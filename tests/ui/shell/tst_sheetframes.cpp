#include "ShellTestKit.h"
#include "TestMain.h"
#include "app/account/AccountArea.h"
#include "app/common/DisplaySettings.h"
#include "base/TextScale.h"
#include "app/learning/LearningArea.h"

#include <QGuiApplication>
#include <QImage>
#include <QWheelEvent>
#include <QtQuickTest/quicktest.h>

#include <cmath>

// The sheets over the window, of every make (popups, the account sheet, the
// delete sheet over it, a page on the sheet panel): they dim what is behind
// them in both appearances, reach their own foot with an opaque ground, and
// keep the wheel from the page behind them.
class TestSheetFrames : public QObject
{
    Q_OBJECT

public:
    enum class Make { Popup, AccountSheet, DeleteSheet, Panel };
    Q_ENUM(Make)

private:

    static void start(ShellWindow &w)
    {
        w.f.signIn();
        QVERIFY(w.load());
        QVERIFY(w.item("windowShell"));
        QTRY_COMPARE(w.shownPage(), QStringLiteral("HomePage"));
    }
    static QRectF frameOf(const QQuickItem *item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    static QRectF boxOf(const QObject *popup)
    {
        return {popup->property("x").toReal(), popup->property("y").toReal(), popup->property("width").toReal(),
                popup->property("height").toReal()};
    }
    // A few notches of the wheel, downwards, at `at`.
    static void wheel(QQuickWindow *window, const QPointF &at)
    {
        for (int i = 0; i < 3; ++i) {
            QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(window, &event);
        }
        QTest::qWait(400);
    }
    // The mean perceived lightness (CIE L*, 0 to 100) of `area` of a picture.
    static double lightness(const QImage &picture, const QRect &area)
    {
        const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        double sum = 0;
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); y += 2) {
            for (int x = area.left(); x <= area.right(); x += 2) {
                const QColor c = picture.pixelColor(x, y);
                const double lum = 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
                sum += lum > 216.0 / 24389 ? 116 * std::cbrt(lum) - 16 : lum * 24389.0 / 27;
                ++count;
            }
        }
        return count ? sum / count : 0;
    }

    // Opens the sheet of `make`; gives the frame it stands in.
    static QRectF open(ShellWindow &w, Make make)
    {
        switch (make) {
        case Make::Popup: {
            w.model().setSheet(HomeSheet::readApprove(w.model().approvals()->value()->items.first().id));
            QObject *sheet = nullptr;
            if (!QTest::qWaitFor([&] {
                    sheet = w.item("sheetHost")->property("sheet").value<QObject *>();
                    return sheet && sheet->property("opened").toBool();
                }))
                return {};
            QTest::qWait(300);
            return boxOf(sheet);
        }
        case Make::Panel:
            w.model().setSheet(HomeSheet::of(HomeSheet::Kind::Learned));
            if (!QTest::qWaitFor([&] { return w.shows("sheetPanel"); }))
                return {};
            return frameOf(w.item("sheetPanel"));
        case Make::AccountSheet:
        case Make::DeleteSheet:
            w.model().setShowAccount(true);
            if (!QTest::qWaitFor([&] { return w.shows("accountSheetPanel"); }))
                return {};
            QTest::qWait(400);
            if (make == Make::AccountSheet)
                return frameOf(w.item("accountSheetPanel"));
            w.model().account()->beginDeletion();
            if (!QTest::qWaitFor([&] { return w.shows("deleteAccountPanel"); }))
                return {};
            return frameOf(w.item("deleteAccountPanel"));
        }
        return {};
    }

private Q_SLOTS:
    void sheets_data()
    {
        QTest::addColumn<Make>("make");
        QTest::newRow("read and approve") << Make::Popup;
        QTest::newRow("account") << Make::AccountSheet;
        QTest::newRow("delete over the account") << Make::DeleteSheet;
        QTest::newRow("learned, on the panel") << Make::Panel;
    }

    // The wheel over a sheet or its dimming turns nothing behind it: neither
    // the home page nor, under the delete sheet, the account page.
    void theWheelStaysWithTheSheet_data() { sheets_data(); }
    void theWheelStaysWithTheSheet()
    {
        QFETCH(Make, make);
        ShellWindow w;
        start(w);
        w.resize(820, 580);
        w.model().display()->setTextScale(TextScale::steps.back());
        QQuickWindow *window = w.harness->window();
        auto *home = w.item("homeScroller");
        QVERIFY(home);
        // The page itself turns with the wheel.
        QTRY_VERIFY(home->property("contentHeight").toReal() > home->height() + 100);
        wheel(window, frameOf(home).center());
        QTRY_VERIFY(home->property("contentY").toReal() > 0);
        home->setProperty("contentY", 0);

        const QRectF sheet = open(w, make);
        QVERIFY(!sheet.isEmpty());
        QQuickItem *account = make == Make::DeleteSheet ? w.item("accountScroller") : nullptr;
        if (account)
            QVERIFY(account->property("contentHeight").toReal() > account->height());
        // Beside the sheet, over the dimmed page, and on the sheet's own bar.
        const QList<QPointF> points{QPointF(sheet.right() + 8, sheet.center().y()),
                                    QPointF(sheet.center().x(), sheet.top() + 20)};
        for (const QPointF &at : points) {
            QVERIFY(at.x() < window->width());
            wheel(window, at);
            QCOMPARE(home->property("contentY").toReal(), 0.0);
            if (account)
                QCOMPARE(account->property("contentY").toReal(), 0.0);
        }
    }

    // What lies beside a sheet reads plainly darker than without it, in the
    // dark appearance as in the light one.
    void theDimShowsInBothAppearances_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<bool>("dark");
        QTest::newRow("popup, light") << Make::Popup << false;
        QTest::newRow("popup, dark") << Make::Popup << true;
        QTest::newRow("account, dark") << Make::AccountSheet << true;
        QTest::newRow("panel, dark") << Make::Panel << true;
    }
    void theDimShowsInBothAppearances()
    {
        QFETCH(Make, make);
        QFETCH(bool, dark);
        ShellWindow w;
        start(w);
        w.calm()->forceDark(dark);
        QTest::qWait(300);
        const QImage before = w.harness->window()->grabWindow();
        const QRectF sheet = open(w, make);
        QVERIFY(!sheet.isEmpty());
        const QImage after = w.harness->window()->grabWindow();
        // The strip of the detail pane right of the sheet.
        const QRect beside = QRectF(QPointF(sheet.right() + 4, 60), QPointF(before.width() - 4, before.height() - 60))
                                 .toRect();
        QVERIFY(beside.width() > 8);
        const double drop = lightness(before, beside) - lightness(after, beside);
        QVERIFY2(drop >= 6, qPrintable(QStringLiteral("L* %1 -> %2")
                                           .arg(lightness(before, beside))
                                           .arg(lightness(after, beside))));
    }

    // A sheet whose content is taller than its own height takes the window's
    // height down to the margin at its foot, its top where it stood, and its
    // column scrolls to its last line whole.
    void aTallSheetTakesTheWindowsHeight()
    {
        ShellWindow w;
        start(w);
        w.model().display()->setTextScale(TextScale::steps.back());
        const QRectF box = open(w, Make::Popup);
        QVERIFY(!box.isEmpty());
        QObject *sheet = w.item("sheetHost")->property("sheet").value<QObject *>();
        const qreal foot = w.harness->window()->height();
        QCOMPARE(qRound(box.bottom()), qRound(foot - 20));
        QVERIFY(box.top() >= 20);
        QVERIFY(sheet->property("needed").toReal() > box.height());
        // The last line, scrolled to, shows whole inside the sheet.
        QQuickItem *last = w.item("waitingLine");
        QVERIFY(last && last->isVisible());
        ShellWindow::reveal(last);
        QVERIFY(QQuickTest::qWaitForPolish(w.harness->window()));
        const QRectF line = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
        QVERIFY2(line.bottom() <= box.bottom() && line.top() >= box.top(),
                 qPrintable(QStringLiteral("line %1..%2 in %3..%4")
                                .arg(line.top())
                                .arg(line.bottom())
                                .arg(box.top())
                                .arg(box.bottom())));
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/read-sheet-largest")));
    }

    // The connect sheet and the delete sheet stand on an opaque ground to
    // their very foot: their page reaches their bottom edge, and over the
    // account sheet the delete sheet dims the whole window, not only the page.
    void theConnectAndDeleteSheetsReachTheirFoot()
    {
        ShellWindow w;
        start(w);
        w.model().learning()->openConnectApps();
        QObject *connect = w.harness->find(QStringLiteral("connectAppsSheet"));
        QVERIFY(connect);
        QTRY_VERIFY(connect->property("opened").toBool());
        QTRY_VERIFY(w.item("connectAppsPageHost"));
        QTest::qWait(300);
        const QRectF box = boxOf(connect);
        const QRectF page = frameOf(w.item("connectAppsPageHost"));
        QCOMPARE(page, box);
        QCOMPARE(frameOf(w.item("connectAppsPage")), box);
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/connect-apps-sheet")));
        QVERIFY(w.click("connectDone"));
        QTRY_VERIFY(!connect->property("visible").toBool());

        const QRectF panel = open(w, Make::DeleteSheet);
        QVERIFY(!panel.isEmpty());
        QQuickItem *root = w.harness->window()->contentItem();
        QCOMPARE(frameOf(w.item("deleteAccountSheet")), frameOf(root));
        // Centred in the window, clear of its edges.
        QCOMPARE(qRound(panel.center().y()), qRound(root->height() / 2));
        QVERIFY(panel.bottom() <= root->height() - 20);
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/delete-over-account")));
    }
};

VEZARU_TEST_GUI_MAIN(TestSheetFrames)
#include "tst_sheetframes.moc"
