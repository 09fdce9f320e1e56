#pragma once
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

// Links opened from a glance: "vezaru://today", "vezaru://goals", "vezaru://talk".
namespace DeepLink {
const QSet<QString> &routes();
// The lower-cased tab word of the link's host, or nothing.
std::optional<QString> route(const QUrl &url);
} // namespace DeepLink
