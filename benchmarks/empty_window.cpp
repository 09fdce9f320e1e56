// The yardsticks of the start-up benchmark: an empty Qt Quick window, started
// the same way as the app, or with a QML file named (the home page's sketch)
// that window instead. Prints "frame-mark window NANOSECONDS ITEMS" (the
// monotonic clock, as the app's own mark, and the items the window made) once
// its first frame is swapped to the screen, then quits.
// Before the file, two options of the floor's sketches: `--fonts DIR` registers
// the faces in DIR as the app registers its bundled ones, `--painted` the
// painted parts (SketchPainted.h) as `import Sketch`. A file named qrc:... is
// one compiled into the binary.
#include "SketchPainted.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <chrono>
#include <cstdio>

static int itemCount(const QQuickItem *item)
{
    int count = 1;
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        count += itemCount(child);
    return count;
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() >= 2 && args.constFirst() == QLatin1String("--fonts")) {
        const QDir fonts(args.at(1));
        for (const QString &face : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
            QFontDatabase::addApplicationFont(fonts.filePath(face));
        args = args.mid(2);
    }
    if (!args.isEmpty() && args.constFirst() == QLatin1String("--painted")) {
        qmlRegisterType<SketchFace>("Sketch", 1, 0, "SketchFace");
        qmlRegisterType<SketchShadow>("Sketch", 1, 0, "SketchShadow");
        args = args.mid(1);
    }
    QQmlApplicationEngine engine;
    if (!args.isEmpty())
        engine.load(args.constFirst().startsWith(QLatin1String("qrc:")) ? QUrl(args.constFirst())
                                                                       : QUrl::fromLocalFile(args.constFirst()));
    else
        engine.loadData("import QtQuick\nimport QtQuick.Window\nWindow { width: 1120; height: 800; visible: true }\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [window] {
            static bool printed = false;
            if (printed)
                return;
            printed = true;
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            const auto ns = static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
            // The items are counted on the window's own thread, after the clock is read.
            QMetaObject::invokeMethod(
                window,
                [window, ns] {
                    std::printf("frame-mark window %lld %d\n", ns, itemCount(window->contentItem()));
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return app.exec();
}
