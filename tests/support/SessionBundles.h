#pragma once
#include "StandinHarness.h"
#include "app/DashStores.h"
#include "app/SessionBundle.h"

#include <QSettings>

#include <memory>

// What the area tests share: a session's stores on the stand-in's signed-in
// client, and a bundle that holds them with the stand-in's clock. Each test
// adds the ways to the root its area needs.
namespace SessionBundles {

inline const QString client = QStringLiteral("bundle-test");

inline std::unique_ptr<DashStores> stores(StandinHarness &standin)
{
    DashStores::Session setup;
    setup.api = standin.api.get();
    setup.client = client;
    setup.clock = standin.clock.get();
    return std::make_unique<DashStores>(setup);
}

// `stores` and `defaults` may be none for an area that reads neither.
inline SessionBundle bundle(StandinHarness &standin, DashStores *stores, QSettings *defaults = nullptr)
{
    SessionBundle session;
    session.api = standin.api.get();
    session.approvals = stores ? stores->approvals.get() : nullptr;
    session.home = stores ? stores->crew.get() : nullptr;
    session.homePlatform = true;
    session.time = standin.clock.get();
    session.defaults = defaults;
    session.client = client;
    session.clock = [time = standin.clock.get()] { return ClientClock(time); };
    return session;
}

} // namespace SessionBundles
