#pragma once
#include "goals/GoalWrite.h"

#include <optional>

// The helper, closing and reopening writes of a goal, and those of the
// new-goal flow. Pure builders; they never fail.
namespace GoalWrites {

inline const QString helperName = QStringLiteral("goal-helper");
inline const QString closeName = QStringLiteral("goal-close");
inline const QString reopenName = QStringLiteral("goal-reopen");
inline const QString createName = QStringLiteral("goal-create");

// {"op": "face", "goalId"}: another face for the goal's helper.
GoalWrite face(const QString &goalId);
// {"op": "first-face", "goalId"}.
GoalWrite firstFace(const QString &goalId);
// {"op": "rename", "goalId", "name" trimmed of blanks, "force": true only when forced}.
GoalWrite rename(const QString &goalId, const QString &name, bool force);
// {"op": "faces", "on"}: names and faces on or off for the person; no goal id.
GoalWrite faces(bool on);
// {"goalId", "why"} plus "engraving" (done, not empty), "baseRev", "via"
// ("suggestion" with done only).
GoalWrite close(const QString &goalId, const QString &why, const std::optional<QString> &engraving,
                std::optional<qint64> baseRev, const std::optional<QString> &via);
// {"goalId"}.
GoalWrite reopen(const QString &goalId);

// The new-goal flow: {"text", "nonce"}, and "goal-helper" ops "another",
// "keep" and "discard" with the goal id.
GoalWrite create(const QString &text, const QString &nonce);
GoalWrite helperOp(const QString &op, const QString &goalId);

// Whether the write may be sent: its ids have their formats ("goalId" is
// not needed by "faces" and "goal-create"), and a create carries a valid nonce.
bool isSendable(const GoalWrite &write);

} // namespace GoalWrites
