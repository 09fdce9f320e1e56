#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <memory>

class QQuickItem;
class QQuickWindow;

// Loads a QML file (or inline QML) offscreen, finds items by objectName,
// clicks them and reads their properties. A QML warning while it lives fails
// the running test.
class QmlHarness
{
public:
    QmlHarness();
    ~QmlHarness();

    QQmlEngine &engine() { return *m_engine; }
    // Returns false (and keeps the errors) when the component does not load.
    bool load(const QUrl &url);
    bool loadData(const QByteArray &qml);
    QString errors() const { return m_errors; }

    QObject *root() const { return m_root; }
    QQuickWindow *window() const;
    // Depth-first search by objectName among the root's children and items.
    QObject *find(const QString &objectName) const;
    // The first object named so at or under `node` (items, then other children).
    static QObject *findIn(QObject *node, const QString &name);
    QQuickItem *item(const QString &objectName) const;
    QVariant property(const QString &objectName, const char *name) const;
    // Sends a left click to the centre of the item; false when not visible or found.
    bool click(const QString &objectName);
    // Asks for a frame and waits (at most 5 s) until one is drawn: what was
    // queued before it has run, every pending layout (polish) is done, and
    // what measures itself each frame has measured the result.
    bool drawFrame() const;
    // Saves a picture of the window as <build>/screens/<name>.png.
    // Waits (at most 5 s) for the images still loading, so symbols recoloured
    // by a change of appearance are in the picture.
    bool saveScreen(const QString &name) const;
    // Saves <name>-light and <name>-dark, then goes back to the light palette;
    // false too when the two are the same pixels.
    bool saveLightAndDark(const QString &name) const;
    // Saves any picture as <build>/screens/<name>.png; `name` may hold
    // subfolders. False (with a warning) for a picture of one colour.
    static bool keepPicture(const QImage &picture, const QString &name);
    // Whether a picture holds more than one colour.
    static bool showsSomething(const QImage &picture);
    // The shown texts under `root` that are cut: elided, wider than their own
    // box, lower than their lines, running past `edge` (a scene x) or the
    // window's left edge, or out at the side of a parent that clips them (a
    // list that scrolls sideways does not count).
    static QStringList clippedTexts(QQuickItem *root, qreal edge);

private:
    // What the view lays out, once the images loading in it are in.
    QImage grabShown(const QString &name) const;
    bool finishLoad(class QQmlComponent &component);

    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QObject> m_root;
    std::unique_ptr<QQuickWindow> m_ownWindow;
    QString m_errors;
};
