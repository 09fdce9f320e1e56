#pragma once
#include "decisions/FlushResult.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Tells the person, at quit or sign-out, which decisions did not go through and
// which could not be confirmed, by the drafts' headlines.
struct CommitReport
{
    // The service did not take these (refused, or failed on its side): nothing was done.
    QStringList failed;
    // Still on their way when the wait ended: they may or may not have gone through.
    QStringList unconfirmed;
    // The service could not be reached for these: nothing was sent.
    QStringList unreachable;

    struct QuitAlert
    {
        QString title;
        QString message;
        bool operator==(const QuitAlert &other) const = default;
    };

    bool operator==(const CommitReport &other) const = default;

    std::optional<QString> signOutMessage(bool onPhone) const;
    std::optional<QuitAlert> quitAlert() const;

    // Headlines in typographic double quotes, joined with ", ".
    static QString quoted(const QStringList &headlines);
    // Turns a flush's ids into headlines, keeping their order.
    static CommitReport from(const FlushResult &flush, const std::function<QString(const QString &)> &headlineFor);
};
