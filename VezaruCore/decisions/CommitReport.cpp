/*
 * Sorts the draft ids of a flush into lists of headlines and words them for sign-out or quitting.
 * from fills the lists, and the two message builders read them, each returning nothing when all
 * three are empty. A builder gathers whole sentences and joins them with a space, so every part
 * has to end its own sentence.
 */
#include "decisions/CommitReport.h"

QString CommitReport::quoted(const QStringList &headlines)
{
    QStringList wrapped;
    wrapped.reserve(headlines.size());
    for (const QString &headline : headlines)
        wrapped.append(QStringLiteral("\u201C") + headline + QStringLiteral("\u201D"));
    return wrapped.join(QStringLiteral(", "));
}

std::optional<QString> CommitReport::signOutMessage(bool onPhone) const
{
    QStringList parts;
    // Sign-out words both kinds of failure alike, refused drafts first, because nothing was sent
    // for either.
    const QStringList notThrough = failed + unreachable;
    if (!notThrough.isEmpty())
        parts.append(QStringLiteral("What you decided just before signing out did not go through: ")
                     + quoted(notThrough) + QStringLiteral(". Nothing was sent. It is still waiting for you ")
                     + (onPhone ? QStringLiteral("in Vezaru on your iPhone") : QStringLiteral("in Vezaru"))
                     + QStringLiteral("."));
    if (!unconfirmed.isEmpty()) {
        const bool one = unconfirmed.size() == 1;
        parts.append(QStringLiteral("Not confirmed yet: ") + quoted(unconfirmed) + QStringLiteral(". ")
                     + (one ? QStringLiteral("It") : QStringLiteral("They")) + QStringLiteral(" may still go through. ")
                     + (onPhone ? QStringLiteral("Look in Vezaru on your iPhone") : QStringLiteral("Open Vezaru"))
                     + QStringLiteral(" to see whether ") + (one ? QStringLiteral("it") : QStringLiteral("they"))
                     + QStringLiteral(" did."));
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char(' '));
}

std::optional<CommitReport::QuitAlert> CommitReport::quitAlert() const
{
    // Each caller passes the size of its own list, since the sentence speaks only of the headlines
    // just quoted.
    const auto stillWaiting = [](qsizetype count) -> QString {
        return (count == 1 ? QStringLiteral("It is") : QStringLiteral("They are"))
            + QStringLiteral(" still waiting for you in Vezaru.");
    };
    QStringList parts;
    // Only a connection failure is worded as one; a refusal says nothing about reachability.
    if (!unreachable.isEmpty())
        parts.append(QStringLiteral("Vezaru could not be reached, so nothing was sent for ") + quoted(unreachable)
                     + QStringLiteral(". ") + stillWaiting(unreachable.size()));
    if (!failed.isEmpty())
        parts.append(quoted(failed) + QStringLiteral(" did not go through, so nothing was sent. ")
                     + stillWaiting(failed.size()));
    if (!unconfirmed.isEmpty())
        parts.append(QStringLiteral("Vezaru is still waiting to hear whether ") + quoted(unconfirmed)
                     + QStringLiteral(" went through. Quitting now will not take it back if it did. "
                                      "Check Vezaru when it is open again."));

    // The title counts both kinds together: one failed and two unreachable give "3 decisions did
    // not go through". Anything unconfirmed takes the title over, since the outcome is then still
    // open. The last branch is reached only when all three lists are empty, so an alert always has
    // a message.
    const qsizetype notThrough = failed.size() + unreachable.size();
    QString title;
    if (!unconfirmed.isEmpty())
        title = notThrough > 0 ? QStringLiteral("Not everything went through") : QStringLiteral("Not confirmed yet");
    else if (notThrough == 1)
        title = QStringLiteral("This did not go through");
    else if (notThrough > 1)
        title = QString::number(notThrough) + QStringLiteral(" decisions did not go through");
    else
        return std::nullopt;
    return QuitAlert{title, parts.join(QLatin1Char(' '))};
}

CommitReport CommitReport::from(const FlushResult &flush, const std::function<QString(const QString &)> &headlineFor)
{
    CommitReport report;
    // The ids in flush.unreachable are also in flush.failed, so walking failed alone puts each
    // draft in exactly one list. An id found only in unreachable would not be reported.
    for (const QString &id : flush.failed)
        (flush.unreachable.contains(id) ? report.unreachable : report.failed).append(headlineFor(id));
    for (const QString &id : flush.unconfirmed)
        report.unconfirmed.append(headlineFor(id));
    return report;
}
