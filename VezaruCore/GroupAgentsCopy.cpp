/*
 * Holds the English wording for group agents and their tasks, chosen by plain functions from enum
 * values, flags or a label passed in. Nothing here changes state. The switches share one pattern:
 * known cases return at once, and the neutral case breaks out to a final return that also serves
 * values outside the enum.
 */
#include "GroupAgentsCopy.h"
#include "GroupsCopy.h"
#include "GroupAgentDraft.h"

namespace GroupAgentsCopy {

// Each pair is a key and the label shown for it, in list order. The list is built on the first
// call and lives until the program ends, so the returned reference stays valid.
const QList<QPair<QString, QString>> &floorItems()
{
    static const QList<QPair<QString, QString>> items = {
        {QStringLiteral("money"), QStringLiteral("Spending money")},
        {QStringLiteral("delete"), QStringLiteral("Deleting anything")},
        {QStringLiteral("people"), QStringLiteral("Adding, removing or changing people")},
        {QStringLiteral("settings"), QStringLiteral("Changing the group's name or settings")},
        {QStringLiteral("accounts"), QStringLiteral("Connecting or disconnecting an account")},
        {QStringLiteral("private"), QStringLiteral("Anything private to one member")},
    };
    return items;
}

QString kindTitle(GroupAgentKind kind)
{
    // There is no default label, so a compiler that checks enum switches can point here when a
    // kind is added. Until it gets a case, a new kind would read as "Blank".
    switch (kind) {
    case GroupAgentKind::social: return QStringLiteral("Social media team");
    case GroupAgentKind::mentorship: return QStringLiteral("Mentorship program");
    case GroupAgentKind::project: return QStringLiteral("Project team");
    case GroupAgentKind::blank: break;
    }
    return QStringLiteral("Blank");
}

QString kindBlurb(GroupAgentKind kind)
{
    switch (kind) {
    case GroupAgentKind::social: return QStringLiteral("Keeps the channels and their deadlines moving.");
    case GroupAgentKind::mentorship:
        return QStringLiteral("Keeps the weekly meetings, one to ones and goals on track.");
    case GroupAgentKind::project: return QStringLiteral("Keeps the project's tasks moving.");
    case GroupAgentKind::blank: break;
    }
    return QStringLiteral("Just a helper, you decide the job later.");
}

QString autonomyLabel(AgentAutonomy autonomy)
{
    // Only automatic claims independence; another value falls to the wording that waits for
    // approval. autonomyBlurb splits the same way, so label and blurb agree.
    return autonomy == AgentAutonomy::automatic ? QStringLiteral("Works on its own")
                                                : QStringLiteral("Waits for your tap");
}

QString autonomyBlurb(AgentAutonomy autonomy)
{
    if (autonomy == AgentAutonomy::automatic)
        return QStringLiteral("It creates tasks, nudges people and posts in the group by itself. "
                              "A short list of things always waits for the owner to tap Approve.");
    return QStringLiteral("It drafts and suggests. Anything that changes something in the group "
                          "waits for the owner or a manager to tap Approve.");
}

// On means the restriction applies and the agent has to ask; off means it may act alone.
QString floorState(bool on)
{
    return on ? QStringLiteral("On. It waits for you.") : QStringLiteral("Off. It may do this on its own.");
}

QString stateLabel(GroupTaskState state)
{
    switch (state) {
    case GroupTaskState::open: return QStringLiteral("Waiting for a yes");
    case GroupTaskState::accepted: return QStringLiteral("On it");
    case GroupTaskState::done: return QStringLiteral("Done");
    case GroupTaskState::declined: return QStringLiteral("Turned down");
    case GroupTaskState::unknown: break;
    }
    return QStringLiteral("Status unknown");
}

// An empty string means there is nothing to report, so ok shows no message. A check value without
// a case would be just as silent, so give each new check its own text here.
QString text(GroupTaskDraft::Check check)
{
    switch (check) {
    case GroupTaskDraft::Check::ok: return QString();
    case GroupTaskDraft::Check::emptyTitle: return emptyTitle;
    case GroupTaskDraft::Check::titleTooLong: return titleTooLong;
    case GroupTaskDraft::Check::detailsTooLong: return detailsTooLong;
    case GroupTaskDraft::Check::noAssignee: return noAssignee;
    case GroupTaskDraft::Check::badDate: return badDate;
    }
    return QString();
}

QString askMeFirstAbout(const QString &label)
{
    return QStringLiteral("Ask me first: ") + label;
}

// The date arrives already formatted; this only puts the word before it.
QString due(const QString &dateText)
{
    return QStringLiteral("Due ") + dateText;
}

bool isValidName(const QString &name)
{
    // The rule itself lives in GroupAgentDraft, so the wording and the draft cannot disagree on
    // what a valid name is.
    return GroupAgentDraft::isValidName(name);
}

}

