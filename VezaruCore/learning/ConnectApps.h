#pragma once
#include "base/JSONValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// Where one provider's connection stands.
class ConnectState
{
public:
    enum class Kind { Connected, Failed, Reconnect, Available, Pending };

    // Not connected, can be connected.
    ConnectState() = default;

    // Connected, as the account the service names (none when it did not say;
    // an empty name is kept as given).
    static ConnectState connected(std::optional<QString> as = std::nullopt);
    // The last attempt did not finish; `sentence` is shown to the person.
    static ConnectState failed(const QString &sentence);
    // The connection must be renewed; `sentence` is shown to the person.
    static ConnectState reconnect(const QString &sentence);
    static ConnectState available();
    static ConnectState pending();

    Kind kind() const { return m_kind; }
    bool isConnected() const { return m_kind == Kind::Connected; }
    // The account of a connected state.
    const std::optional<QString> &account() const { return m_account; }
    // The sentence of a failed or reconnect state; empty for the others.
    const QString &sentence() const { return m_sentence; }

    bool operator==(const ConnectState &other) const = default;

private:
    explicit ConnectState(Kind kind) : m_kind(kind) { }
    Kind m_kind = Kind::Available;
    std::optional<QString> m_account;
    QString m_sentence;
};

// One app that can be connected today.
struct ConnectTile
{
    QString id; // provider id of the service's replies and connect requests
    QString title;
    QString blurb;
    QString symbol; // system symbol name drawn on the tile
    std::optional<QString> setupNote;
    bool operator==(const ConnectTile &other) const = default;
};

using ConnectStates = QHash<QString, ConnectState>;

// The connect-apps panel: its tiles, texts, the reading of the connections
// reply and the check of a returned sign-in link. Pure functions.
namespace ConnectApps {

// The four tiles, always in this order.
const QList<ConnectTile> &tiles();

inline const QString title = QStringLiteral("Connect your apps");
inline const QString intro
    = QStringLiteral("The more your Zurur iv Adoze can see, the more it can do. It never sends or changes anything "
                     "without your tap, and you can disconnect whenever you like.");
inline const QString notNow = QStringLiteral("Not now");
inline const QString done = QStringLiteral("Done");
inline const QString connect = QStringLiteral("Connect");
inline const QString tryAgain = QStringLiteral("Try again");
inline const QString reconnect = QStringLiteral("Reconnect");
inline const QString reconnectLinkedIn = QStringLiteral("Reconnect LinkedIn to keep posting.");
inline const QString finishingTitle = QStringLiteral("Finishing in your browser");
inline const QString finishingBody = QStringLiteral("Sign in there and you will come right back here.");
inline const QString startFailed = QStringLiteral("Could not start that just now. Try again in a moment.");
// A failed item that gave no reason.
inline const QString failedFallback = QStringLiteral("That did not finish. Try connecting again.");

// The state of every provider the connections reply names. Elements without
// a usable id are skipped; a later element for the same id wins.
ConnectStates states(const JSONValue &reply);

// What a tile shows, given the states and the provider being waited for.
ConnectState state(const ConnectTile &tile, const ConnectStates &states,
                   const std::optional<QString> &waiting = std::nullopt);

// How many tiles are connected; ids that are not tiles do not count.
int connectedCount(const ConnectStates &states);

// The lower-case host of the service's own web pages: connect links must be on
// it or one of its subdomains.
QString serviceHost();

// The sign-in link to open in the browser, or none: only an https link on
// `host` (a lower-case host name) or one of its subdomains is accepted.
std::optional<QUrl> signInURL(const std::optional<QString> &link, const QString &host);

} // namespace ConnectApps
