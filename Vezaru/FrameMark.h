#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

// Test and benchmark builds only: when VEZARU_FRAME_MARK names items
// (objectNames, comma-separated), prints "frame-mark NAME NANOSECONDS" on
// standard output once for each, when the first frame that shows it has been
// swapped to the screen. The time is the monotonic clock's (CLOCK_MONOTONIC),
// so an outside program can set it against the moment it started this one.
class FrameMark : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<FrameMark> fromEnvironment(QQmlApplicationEngine *engine);

    FrameMark(QQuickWindow *window, const QStringList &names);

private:
    void checkItems(); // main thread, before each frame is synchronised
    void swapped(); // render thread

    QPointer<QQuickWindow> m_window;
    QStringList m_waiting; // main thread
    // Names shown in the frame under way, handed to the render thread.
    std::atomic<bool> m_pending = false;
    QStringList m_shown; // written before m_pending is set, read after it is taken
};
