#pragma once
#include "devices/PamOwnerAuth.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// Test builds only: lets an outside test find the window's items by
// objectName while it drives the window with real input. It answers one JSON
// line per request on a local socket named by VEZARU_TEST_HOOK (a path in a
// folder only the test can reach):
//   {"find": NAME?, "under": NAME?, "containing": TEXT?}
//                   -> {"found", "visible", "enabled", "x", "y", "w", "h", "name", "text"}
//                      (a popup of that name answers with its content item)
//                      (x and y on the screen, of the visible item of that name
//                      if there is one)
//   {"names": NAME} -> {"names"}: the objectNames shown under that item (the
//                      whole window for an empty name), for finding one's way
//   {"grab": PATH}  -> {"ok"}: the main window's picture saved as PNG
class TestHook : public QObject
{
    Q_OBJECT
public:
    // A hook when the variable names a socket, else none.
    static std::unique_ptr<TestHook> fromEnvironment(QQmlApplicationEngine *engine);
    // The owner check asks the service VEZARU_TEST_PAM_SERVICE ("vezaru-test"
    // when unset) from VEZARU_TEST_PAM (a folder of PAM service files, under
    // pam_wrapper) when that is set.
    static std::optional<PamOwnerAuth::Options> ownerAuthOptions();

    TestHook(QQmlApplicationEngine *engine, const QString &socketPath);
    ~TestHook() override;

private:
    void answer(QLocalSocket *socket);
    QJsonObject find(const QString &name, const QString &under, const QString &containing) const;
    QJsonObject names(const QString &under) const;
    QJsonObject grab(const QString &path) const;
    QQuickWindow *mainWindow() const;

    QPointer<QQmlApplicationEngine> m_engine;
    QLocalServer *m_server = nullptr;
};
