/*
 * Works out all the menu bar shows from sign-in, the lock, the widget snapshot and the load states
 * of approvals and goals. The constructor tests the cases in order and returns early for signed
 * out, not set up and no snapshot. Past those it fills in the count, the due item and the note,
 * then joins them into the spoken label, which therefore has to come last.
 */
#include "devices/MenuBarStatus.h"

#include "base/FriendlyText.h"
#include "base/Graphemes.h"
#include "devices/WidgetWords.h"

#include <QStringList>

namespace {
// A missing store is none of these.
bool is(const std::optional<DataState> &state, DataState::Kind which)
{
    return state && state->kind == which;
}
} // namespace

std::optional<QString> MenuBarStatus::badgeFor(qint64 count)
{
    // The badge has room for two digits: 99 shows as "99", 100 as "99+". Below 1 there is no badge
    // at all, not a "0".
    if (count >= 100)
        return QStringLiteral("99+");
    if (count < 1)
        return std::nullopt;
    return QString::number(count);
}

MenuBarStatus::MenuBarStatus(bool signedIn, const std::optional<WidgetSnapshot> &snapshot,
                             const std::optional<DataState> &approvals, const std::optional<DataState> &goals,
                             bool locked, const QDateTime &now, bool confirmed, const QTimeZone &zone,
                             const QLocale &locale)
{
    using Kind = Phase::Kind;
    // A lock counts only while someone is signed in, so the signed-out texts never come with a
    // locked line.
    this->locked = locked && signedIn;
    if (this->locked)
        lockedLine = QStringLiteral("Locked. Open Vezaru to read the drafts.");

    if (!signedIn) {
        phase = Phase::of(Kind::signedOut);
        title = QString::fromLatin1(WidgetWords::signedOutTitle);
        detail = QString::fromLatin1(WidgetWords::signedOutDetail);
        accessibilityLabel = QStringLiteral("Vezaru. Signed out.");
        return;
    }
    // Both stores must say they are absent. If only one does, the code goes on and words that half
    // separately below.
    if (is(approvals, DataState::Kind::Absent) && is(goals, DataState::Kind::Absent)) {
        phase = Phase::of(Kind::notSetUp);
        title = QStringLiteral("Not set up yet");
        detail = QStringLiteral("Your approvals and next step will show here once your Zurur iv Adoze is set up.");
        accessibilityLabel = QStringLiteral("Vezaru. Not set up yet.");
        return;
    }
    if (!snapshot) {
        // One failed store is enough to report trouble. Any other state, a missing store included,
        // reads as still loading.
        if (is(approvals, DataState::Kind::Failed) || is(goals, DataState::Kind::Failed)) {
            phase = Phase::of(Kind::unreachable);
            title = QStringLiteral("Could not reach Vezaru");
            detail = QStringLiteral("It keeps trying on its own.");
            accessibilityLabel = QStringLiteral("Vezaru. Could not reach Vezaru.");
        } else {
            phase = Phase::of(Kind::loading);
            title = QStringLiteral("Checking with your Zurur iv Adoze");
            accessibilityLabel = QStringLiteral("Vezaru. Loading.");
        }
        return;
    }

    // One stale store marks the whole status stale, since the count and the due item are shown
    // together.
    const bool stale = is(approvals, DataState::Kind::Stale) || is(goals, DataState::Kind::Stale);
    if (stale) {
        phase = Phase::stale(snapshot->asOf);
        live = false;
    } else {
        phase = Phase::of(Kind::ready);
        // Fresh states are not enough to be live: until `confirmed` is set, the note below says it
        // is still checking.
        live = confirmed;
    }

    // The count.
    if (snapshot->homeAvailable) {
        const qint64 n = snapshot->needsCount;
        waiting = n;
        badge = badgeFor(n);
        if (n <= 0) {
            waitingLine = waitingCaption = QStringLiteral("Nothing today");
        } else if (n == 1) {
            waitingLine = QStringLiteral("1 thing today");
            waitingCaption = QStringLiteral("thing today");
        } else {
            waitingLine = QString::number(n) + QStringLiteral(" things today");
            waitingCaption = QStringLiteral("things today");
        }
    } else if (is(approvals, DataState::Kind::Absent)) {
        // The count and badge are not assigned here, because an unconnected store is not the same
        // as zero drafts.
        waitingLine = QStringLiteral("Drafts are not connected yet");
    } else {
        // Without the home data only the drafts can be counted, so the wording comes from
        // WidgetWords::waiting and not from "things today".
        const qint64 n = snapshot->approvals;
        waiting = n;
        badge = badgeFor(n);
        waitingLine = WidgetWords::waiting(n);
    }

    // What is due.
    const bool noGoals = is(goals, DataState::Kind::Absent);
    due = snapshot->due(snapshot->today(now));
    dueHeading = WidgetWords::dueHeading(due);
    // Tested before the clear case, so a person without goals is not told that nothing is due.
    if (noGoals)
        dueTitle = QStringLiteral("No goals set up yet");
    else if (due.kind == WidgetSnapshot::Due::Kind::clear)
        dueTitle = QStringLiteral("Nothing due today");
    else
        dueTitle = FriendlyText::dashes(due.title.value_or(QString()));
    dueDetail = noGoals ? QString() : WidgetWords::dueDetail(due);

    // The note.
    const QString asOf = WidgetWords::asOf(snapshot->asOf, now, zone, locale);
    // Stale wins over checking, so the note gives one reason and the label never says both.
    const bool checking = !stale && !confirmed;
    if (stale)
        note = asOf.isEmpty() ? QStringLiteral("Could not refresh.")
                              : QStringLiteral("Could not refresh. Showing what I had ") + asOf + u'.';
    else if (checking)
        note = asOf.isEmpty() ? QStringLiteral("Checking for updates.")
                              : QStringLiteral("Checking for updates. Showing what I had ") + asOf + u'.';
    else
        note = Graphemes::capitalizeFirst(asOf);

    // The spoken label.
    QStringList parts{QStringLiteral("Vezaru"), waitingLine};
    // These titles are whole statements and stand alone; a real item needs its heading in front to
    // make sense when spoken.
    if (due.kind == WidgetSnapshot::Due::Kind::clear || noGoals)
        parts << dueTitle;
    else
        parts << dueHeading + QStringLiteral(": ") + dueTitle;
    if (stale)
        parts << QStringLiteral("Could not refresh");
    if (checking)
        parts << QStringLiteral("Checking for updates");
    // Parts are joined as sentences: "Vezaru", "2 things today" and "Nothing due today" become
    // "Vezaru. 2 things today. Nothing due today."
    accessibilityLabel = parts.join(QStringLiteral(". ")) + u'.';
}
