#pragma once
#include <QString>

#include <optional>

// The state of the watch link as the phone shows it, with the sentences of
// the phone's account page and of the watch's own sign-in screen.
struct WatchLinkStatus
{
    enum class Kind { failed, noWatch, appNotInstalled, waitingForUnlock, signingIn, signedIn, signedOut };
    Kind kind = Kind::noWatch;
    QString message; // failed only

    static WatchLinkStatus failed(const QString &message) { return {Kind::failed, message}; }
    static WatchLinkStatus of(Kind kind) { return {kind, {}}; }

    // The case name; "failed" drops the message.
    QString name() const;
    // The inverse of name(); "failed" gives an empty message.
    static std::optional<WatchLinkStatus> fromName(const QString &name);

    QString detail() const;
    QString watchTitle() const;
    std::optional<QString> watchDetail() const;
    std::optional<QString> watchButton() const;

    bool operator==(const WatchLinkStatus &other) const
    {
        return kind == other.kind && (kind != Kind::failed || message == other.message);
    }
};
