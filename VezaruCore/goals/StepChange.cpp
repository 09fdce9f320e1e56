/*
 * Picks the sentence that tells the person how a save or an undo left the step.
 */
#include "goals/StepChange.h"

#include "base/ISODates.h"

QString StepNotice::sentence() const
{
    switch (kind) {
    case Kind::NotSaved:
        return reason == NotSavedReason::Offline ? QStringLiteral("Did not save. Check your connection and try again.")
                                                 : QStringLiteral("Did not save. Vezaru did not accept the change.");
    case Kind::NothingChanged:
        return QStringLiteral("Nothing changed. It could not be saved, so the step is as it was.");
    case Kind::NotConfirmed:
        return QStringLiteral("Not confirmed yet. It may still go through; the step will show what Vezaru has.");
    case Kind::UndoNotSaved:
        // The text follows what the step still reads, not what the undo aimed for: a status of
        // "done" gives "still marked done", and other statuses give "still not done".
        if (stillReads.kind == StepChange::Value::Kind::Status)
            return stillReads.text == u"done" ? QStringLiteral("Could not undo. The step is still marked done.")
                                              : QStringLiteral("Could not undo. The step is still not done.");
        // Tested before shortDay(), so that an empty day gets its own sentence instead of being
        // formatted as a date.
        if (stillReads.text.isEmpty())
            return QStringLiteral("Could not undo. The step still has no day.");
        return QStringLiteral("Could not undo. The step is still on ") + ISODates::shortDay(stillReads.text) + u'.';
    }
    return {};
}
