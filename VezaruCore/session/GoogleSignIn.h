#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// Google sign-in runs on the service's pages in the browser and comes back
// through the "vezaru" scheme with a one-time code or a code word.
namespace GoogleSignIn {

inline const QString callbackScheme = QStringLiteral("vezaru");

// True only for the service's own start page: same scheme, host, port as the
// base, path base + "auth/google/start", and exactly "mode=app" and a 64-hex "t".
bool isStartPage(const QUrl &candidate, const QUrl &base);

struct Callback
{
    enum class Kind { Code, Failed };
    Kind kind;
    QString value; // 64 lower-case hex characters, or the code word

    bool operator==(const Callback &) const = default;

    // None when the URL is not a well-formed Google callback.
    static std::optional<Callback> parse(const QUrl &url);
};

// The person's sentence for a Google code word.
QString message(const QString &word);

} // namespace GoogleSignIn
