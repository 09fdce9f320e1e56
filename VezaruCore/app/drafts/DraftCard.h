#pragma once
#include "app/drafts/DraftFacts.h"
#include "decisions/Approval.h"

#include <QString>
#include <QStringList>

class DraftsArea;

// A draft's cards in words: one function makes everything they show of a
// draft (DraftFacts), from the draft and what the drafts area reads of the
// session: the clock, the layout, the approvals store, the home's goals and
// the undo coordinator. Views only lay the values out; nothing here keeps state.
namespace DraftCard {

// The facts of a listed draft.
DraftFacts facts(const DraftsArea &drafts, const Approval &draft);
// "Waiting for you since 3:07 PM" (with the day before the time when it is
// not today), or the helper's "… drafted · …" form.
QString waitingLine(const DraftsArea &drafts, const Approval &draft);
// 9 or more lines (line feeds, empty pieces kept), or more than 700 characters.
bool isLong(const QString &body);
// The connection note due over the decision row.
DraftCardState::Note statusNote(const DraftsArea &drafts);

inline const QString checkingText = QStringLiteral("Checking this draft is still waiting...");
inline const QString offlineText
    = QStringLiteral("Vezaru cannot be reached right now. You can decide on this once it is back.");
inline const QString alreadyText = QStringLiteral("Already handled elsewhere.");
inline const QString failedOnServerText
    = QStringLiteral("That did not go through, and I will not resend it on my own.");
inline const QString failedText = QStringLiteral("That did not go through.");

} // namespace DraftCard
