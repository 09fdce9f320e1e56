/*
 * Builds the goal writes as a name plus a JSON body. Ops on one goal's helper go through helperOp,
 * while the others put their body together themselves. The builders check nothing they are given,
 * so isSendable is the separate test of ids and nonce to run on a finished write.
 */
#include "goals/GoalHelperWrites.h"

#include "base/Blanks.h"
#include "goals/NewGoalNonce.h"

namespace GoalWrites {

namespace {
const QString kOp = QStringLiteral("op");
const QString kGoal = QStringLiteral("goalId");
} // namespace

GoalWrite face(const QString &goalId)
{
    return helperOp(QStringLiteral("face"), goalId);
}

GoalWrite firstFace(const QString &goalId)
{
    return helperOp(QStringLiteral("first-face"), goalId);
}

GoalWrite rename(const QString &goalId, const QString &name, bool force)
{
    GoalWrite write = helperOp(QStringLiteral("rename"), goalId);
    // A name of nothing but blanks is still inserted, as an empty string.
    write.body.insert(QStringLiteral("name"), Blanks::trim(name));
    // An unforced rename leaves the key out instead of sending false.
    if (force)
        write.body.insert(QStringLiteral("force"), true);
    return write;
}

GoalWrite faces(bool on)
{
    return GoalWrite{helperName, {{kOp, QStringLiteral("faces")}, {QStringLiteral("on"), on}}};
}

GoalWrite close(const QString &goalId, const QString &why, const std::optional<QString> &engraving,
                std::optional<qint64> baseRev, const std::optional<QString> &via)
{
    // An engraving or a via given with another reason is dropped without an error; baseRev goes
    // along whatever the reason.
    const bool done = why == u"done";
    GoalWrite write{closeName, {{kGoal, goalId}, {QStringLiteral("why"), why}}};
    if (done && engraving && !engraving->isEmpty())
        write.body.insert(QStringLiteral("engraving"), *engraving);
    if (baseRev)
        write.body.insert(QStringLiteral("baseRev"), *baseRev);
    if (done && via && *via == u"suggestion")
        write.body.insert(QStringLiteral("via"), QStringLiteral("suggestion"));
    return write;
}

GoalWrite reopen(const QString &goalId)
{
    return GoalWrite{reopenName, {{kGoal, goalId}}};
}

GoalWrite create(const QString &text, const QString &nonce)
{
    return GoalWrite{createName, {{QStringLiteral("text"), text}, {QStringLiteral("nonce"), nonce}}};
}

GoalWrite helperOp(const QString &op, const QString &goalId)
{
    return GoalWrite{helperName, {{kOp, op}, {kGoal, goalId}}};
}

bool isSendable(const GoalWrite &write)
{
    if (write.name == createName) {
        // A nonce that is not a string is tested as an empty one. This branch returns before the
        // id test, since a create has no goal id yet.
        const JSONValue nonce = write.body.value(QStringLiteral("nonce"));
        return NewGoalNonce::isValid(nonce.stringValue().value_or(QString()));
    }
    // The exemption needs the goal id to be absent: a "faces" write that does carry one falls
    // through to the id test.
    if (write.name == helperName && write.body.value(kOp).stringValue() == QStringLiteral("faces")
        && !write.body.contains(kGoal))
        return true;
    return write.hasWellFormedIds();
}

} // namespace GoalWrites
