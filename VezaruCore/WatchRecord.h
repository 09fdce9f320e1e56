#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// The record of the watch session the phone handed over, kept in the
// secret store under one key. (The record itself joins the session record.)
namespace WatchRecords {
inline constexpr char legacyKey[] = "watch-session.v1";

// "watch-session.v2." + suffix, or the legacy key without a suffix.
QString key(const std::optional<QString> &suffix);
// ASCII letters, digits and hyphens of the URL's last path component, at
// most 64; none when nothing is left.
std::optional<QString> suffix(const std::optional<QUrl> &url);
}
