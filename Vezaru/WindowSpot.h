#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWindow>

#include <optional>

class QSettings;

// Where the main window stands on the screen, kept in the settings while it
// moves: started again, the program opens it there, not wherever the window
// system puts a new window. A place no screen shows any more is not taken.
class WindowSpot : public QObject
{
    Q_OBJECT
public:
    static inline const QString key = QStringLiteral("vezaru.windowPosition");

    // Puts the window at its kept place now and keeps every later move.
    WindowSpot(QWindow *window, QSettings *settings, QObject *parent = nullptr);

    // The kept place, when enough of the window there shows on one of `screens`
    // (their available areas) for a person to take hold of it.
    static std::optional<QPoint> usable(const QPoint &kept, const QSize &size, const QList<QRect> &screens);

private:
    void keep();

    QPointer<QWindow> m_window;
    QSettings *m_settings;
};
