#pragma once
#include "StandinHarness.h"
#include "app/common/DashStores.h"
#include "app/common/SessionBundle.h"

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

// `stores` and `defaults` may be none for an area that reads neither. The
// window is open, every tap may act and toasts go nowhere until a test says
// otherwise.
inline SessionBundle bundle(StandinHarness &standin, DashStores *stores, QSettings *defaults = nullptr)
{
    return {
        .api = standin.api.get(),
        .client = client,
        .time = standin.clock.get(),
        .defaults = defaults,
        .approvals = stores ? stores->approvals.get() : nullptr,
        .home = stores ? stores->crew.get() : nullptr,
        .homePlatform = true,
        .clock = [time = standin.clock.get()] { return ClientClock(time); },
        .locked = [] { return false; },
        .toast = [](const QString &) {},
        .allowTap = [](const QString &, const QString &) { return true; },
    };
}

} // namespace SessionBundles
