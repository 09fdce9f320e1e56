/*
 * Shows the app's status in the system tray and toggles the panel window next to the icon. Without
 * a tray on the desktop the constructor stops early, m_tray stays null and update() does nothing.
 * Otherwise a change in the status or in the panel's visibility runs update(), which sets icon and
 * tooltip afresh, while a click on the icon leads to showPanel().
 */
#include "TrayItem.h"

#include "Shell/PanelStatus.h"
#include "Shell/TrayGlyph.h"
#include "Theme/Calm.h"
#include "base/Log.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindow>

TrayItem::TrayItem(PanelStatus *status, QWindow *panel, QObject *parent)
    : QObject(parent), m_status(status), m_panel(panel)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        qCInfo(logLaunch) << "this desktop shows no tray; Vezaru works from its window";
        return;
    }
    m_tray = std::make_unique<QSystemTrayIcon>();
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            showPanel();
    });
    if (m_status)
        connect(m_status, &PanelStatus::changed, this, &TrayItem::update);
    // The tray draws its tooltip under the pointer, which is where the panel's header opens.
    if (m_panel)
        connect(m_panel, &QWindow::visibleChanged, this, &TrayItem::update);
    update();
    m_tray->show();
}

TrayItem::~TrayItem() = default;

QIcon TrayItem::iconFor(bool live, const QString &badge)
{
    // Trays are not tinted for us: the glyph takes the desktop's text colour.
    const QColor ink = QGuiApplication::palette().color(QPalette::WindowText);
    const QColor badgeFill = Calm::colour(Palette::light().jade);
    QIcon icon;
    // One pixmap per common tray size lets the glyph be drawn for that size instead of scaled.
    for (int side : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(TrayGlyph::render(side, live, badge, ink, badgeFill, Qt::white)));
    return icon;
}

QString TrayItem::toolTipFor(const QString &accessibilityLabel, const QString &badge)
{
    // Label "Vezaru" with badge "3" gives "Vezaru (3)".
    return badge.isEmpty() ? accessibilityLabel : accessibilityLabel + QStringLiteral(" (") + badge + QLatin1Char(')');
}

void TrayItem::update()
{
    if (!m_tray || !m_status)
        return;
    m_tray->setIcon(iconFor(m_status->live(), m_status->badge()));
    const bool panelUp = m_panel && m_panel->isVisible();
    m_tray->setToolTip(panelUp ? QString() : toolTipFor(m_status->accessibilityLabel(), m_status->badge()));
}

void TrayItem::showPanel()
{
    if (!m_panel)
        return;
    if (m_panel->isVisible()) {
        m_panel->close();
        return;
    }
    const QRect tray = m_tray ? m_tray->geometry() : QRect();
    // Some trays report no geometry; the pointer, which has just clicked the icon, then serves as
    // the anchor.
    QPoint anchor = tray.isValid() ? tray.bottomLeft() : QCursor::pos();
    QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect place(anchor, m_panel->size());
    if (screen) {
        // Keep the panel on the screen: above the tray when the tray is at the bottom.
        const QRect room = screen->availableGeometry();
        // With room down to 1049, a tray icon from 1050 to 1079 and a panel 400 high, the panel
        // would span 1079 to 1478; it is moved to end at 1049 and so starts at 650.
        if (place.bottom() > room.bottom())
            place.moveBottom((tray.isValid() ? tray.top() : anchor.y()) - 1);
        if (place.right() > room.right())
            place.moveRight(room.right());
        // Left and top are clamped last, so a panel larger than the screen keeps its top left
        // corner in view.
        place.moveLeft(qMax(place.left(), room.left()));
        place.moveTop(qMax(place.top(), room.top()));
    }
    m_panel->setPosition(place.topLeft());
    m_panel->show();
    m_panel->raise();
    m_panel->requestActivate();
}
