#include "WindowSpot.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {
// A strip along the window's top this big, on a screen, is enough to drag it by.
constexpr int holdWidth = 120;
constexpr int holdHeight = 40;
} // namespace

WindowSpot::WindowSpot(QWindow *window, QSettings *settings, QObject *parent)
    : QObject(parent), m_window(window), m_settings(settings)
{
    const QVariant kept = m_settings->value(key);
    if (kept.canConvert<QPoint>()) {
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens << screen->availableGeometry();
        if (const auto place = usable(kept.toPoint(), window->size(), screens))
            window->setPosition(*place);
    }
    connect(window, &QWindow::xChanged, this, &WindowSpot::keep);
    connect(window, &QWindow::yChanged, this, &WindowSpot::keep);
}

std::optional<QPoint> WindowSpot::usable(const QPoint &kept, const QSize &size, const QList<QRect> &screens)
{
    const QRect top(kept, QSize(std::min(size.width(), holdWidth), holdHeight));
    for (const QRect &screen : screens) {
        const QRect shown = screen.intersected(top);
        if (shown.width() >= std::min(top.width(), holdWidth) / 2 && shown.height() >= holdHeight / 2)
            return kept;
    }
    return std::nullopt;
}

void WindowSpot::keep()
{
    // A closed or minimised window reports no place a person chose.
    if (!m_window || !m_window->isVisible() || m_window->visibility() == QWindow::Minimized)
        return;
    m_settings->setValue(key, m_window->position());
}
