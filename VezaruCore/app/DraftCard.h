#pragma once
#include "decisions/Approval.h"

#include <QVariantMap>

class DraftsArea;

// Everything an approval card shows of one draft, already put into words: its
// kind, title, content sections, failure lines and which decision controls
// stand at its bottom. Views only lay the values out. Built afresh from the
// draft and what the drafts area reads of the session: the clock, the layout,
// the approvals store and the undo coordinator; nothing here keeps state.
namespace DraftCard {

// The card of a listed draft (keys documented in DraftCard.cpp).
QVariantMap make(const DraftsArea &drafts, const Approval &draft);
// The eyebrow line above a draft in the sheets, with its mark.
QVariantMap eyebrow(const DraftsArea &drafts, const Approval &draft);
// "Waiting for you since 3:07 PM" (with the day before the time when it is
// not today), or the helper's "… drafted · …" form.
QString waitingLine(const DraftsArea &drafts, const Approval &draft);
// 9 or more lines (line feeds, empty pieces kept), or more than 700 characters.
bool isLong(const QString &body);
// The connection note due over the decision row: "", "checking" or "offline".
QString statusNote(const DraftsArea &drafts);

inline const QString checkingText = QStringLiteral("Checking this draft is still waiting...");
inline const QString offlineText
    = QStringLiteral("Vezaru cannot be reached right now. You can decide on this once it is back.");
inline const QString alreadyText = QStringLiteral("Already handled elsewhere.");
inline const QString failedOnServerText
    = QStringLiteral("That did not go through, and I will not resend it on my own.");
inline const QString failedText = QStringLiteral("That did not go through.");

} // namespace DraftCard
