#pragma once
#include "app/root/AppModel.h"
#include "base/Clock.h"
#include "devices/OwnerAuth.h"
#include "fakes/MemorySecretStore.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// A model with no service behind it (a closed local port), on a manual clock,
// with its own settings file and cache folder.
struct OfflineModel
{
    std::unique_ptr<ManualClock> clock = std::make_unique<ManualClock>();
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QSettings> defaults = std::make_unique<QSettings>(dir->filePath("prefs.ini"), QSettings::IniFormat);
    std::unique_ptr<AppModel> model;

    explicit OfflineModel(OwnerAuth *auth = nullptr) : m_auth(auth) { build(); }

    // A new model over the same settings, cache folder and clock.
    void build()
    {
        model.reset();
        AppModel::Setup setup;
        setup.deviceName = "Test Mac";
        setup.secrets = std::make_shared<MemorySecretStore>();
        setup.baseURL = QUrl("http://127.0.0.1:9/");
        setup.clock = clock.get();
        setup.defaults = defaults.get();
        setup.cacheDirectory = dir->filePath("cache");
        setup.opener = [](const QUrl &) { return true; };
        setup.ownerAuth = m_auth;
        model = std::make_unique<AppModel>(setup);
    }

private:
    OwnerAuth *m_auth;
};
