#pragma once
#include "StandinServer.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "app/root/AppModel.h"
#include "base/Clock.h"
#include "devices/OwnerAuth.h"
#include "fakes/MemorySecretStore.h"
#include "session/PersonService.h"
#include "session/SeatPoller.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// A secret store whose writes can be made to fail, as a locked keychain would.
class FlakySecretStore : public MemorySecretStore
{
public:
    bool failWrites = false;
    QCoro::Task<bool> write(QString key, QByteArray data) override;
};

// A headless AppModel against the in-process stand-in: memory secrets, a
// manual clock, a settings file and a cache folder of its own, and a browser
// that only records what it was asked to open.
class AppModelFixture
{
public:
    AppModelFixture();
    ~AppModelFixture();

    // A fresh model over the same secrets, settings and server, as after a restart.
    void rebuild();
    // Signs in with the seeded account's password and waits for the full refresh.
    void signIn();
    // Each time the seat poll has had its answer and sleeps, moves the manual
    // clock past that sleep, until `done` holds or `seconds` have passed.
    template <typename Test> bool advanceSeatUntil(Test done, double seconds = 20 * SeatPoller::defaultInterval)
    {
        for (double passed = 0; passed < seconds; passed += SeatPoller::defaultInterval) {
            // The minute ticker sleeps too once the model has launched.
            const int ticker = model->minuteTickerRunning() ? 1 : 0;
            if (!settleUntil([&] { return done() || clock->pendingSleeps() > ticker; }))
                return false;
            if (done())
                return true;
            advanceSettled(*clock, SeatPoller::defaultInterval);
        }
        return done();
    }
    // Lets the decisions the clock just woke take their turn (a window that
    // ends commits on the next turn of the event loop), then waits until no
    // decision is held or on the wire. A check that nothing was sent looks
    // after this, not at once.
    bool settleDecisions(int timeoutMs = 5000);
    // Puts a draft first in the approvals list the stand-in serves; the next read finds it.
    void serveDraft(const QJsonObject &draft);
    // Takes the draft out of that list.
    void dropServedDraft(const QString &id);
    // A base URL on which nothing listens.
    static QUrl deadURL();
    // Another model on the same clock and settings, with secrets of its own,
    // whose service does not answer.
    std::unique_ptr<AppModel> unreachableModel();

    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<StandinServer> server;
    std::shared_ptr<FlakySecretStore> secrets;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> defaults;
    QList<QUrl> opened;
    std::unique_ptr<AppModel> model;
    std::shared_ptr<PersonService> personService;
    // Given to the next rebuild(): the window lock's owner check and the platform word.
    OwnerAuth *ownerAuth = nullptr;
    QString platform = QStringLiteral("macos");
    // Given to the next rebuild(): the desktop's file chooser (not owned).
    FileChooser *fileChooser = nullptr;
    // Changes the next rebuild's setup (platform, jitter, ...).
    std::function<void(AppModel::Setup &)> adjust;

    static inline const QString email = QStringLiteral("ada@vezaru.example");
    static inline const QString password = QStringLiteral("correct horse");
};
