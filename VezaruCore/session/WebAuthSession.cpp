/*
 * Runs one browser trip at a time and answers it through a one-shot result. authenticate() starts
 * a trip, and offer() or cancel() ends it through finish().
 */
#include "session/WebAuthSession.h"
#include "base/QueryItems.h"

WebAuthSession::WebAuthSession(UrlOpener opener, QObject *parent) : QObject(parent), m_opener(std::move(opener))
{ }

OneShot<WebAuthSession::Result> WebAuthSession::authenticate(const QUrl &page, const QString &callbackScheme)
{
    cancel();
    OneShot<Result> result;
    // The trip becomes pending only after the page opened, so a failed start leaves nothing to
    // cancel.
    if (!m_opener || !m_opener(page)) {
        result.set({std::nullopt, Error::CouldNotOpen});
        return result;
    }
    m_scheme = callbackScheme.toLower();
    m_pending = result;
    return result;
}

bool WebAuthSession::offer(const QUrl &url)
{
    if (!m_pending || !url.isValid() || url.scheme().toLower() != m_scheme
        || url.host().toLower() != QLatin1String("signin"))
        return false;
    if (const auto items = QueryItems::of(url)) {
        if (QueryItems::first(*items, QStringLiteral("k")) || QueryItems::first(*items, QStringLiteral("state")))
            return false;
    }
    finish({url, Error::None});
    return true;
}

void WebAuthSession::cancel()
{
    finish({std::nullopt, Error::Cancelled});
}

void WebAuthSession::finish(Result result)
{
    if (!m_pending)
        return;
    OneShot<Result> pending = *m_pending;
    // Cleared before the answer is set, so whatever the answer triggers already finds no pending
    // trip and can start a new one.
    m_pending.reset();
    pending.set(std::move(result));
}
