#pragma once
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

// E-mailed sign-in links: "vezaru://signin?k=<code>" or an https link on one of
// the service's web hosts with the path "/auth/app" or "/auth/verify". The code
// is 64 lower-case hexadecimal characters.
namespace SignInLink {

// The web hosts whose links are accepted, lower case, fixed in the build.
const QSet<QString> &allowedHosts();

// The link's code, or none when the URL is not a well-formed sign-in link.
std::optional<QString> parse(const QUrl &url);

// What opening a URL should do. A link can come from any page or mail, so
// redeeming it while someone is signed in (which switches accounts) needs the
// person's yes first; recognising a link never redeems it.
struct Opening
{
    enum class Action { Redeem, AskFirst };
    Action action;
    QString code;
    bool operator==(const Opening &) const = default;
};
// None when the URL is not a sign-in link.
std::optional<Opening> open(const QUrl &url, bool signedIn);
// The question to ask before a link replaces the session in use.
QString switchAccountQuestion();

// A plausible e-mail address after trimming: something@something.something.
bool isValidEmail(const QString &text);

} // namespace SignInLink
