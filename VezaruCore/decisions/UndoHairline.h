#pragma once
#include "decisions/DecisionAction.h"

#include <QString>

// The sentences of the send hairline: what is about to happen while a decision
// waits out its undo window, and what did not happen after an undo or a failure.
// Kind keys are compared exactly.
namespace UndoHairline {
QString verb(const QString &kind, DecisionAction action);
QString line(const QString &kind, DecisionAction action, const QString &recipient);
QString countdown(int seconds, const QString &kind, DecisionAction action);
QString undoneLine(const QString &kind, DecisionAction action);
QString failedLine(const QString &kind);
} // namespace UndoHairline
