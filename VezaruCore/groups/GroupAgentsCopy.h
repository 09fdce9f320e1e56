/*
 * Holds the fixed words for group helpers and group tasks, and declares the functions that choose
 * or build a text from a value. The strings are inline constants, so all sources that include the
 * header share one object for each name. Screens and models can use a constant directly, or call a
 * function when the words depend on a kind, a state, a draft check or an error. Nothing here
 * enforces a limit or a right; the sentences only describe rules checked elsewhere, so a changed
 * rule needs its sentence changed by hand.
 */
#pragma once
#include "groups/GroupAgentKind.h"
#include "groups/GroupTaskDraft.h"
#include "groups/GroupTaskState.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A declaration is enough because message() takes the error by reference; a source that builds or
// reads one needs net/APIError.h itself.
class APIError;

// Every sentence and label about group helpers and group tasks.
namespace GroupAgentsCopy {

// Readers, checks and the helpers model.
inline const QString unreadableHelper = QStringLiteral("A helper that could not be read");
inline const QString helperFallbackName = QStringLiteral("Helper");
// message() gives this for the reason "unavailable". A helper load refused with "http404" takes
// another way: the model sets its unavailable flag and stores no sentence.
inline const QString unavailable = QStringLiteral("Helpers are not available here yet.");
// Serves both "http404" and "bad-id", for helpers and tasks alike, so the wording must not name
// which thing is missing.
inline const QString gone = QStringLiteral("That is not there any more. It may have been removed.");
// This and the next four sentences are what text() returns for the GroupTaskDraft::Check values of
// the same names. A new check needs a sentence here and a case there.
inline const QString emptyTitle = QStringLiteral("Give the task a short title.");
// The number is part of the words and comes from no constant, so it does not follow when the limit
// changes. The same goes for the 2,000 and the 280 below.
inline const QString titleTooLong = QStringLiteral("Keep the title to 140 characters.");
inline const QString detailsTooLong = QStringLiteral("Keep the details to 2,000 characters.");
inline const QString noAssignee = QStringLiteral("Choose who it is for.");
// The form asked for has a four-digit year and two-digit month and day, so 7 October is typed as
// 10-07. due() is the opposite direction and takes a date already made readable, such as "Oct 7".
inline const QString badDate = QStringLiteral("Write the date as year, month, day, for example 2026-10-07.");
inline const QString reasonEmpty = QStringLiteral("Tell them why you are turning it down.");
inline const QString reasonTooLong = QStringLiteral("Keep the reason to 280 characters.");
inline const QString commentEmpty = QStringLiteral("Write a line first.");
inline const QString ownerOnlyHelper = QStringLiteral("Only the owner of this group can change its helper.");
// Names the same two roles as GroupAgentsModel::canAssign(); the sentence above it matches
// isOwner().
inline const QString tasksByOwnerOrManager = QStringLiteral("Only the owner or a manager can hand out tasks.");
inline const QString notYourTask = QStringLiteral("That task belongs to someone else.");
inline const QString stillSaving = QStringLiteral("One moment, still saving the last change.");
// The answer to "forbidden" and "http403". Those reasons do not say which role would be enough, so
// the sentence does not either.
inline const QString notAllowed = QStringLiteral("You cannot do that in this group.");
// Only the first letter counts, not the whole name: Bingo clashes with Bubbles, and both come from
// the same pool in GroupAgentKind::names().
inline const QString initialTaken
    = QStringLiteral("Another helper in this group already has a name that starts with that letter.");
inline const QString unreadableTask = QStringLiteral("A task that could not be read");

// The helpers tab.
inline const QString helpers = QStringLiteral("Helpers");
inline const QString autonomyTitle = QStringLiteral("How much it does alone");
inline const QString paused = QStringLiteral("Paused");
inline const QString removeHelper = QStringLiteral("Remove this helper");
inline const QString removeQuestion = QStringLiteral("Remove this helper?");
inline const QString removeBody = QStringLiteral("It stops right away. What it already wrote in the group stays.");
inline const QString giveName = QStringLiteral("Give it a name");
// Puts the name rule into words; the check itself is GroupAgentDraft::isValidName(), reached
// through isValidName() below. Change the two together.
inline const QString nameRule = QStringLiteral("A name is one word of 2 to 16 letters, starting with a capital.");
inline const QString rollHint = QStringLiteral("Not the right name or look? Roll again for another.");
inline const QString alwaysWaitsTitle = QStringLiteral("Always waits for you");
// "Whatever its level" covers both values of AgentAutonomy, so this has to agree with what
// autonomyBlurb() says about automatic.
inline const QString alwaysWaitsNote = QStringLiteral("Whatever its level, these wait for the owner to tap Approve.");
inline const QString askMeFirst = QStringLiteral("Ask me first");
inline const QString floorUnreadable
    = QStringLiteral("Could not read what this helper always waits for. Close this page and open it again.");
// The longer form of floorState(false); both end with the same sentence, so reword them together.
inline const QString floorOff = QStringLiteral("Turned off for this helper. It may do this on its own.");
// The titles for empty pages carry no full stop, while the bodies below them are whole sentences
// and do.
inline const QString noHelperTitle = QStringLiteral("No helper in this group yet");
inline const QString noHelperOwnerBody
    = QStringLiteral("A helper keeps an eye on the goals and the tasks. You choose how much it does on its own.");
inline const QString noHelperMemberBody
    = QStringLiteral("This group does not have a helper yet. The owner can add one.");
inline const QString changeName = QStringLiteral("Change name");
inline const QString saveName = QStringLiteral("Save name");
inline const QString ownerOnly = QStringLiteral("Only the owner can change a helper.");
inline const QString loadingHelpers = QStringLiteral("Loading the helpers");
inline const QString useAnyway = QStringLiteral("Use it anyway");
inline const QString cancel = QStringLiteral("Cancel");

// The add-helper and create-group sheets.
inline const QString addHelper = QStringLiteral("Add a helper");
// Promises a later change only for how much the helper does alone. GroupAgentsModel has
// setAutonomy() for that but no method that changes the kind, so do not widen the promise to it.
inline const QString addHelperIntro
    = QStringLiteral("A helper keeps an eye on the goals and the tasks. Pick what it is for and how much it does "
                     "alone. You can change how much it does alone later.");
inline const QString kindQuestion = QStringLiteral("What is it for?");
inline const QString nameLabel = QStringLiteral("Its name");
inline const QString typeOwnName = QStringLiteral("Or type your own name");
// Leaving the name empty is allowed, which is why GroupAgentsModel::add() takes an optional name;
// nameRule is about a name that was typed.
inline const QString nameHint = QStringLiteral("Roll for a name you like. If you type nothing, Vezaru picks the final "
                                               "name when the helper is added, and you can change it any time.");
inline const QString rollAgain = QStringLiteral("Roll again");
inline const QString goToGroup = QStringLiteral("Go to the group");
// Shown when the first of two steps worked: the group exists, so trying again concerns the helper
// alone and must not create a second group.
inline const QString helperNotAdded = QStringLiteral(
    "Your group is ready, but the helper did not get added. You can try again, or add one later from the Helpers tab.");

// The group page's sections and the helper badge of chat lines.
inline const QString chatTab = QStringLiteral("Chat");
inline const QString tasksTab = QStringLiteral("Tasks");
// The same word as helpers above but a separate constant, so changing one leaves the other as it
// is. tasks and tasksTab are such a pair too.
inline const QString helpersTab = QStringLiteral("Helpers");
inline const QString sectionsLabel = QStringLiteral("Group sections");
inline const QString helper = QStringLiteral("Helper");

// The tasks tab, its rows and the new-task sheet.
inline const QString tasks = QStringLiteral("Tasks");
inline const QString noTasksTitle = QStringLiteral("No tasks yet");
inline const QString noTasksBody
    = QStringLiteral("Tasks you hand out show up here, and in the Today of the person who has them.");
inline const QString nothingAssigned = QStringLiteral("Nothing assigned here yet.");
inline const QString newTask = QStringLiteral("New task");
inline const QString accept = QStringLiteral("Accept");
inline const QString decline = QStringLiteral("Decline");
inline const QString markDone = QStringLiteral("Mark done");
// The reason is required, and reasonEmpty is the sentence for leaving it out. Only the details
// prompt further down says optional.
inline const QString declinePrompt = QStringLiteral("Tell them why, in a line or two.");
inline const QString late = QStringLiteral("Late");
inline const QString noDate = QStringLiteral("No date");
inline const QString needsYou = QStringLiteral("Needs you");
inline const QString noGoalsTitle = QStringLiteral("No goals in this group yet");
inline const QString noGoalsBody = QStringLiteral("When the owner or a manager adds a goal, its tasks show up here.");
// The words of noGoalsTitle with a full stop, for use as a sentence of its own.
inline const QString noGoalsShort = QStringLiteral("No goals in this group yet.");
inline const QString addTask = QStringLiteral("Add task");
inline const QString taskTitlePrompt = QStringLiteral("What needs doing");
inline const QString taskDetailsPrompt = QStringLiteral("Anything they should know (optional)");
inline const QString assigneePrompt = QStringLiteral("Who is it for?");
inline const QString dueDate = QStringLiteral("Due date");
inline const QString changeWho = QStringLiteral("Change who");
inline const QString changeDate = QStringLiteral("Change date");
// Reads the same as noDate, but this one is something to choose, the other describes a task.
inline const QString noDateChoice = QStringLiteral("No date");
inline const QString send = QStringLiteral("Send");
inline const QString task = QStringLiteral("Task");
inline const QString details = QStringLiteral("Details");
inline const QString someone = QStringLiteral("Someone");
inline const QString loadingTasks = QStringLiteral("Loading the tasks");
// After the signed-in person's name in the new task's person picker.
inline const QString youMark = QStringLiteral(" (you)");

// Kept with the others though no screen shows them.
inline const QString pause = QStringLiteral("Pause");
inline const QString resume = QStringLiteral("Resume");
inline const QString fromOutside = QStringLiteral("This came from outside the group.");
inline const QString nothingWaiting = QStringLiteral("Nothing waiting on you in this group.");

// The six things that always wait for the owner: (key, label), in order.
const QList<QPair<QString, QString>> &floorItems();

// The kind converts from its enum, so GroupAgentKind::social can be passed as it is; blank has a
// title and a blurb of its own.
QString kindTitle(GroupAgentKind kind);
QString kindBlurb(GroupAgentKind kind);
QString autonomyLabel(AgentAutonomy autonomy);
QString autonomyBlurb(AgentAutonomy autonomy);
// Takes whether the helper must ask first, not whether it is allowed to act.
QString floorState(bool on);
QString stateLabel(GroupTaskState state);
// The problem of a task draft; empty for ok.
QString text(GroupTaskDraft::Check check);

// "Ask me first: " + a floor label.
QString askMeFirstAbout(const QString &label);
// "Due " + a date text the screen formatted.
QString due(const QString &dateText);
// The helper name rule on the text as it stands (no trimming).
bool isValidName(const QString &name);
// The sentence of a failed helper or task call.
QString message(const APIError &error);
// Why a task in this state cannot be marked done (only open and accepted can).
QString cannotFinish(GroupTaskState state);

// Every text of the namespace, for reviewing them together.
QStringList everyText();

} // namespace GroupAgentsCopy
