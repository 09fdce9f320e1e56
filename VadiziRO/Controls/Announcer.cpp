/*
 * Trims text, stores it with a serial number and signals it, whether it comes from a direct call
 * or is relayed from the shown window. The window is looked up when QML asks for the singleton, so
 * that is the moment the relay is connected.
 */
#include "Controls/Announcer.h"

#include "app/common/ShownWindow.h"
#include "app/common/WindowAnnouncements.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(announceLog, "vezaru.announce")

Announcer *Announcer::instance()
{
    static auto *one = new Announcer(nullptr);
    return one;
}

// The window's announcements go through here once QML first asks for it.
static void followWindow(Announcer *announcer)
{
    static QPointer<WindowAnnouncements> followed;
    WindowAnnouncements *window = ShownWindow::announcements();
    if (!window || followed == window)
        return;
    followed = window;
    QObject::connect(window, &WindowAnnouncements::announced, announcer, &Announcer::announce);
}

Announcer *Announcer::create(QQmlEngine *, QJSEngine *)
{
    Announcer *one = instance();
    followWindow(one);
    // The instance is a static that C++ callers share, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(one, QJSEngine::CppOwnership);
    return one;
}

void Announcer::announce(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // Text and serial change before the signal, because bindings on both reread them when it
    // fires.
    m_text = trimmed;
    ++m_serial;
    qCInfo(announceLog, "announced: %s", qPrintable(trimmed));
    Q_EMIT announced(trimmed);
}
