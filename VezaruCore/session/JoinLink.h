#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// Group invitations: "vezaru://join?g=<group id>".
namespace JoinLink {
// The group id ("g-" + 12 of [a-z0-9]) the link names, or none.
std::optional<QString> parse(const QUrl &url);
} // namespace JoinLink
