/*
 * Works out what each app tile shows from the service's reply. states reads the reply into one
 * state per app id, and state combines that with the id of a sign-in being waited for; tiles
 * supplies the fixed ids both sides are matched by. signInURL separately decides whether a sign-in
 * link belongs to a given host, with serviceHost giving the host from the configuration.
 */
#include "learning/ConnectApps.h"

#include "base/Config.h"

// The account is optional: without it the app is connected but no account name is known.
ConnectState ConnectState::connected(std::optional<QString> as)
{
    ConnectState state(Kind::Connected);
    state.m_account = std::move(as);
    return state;
}

ConnectState ConnectState::failed(const QString &sentence)
{
    ConnectState state(Kind::Failed);
    state.m_sentence = sentence;
    return state;
}

ConnectState ConnectState::reconnect(const QString &sentence)
{
    ConnectState state(Kind::Reconnect);
    state.m_sentence = sentence;
    return state;
}

ConnectState ConnectState::available()
{
    return ConnectState(Kind::Available);
}

ConnectState ConnectState::pending()
{
    return ConnectState(Kind::Pending);
}

namespace ConnectApps {

namespace {

// A member's text when it is a non-empty string.
std::optional<QString> nonEmptyString(const JSONValue &item, const QString &key)
{
    const JSONValue *value = item.find(key);
    auto text = value ? value->stringValue() : std::nullopt;
    // An empty text counts as missing, so that callers fall back to their default sentence instead
    // of showing a blank one.
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

ConnectState itemState(const JSONValue &item)
{
    const JSONValue *stateValue = item.find(QStringLiteral("state"));
    // A missing or non-text state becomes an empty word, which matches no case below and ends as
    // connected.
    const QString word = stateValue ? stateValue->stringValue().value_or(QString()) : QString();
    if (word == QLatin1String("pending"))
        return ConnectState::pending();
    if (word == QLatin1String("failed"))
        return ConnectState::failed(nonEmptyString(item, QStringLiteral("reason")).value_or(failedFallback));
    if (word == QLatin1String("reconnect"))
        return ConnectState::reconnect(nonEmptyString(item, QStringLiteral("reason")).value_or(reconnectLinkedIn));
    if (word == QLatin1String("connected")) {
        const JSONValue *as = item.find(QStringLiteral("as"));
        return ConnectState::connected(as ? as->stringValue() : std::nullopt);
    }
    // No state, or a word this client does not know: the service listed it, so
    // it counts as connected.
    return ConnectState::connected();
}

} // namespace

// The first field is the key looked up in the reply, so it must equal the id the service sends.
// The last one is an extra note that only some tiles have.
const QList<ConnectTile> &tiles()
{
    static const QList<ConnectTile> list{
        {QStringLiteral("google"), QStringLiteral("Gmail and Google Calendar"),
         QStringLiteral("Sees your mail and your week, and drafts replies and meetings for you to approve."),
         QStringLiteral("envelope"), std::nullopt},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn"),
         QStringLiteral("Drafts your posts in your voice. Nothing goes out until you tap Approve, and it "
                        "never reads your feed."),
         QStringLiteral("text.bubble"), std::nullopt},
        {QStringLiteral("bluesky"), QStringLiteral("Bluesky"),
         QStringLiteral("Drafts posts for you, with pictures and links. Nothing is published until you tap "
                        "Approve."),
         QStringLiteral("paperplane"),
         QStringLiteral("In your browser you will paste a Bluesky app password, never your main password. "
                        "You make one in Bluesky settings and can delete it there any time.")},
        {QStringLiteral("granola"), QStringLiteral("Granola"),
         QStringLiteral("Reads your meeting notes, so your Zurur iv Adoze remembers what was said."),
         QStringLiteral("waveform"), std::nullopt},
    };
    return list;
}

ConnectStates states(const JSONValue &reply)
{
    const JSONValue *items = nullptr;
    const JSONValue *data = reply.find(QStringLiteral("data"));
    if (data && data->objectPtr())
        items = data->find(QStringLiteral("items"));
    // The list inside "data" has priority. The outer "items" is read only when "data" has none,
    // not when its value there is something other than an array.
    if (!items)
        items = reply.find(QStringLiteral("items"));
    const JSONValue::Array *elements = items ? items->arrayPtr() : nullptr;
    if (!elements)
        return {};

    ConnectStates out;
    for (const JSONValue &item : *elements) {
        // A malformed entry is skipped by itself and the rest of the list still counts.
        if (!item.objectPtr())
            continue;
        const auto id = nonEmptyString(item, QStringLiteral("id"));
        if (!id)
            continue;
        out.insert(*id, itemState(item));
    }
    return out;
}

// A sign-in being waited for shows as pending over a missing entry or an old reconnect request,
// but connected and failed win because they are the outcome. Waiting for "linkedin" with a failed
// entry therefore shows the failure and its sentence.
ConnectState state(const ConnectTile &tile, const ConnectStates &states, const std::optional<QString> &waiting)
{
    const bool awaited = waiting && *waiting == tile.id;
    const auto it = states.constFind(tile.id);
    if (it == states.cend())
        return awaited ? ConnectState::pending() : ConnectState::available();
    switch (it->kind()) {
    case ConnectState::Kind::Connected:
    case ConnectState::Kind::Failed:
        return *it;
    case ConnectState::Kind::Reconnect:
        return awaited ? ConnectState::pending() : *it;
    // A pending entry in the reply stays pending even when nothing is awaited here.
    case ConnectState::Kind::Available:
    case ConnectState::Kind::Pending:
        break;
    }
    return ConnectState::pending();
}

int connectedCount(const ConnectStates &states)
{
    int count = 0;
    // Runs over the tiles, not the states, so an app the service lists without a tile here is not
    // counted.
    for (const ConnectTile &tile : tiles()) {
        const auto it = states.constFind(tile.id);
        count += it != states.cend() && it->isConnected() ? 1 : 0;
    }
    return count;
}

QString serviceHost()
{
    return QUrl(QString::fromLatin1(Config::webBase)).host().toLower();
}

// `host` must be in lower case, as serviceHost returns it, because only the link's own host is
// lowered before comparing.
std::optional<QUrl> signInURL(const std::optional<QString> &link, const QString &host)
{
    if (!link || host.isEmpty())
        return std::nullopt;
    // Strict mode makes a malformed link invalid instead of letting QUrl repair it.
    const QUrl url(*link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return std::nullopt;
    const QString linkHost = url.host().toLower();
    if (linkHost.isEmpty())
        return std::nullopt;
    // The dot in front limits the suffix match to real subdomains: for host "site", "app.site"
    // passes and "mysite" does not.
    if (linkHost != host && !linkHost.endsWith(QLatin1Char('.') + host))
        return std::nullopt;
    return url;
}

} // namespace ConnectApps
