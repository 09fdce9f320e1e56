#pragma once
#include "base/AsyncLock.h"
#include "base/Clock.h"
#include "base/UrlOpener.h"
#include "session/NativePendingStore.h"
#include "session/NativeSignIn.h"

#include <QObject>

// The browser sign-in in flight: keeps the pending record in memory and in the
// secret store, opens the sign-in page, and judges the callback. A callback is
// used only while a sign-in is pending and only when its state matches; the
// record is forgotten before a code is handed out, so one callback is exchanged
// at most once. The code exchange itself belongs to the caller.
class BrowserSignIn : public QObject
{
    Q_OBJECT
public:
    BrowserSignIn(SecretStorePtr store, Clock *clock, UrlOpener opener = openInDefaultBrowser,
                  QObject *parent = nullptr);

    // Starts anew (replacing an earlier start) and opens the page. None when no
    // page URL can be made; then nothing is kept.
    QCoro::Task<std::optional<QUrl>> start(QUrl webBase, QString deviceName);
    // Opens the page of the sign-in in flight again; false when there is none.
    bool reopen();
    // Forgets the sign-in in flight.
    QCoro::Task<> cancel();
    // The verdict on a callback. Every verdict except a state mismatch ends the
    // sign-in in flight; a mismatch leaves it waiting for its own callback.
    QCoro::Task<NativeSignIn::Verdict> complete(NativeSignIn::Callback callback);

    std::optional<NativeSignIn::Pending> pending() const { return m_pending; }
    std::optional<QUrl> page() const { return m_page; }

private:
    NativePendingStore m_store;
    Clock *m_clock;
    UrlOpener m_opener;
    AsyncLock m_lock;
    std::optional<NativeSignIn::Pending> m_pending;
    std::optional<QUrl> m_page;
};
