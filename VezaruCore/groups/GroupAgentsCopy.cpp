/*
 * Picks the words for helper and task values: switches and comparisons choose a sentence for a
 * kind, autonomy, state, draft check or failed call. message() handles a few refusals itself and
 * leaves the rest to GroupsCopy. everyText() lists the header's constants by hand, then runs the
 * choosing functions over their cases, so a new constant has to be added there, while a new kind
 * arrives through allCases(). Apart from the fixed floor list nothing is stored between calls.
 */
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupAgentDraft.h"
#include "groups/GroupsCopy.h"
#include "net/APIError.h"

namespace GroupAgentsCopy {

// Built on the first call and kept, so callers may hold the reference. Only the second half of a
// pair is meant to be read by people; everyText() collects just that half.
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
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // without a title. Blank leaves the switch and shares the last return with any value outside
    // the enum.
    switch (kind) {
    case GroupAgentKind::social:
        return QStringLiteral("Social media team");
    case GroupAgentKind::mentorship:
        return QStringLiteral("Mentorship program");
    case GroupAgentKind::project:
        return QStringLiteral("Project team");
    case GroupAgentKind::blank:
        break;
    }
    return QStringLiteral("Blank");
}

QString kindBlurb(GroupAgentKind kind)
{
    switch (kind) {
    case GroupAgentKind::social:
        return QStringLiteral("Keeps the channels and their deadlines moving.");
    case GroupAgentKind::mentorship:
        return QStringLiteral("Keeps the weekly meetings, one to ones and goals on track.");
    case GroupAgentKind::project:
        return QStringLiteral("Keeps the project's tasks moving.");
    case GroupAgentKind::blank:
        break;
    }
    return QStringLiteral("Just a helper, you decide the job later.");
}

QString autonomyLabel(AgentAutonomy autonomy)
{
    return autonomy == AgentAutonomy::automatic ? QStringLiteral("Works on its own")
                                                : QStringLiteral("Waits for your tap");
}

// The two texts name different people: on automatic the short list waits for the owner alone, on
// taps a manager may approve too. Keep that difference when rewording.
QString autonomyBlurb(AgentAutonomy autonomy)
{
    if (autonomy == AgentAutonomy::automatic)
        return QStringLiteral("It creates tasks, nudges people and posts in the group by itself. "
                              "A short list of things always waits for the owner to tap Approve.");
    return QStringLiteral("It drafts and suggests. Anything that changes something in the group "
                          "waits for the owner or a manager to tap Approve.");
}

// On is the stricter setting: true means the helper has to wait, false that it may act.
QString floorState(bool on)
{
    return on ? QStringLiteral("On. It waits for you.") : QStringLiteral("Off. It may do this on its own.");
}

// An open task has been handed out but not yet agreed to, hence the waiting text; accepted means
// someone is working on it.
QString stateLabel(GroupTaskState state)
{
    switch (state) {
    case GroupTaskState::open:
        return QStringLiteral("Waiting for a yes");
    case GroupTaskState::accepted:
        return QStringLiteral("On it");
    case GroupTaskState::done:
        return QStringLiteral("Done");
    case GroupTaskState::declined:
        return QStringLiteral("Turned down");
    case GroupTaskState::unknown:
        break;
    }
    return QStringLiteral("Status unknown");
}

// The cases and the returned strings share their names: Check::emptyTitle is the enum value, plain
// emptyTitle the sentence from the header.
QString text(GroupTaskDraft::Check check)
{
    switch (check) {
    case GroupTaskDraft::Check::ok:
        // An empty text means there is no problem, so a caller can test the result with isEmpty().
        return QString();
    case GroupTaskDraft::Check::emptyTitle:
        return emptyTitle;
    case GroupTaskDraft::Check::titleTooLong:
        return titleTooLong;
    case GroupTaskDraft::Check::detailsTooLong:
        return detailsTooLong;
    case GroupTaskDraft::Check::noAssignee:
        return noAssignee;
    case GroupTaskDraft::Check::badDate:
        return badDate;
    }
    return QString();
}

QString askMeFirstAbout(const QString &label)
{
    return QStringLiteral("Ask me first: ") + label;
}

QString due(const QString &dateText)
{
    return QStringLiteral("Due ") + dateText;
}

// The rule lives in GroupAgentDraft, so this answer and the draft's cannot differ. The class name
// in the call is needed: without it the function would call itself.
bool isValidName(const QString &name)
{
    return GroupAgentDraft::isValidName(name);
}

} // namespace GroupAgentsCopy

namespace GroupAgentsCopy {

// A refusal without words from the service gets a sentence about helpers and tasks here. For
// example, reason "http404" with an empty service message gives gone, but with a message it goes
// on to GroupsCopy::message().
QString message(const APIError &error)
{
    // Both tests are needed: the reasons below are only looked at for a rejection, and a sentence
    // sent by the service must not be replaced by a general one.
    if (error.kind() == APIError::Kind::Rejected && error.serviceMessage().isEmpty()) {
        const QString &reason = error.reason();
        if (reason == QLatin1String("forbidden") || reason == QLatin1String("http403"))
            return notAllowed;
        if (reason == QLatin1String("http404") || reason == QLatin1String("bad-id"))
            return gone;
        if (reason == QLatin1String("unavailable"))
            return unavailable;
    }
    // Other kinds of error, rejections with their own message and reasons not matched above end
    // here, so every error gets its text from one of the two places.
    return GroupsCopy::message(error);
}

// Meant for a task that has already failed the check. Open and accepted can normally be finished,
// so they share the general sentence with unknown instead of giving a false reason.
QString cannotFinish(GroupTaskState state)
{
    switch (state) {
    case GroupTaskState::done:
        return QStringLiteral("That task is already done.");
    case GroupTaskState::declined:
        return QStringLiteral("That task was turned down. Hand it to someone first.");
    case GroupTaskState::open:
    case GroupTaskState::accepted:
    case GroupTaskState::unknown:
        break;
    }
    return QStringLiteral("That task cannot be marked done right now.");
}

// The result is a plain list, not a set, and repeats are normal: helpers and helpersTab are the
// same word, and cannotFinish() gives one sentence for several states.
QStringList everyText()
{
    // The constants are named one by one because C++ cannot walk through a namespace. The last two
    // entries use sample values, giving "Due Oct 7" and "Ask me first: Spending money".
    QStringList all = {
        unreadableHelper,
        helperFallbackName,
        unavailable,
        gone,
        emptyTitle,
        titleTooLong,
        detailsTooLong,
        noAssignee,
        badDate,
        reasonEmpty,
        reasonTooLong,
        commentEmpty,
        ownerOnlyHelper,
        tasksByOwnerOrManager,
        notYourTask,
        stillSaving,
        notAllowed,
        initialTaken,
        unreadableTask,
        helpers,
        autonomyTitle,
        paused,
        removeHelper,
        removeQuestion,
        removeBody,
        giveName,
        nameRule,
        rollHint,
        alwaysWaitsTitle,
        alwaysWaitsNote,
        askMeFirst,
        floorUnreadable,
        floorOff,
        noHelperTitle,
        noHelperOwnerBody,
        noHelperMemberBody,
        changeName,
        saveName,
        ownerOnly,
        loadingHelpers,
        useAnyway,
        cancel,
        addHelper,
        addHelperIntro,
        kindQuestion,
        nameLabel,
        typeOwnName,
        nameHint,
        rollAgain,
        goToGroup,
        helperNotAdded,
        chatTab,
        tasksTab,
        helpersTab,
        sectionsLabel,
        helper,
        tasks,
        noTasksTitle,
        noTasksBody,
        nothingAssigned,
        newTask,
        accept,
        decline,
        markDone,
        declinePrompt,
        late,
        noDate,
        needsYou,
        noGoalsTitle,
        noGoalsBody,
        noGoalsShort,
        addTask,
        taskTitlePrompt,
        taskDetailsPrompt,
        assigneePrompt,
        dueDate,
        changeWho,
        changeDate,
        noDateChoice,
        send,
        task,
        details,
        someone,
        loadingTasks,
        pause,
        resume,
        fromOutside,
        nothingWaiting,
        due(QStringLiteral("Oct 7")),
        askMeFirstAbout(QStringLiteral("Spending money")),
    };
    for (const auto &item : floorItems())
        all.append(item.second);
    for (GroupAgentKind kind : GroupAgentKind::allCases())
        all << kindTitle(kind) << kindBlurb(kind);
    for (AgentAutonomy autonomy : AgentAutonomy::allCases())
        all << autonomyLabel(autonomy) << autonomyBlurb(autonomy);
    all << floorState(true) << floorState(false);
    for (GroupTaskState state : GroupTaskState::allCases())
        all << stateLabel(state) << cannotFinish(state);
    // Check::ok is left out because its text is empty.
    for (auto check :
         {GroupTaskDraft::Check::emptyTitle, GroupTaskDraft::Check::titleTooLong, GroupTaskDraft::Check::detailsTooLong,
          GroupTaskDraft::Check::noAssignee, GroupTaskDraft::Check::badDate})
        all.append(text(check));
    // One sample for each outcome is enough: "http403" and "bad-id" are absent because they lead
    // to the same sentences as "forbidden" and "http404".
    for (const APIError &error :
         {APIError::unauthorized(), APIError::rateLimited(), APIError::offline(), APIError::unreachable(),
          APIError::server(500), APIError::rejected(QStringLiteral("forbidden")),
          APIError::rejected(QStringLiteral("http404")), APIError::rejected(QStringLiteral("unavailable"))})
        all.append(message(error));
    return all;
}

} // namespace GroupAgentsCopy
