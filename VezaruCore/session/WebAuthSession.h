#pragma once
#include "base/OneShot.h"
#include "base/UrlOpener.h"

#include <QObject>

#include <optional>

// One trip through the browser that ends at a URL of the application's scheme:
// the page opens in the default browser and the result is the first callback
// that the URL-scheme handler offers while the trip is pending. The shell's
// "Cancel" ends it as cancelled; a new trip cancels the one before.
class WebAuthSession : public QObject
{
    Q_OBJECT
public:
    enum class Error { None, Cancelled, CouldNotOpen };
    struct Result
    {
        std::optional<QUrl> url;
        Error error = Error::None;
    };

    explicit WebAuthSession(UrlOpener opener = openInDefaultBrowser, QObject *parent = nullptr);
    ~WebAuthSession() override { cancel(); }

    // Answers once: the callback URL, or the reason there is none.
    OneShot<Result> authenticate(const QUrl &page, const QString &callbackScheme);
    bool isPending() const { return m_pending.has_value(); }

    // For the URL-scheme handler: takes the URL when it ends the pending trip
    // (our scheme, host "signin", and neither an e-mailed link's "k" nor a
    // browser sign-in's "state"). False leaves it to the other handlers.
    bool offer(const QUrl &url);
    void cancel();

private:
    void finish(Result result);

    UrlOpener m_opener;
    QString m_scheme;
    std::optional<OneShot<Result>> m_pending;
};
