/*
 * Hands the wording kept in GroupAgentsCopy, with one word from GroupsCopy and one literal, to QML
 * as read-only properties of a singleton. A binding reads a property, the static getter of the
 * same name runs, and the copy constant comes back as a QString. The class keeps no state, so the
 * getters can be called in any order, and from C++ without an instance. The properties are
 * CONSTANT, so a binding is not told of a later change, and text that varies at run time doesn't
 * belong here. A new word needs both its Q_PROPERTY line and its getter.
 */
#pragma once
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupsCopy.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed words of a group's helpers and tasks: the two tabs, their cards,
// rows and sheets, and the create-group sheet's helper part. Each word is a
// property of its own, so the tools that check the views know them.
class HelperWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString helper READ helper CONSTANT)
    Q_PROPERTY(QString helpers READ helpers CONSTANT)
    Q_PROPERTY(QString addHelper READ addHelper CONSTANT)
    Q_PROPERTY(QString addHelperIntro READ addHelperIntro CONSTANT)
    Q_PROPERTY(QString loadingHelpers READ loadingHelpers CONSTANT)
    Q_PROPERTY(QString ownerOnly READ ownerOnly CONSTANT)
    Q_PROPERTY(QString unreadableHelper READ unreadableHelper CONSTANT)
    Q_PROPERTY(QString noHelperTitle READ noHelperTitle CONSTANT)
    Q_PROPERTY(QString noHelperOwnerBody READ noHelperOwnerBody CONSTANT)
    Q_PROPERTY(QString noHelperMemberBody READ noHelperMemberBody CONSTANT)
    Q_PROPERTY(QString kindQuestion READ kindQuestion CONSTANT)
    Q_PROPERTY(QString nameLabel READ nameLabel CONSTANT)
    Q_PROPERTY(QString rollAgain READ rollAgain CONSTANT)
    Q_PROPERTY(QString rollHint READ rollHint CONSTANT)
    Q_PROPERTY(QString typeOwnName READ typeOwnName CONSTANT)
    Q_PROPERTY(QString nameHint READ nameHint CONSTANT)
    Q_PROPERTY(QString nameRule READ nameRule CONSTANT)
    Q_PROPERTY(QString giveName READ giveName CONSTANT)
    Q_PROPERTY(QString changeName READ changeName CONSTANT)
    Q_PROPERTY(QString saveName READ saveName CONSTANT)
    Q_PROPERTY(QString useAnyway READ useAnyway CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString paused READ paused CONSTANT)
    Q_PROPERTY(QString pause READ pause CONSTANT)
    Q_PROPERTY(QString resume READ resume CONSTANT)
    Q_PROPERTY(QString removeHelper READ removeHelper CONSTANT)
    Q_PROPERTY(QString removeQuestion READ removeQuestion CONSTANT)
    Q_PROPERTY(QString removeBody READ removeBody CONSTANT)
    Q_PROPERTY(QString autonomyTitle READ autonomyTitle CONSTANT)
    Q_PROPERTY(QString alwaysWaitsTitle READ alwaysWaitsTitle CONSTANT)
    Q_PROPERTY(QString alwaysWaitsNote READ alwaysWaitsNote CONSTANT)
    Q_PROPERTY(QString floorUnreadable READ floorUnreadable CONSTANT)
    Q_PROPERTY(QString tasks READ tasks CONSTANT)
    Q_PROPERTY(QString noGoalsTitle READ noGoalsTitle CONSTANT)
    Q_PROPERTY(QString noGoalsBody READ noGoalsBody CONSTANT)
    Q_PROPERTY(QString noGoalsShort READ noGoalsShort CONSTANT)
    Q_PROPERTY(QString noTasksTitle READ noTasksTitle CONSTANT)
    Q_PROPERTY(QString noTasksBody READ noTasksBody CONSTANT)
    Q_PROPERTY(QString nothingAssigned READ nothingAssigned CONSTANT)
    Q_PROPERTY(QString loadingTasks READ loadingTasks CONSTANT)
    Q_PROPERTY(QString unreadableTask READ unreadableTask CONSTANT)
    Q_PROPERTY(QString newTask READ newTask CONSTANT)
    Q_PROPERTY(QString addTask READ addTask CONSTANT)
    Q_PROPERTY(QString task READ task CONSTANT)
    Q_PROPERTY(QString taskTitlePrompt READ taskTitlePrompt CONSTANT)
    Q_PROPERTY(QString details READ details CONSTANT)
    Q_PROPERTY(QString taskDetailsPrompt READ taskDetailsPrompt CONSTANT)
    Q_PROPERTY(QString assigneePrompt READ assigneePrompt CONSTANT)
    Q_PROPERTY(QString dueDate READ dueDate CONSTANT)
    Q_PROPERTY(QString noDateChoice READ noDateChoice CONSTANT)
    Q_PROPERTY(QString changeDate READ changeDate CONSTANT)
    Q_PROPERTY(QString changeWho READ changeWho CONSTANT)
    Q_PROPERTY(QString accept READ accept CONSTANT)
    Q_PROPERTY(QString markDone READ markDone CONSTANT)
    Q_PROPERTY(QString decline READ decline CONSTANT)
    Q_PROPERTY(QString declinePrompt READ declinePrompt CONSTANT)
    Q_PROPERTY(QString send READ send CONSTANT)
    Q_PROPERTY(QString needsYou READ needsYou CONSTANT)
    Q_PROPERTY(QString helperNotAdded READ helperNotAdded CONSTANT)
    Q_PROPERTY(QString goToGroup READ goToGroup CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString problem READ problem CONSTANT)

public:
    using QObject::QObject;

    // The text itself is changed in GroupAgentsCopy, not here, and the change reaches whatever
    // else uses the same constant. The property name is what QML refers to, so renaming a getter
    // means changing the READ part too, while renaming the property also touches the views.
    static QString helper() { return GroupAgentsCopy::helper; }
    static QString helpers() { return GroupAgentsCopy::helpers; }
    static QString addHelper() { return GroupAgentsCopy::addHelper; }
    static QString addHelperIntro() { return GroupAgentsCopy::addHelperIntro; }
    // Kept apart from loadingTasks, so the two waiting lines can be reworded one at a time.
    static QString loadingHelpers() { return GroupAgentsCopy::loadingHelpers; }
    static QString ownerOnly() { return GroupAgentsCopy::ownerOnly; }
    static QString unreadableHelper() { return GroupAgentsCopy::unreadableHelper; }
    static QString noHelperTitle() { return GroupAgentsCopy::noHelperTitle; }
    // Nothing here chooses between this body and noHelperMemberBody, as the class knows nothing
    // about the person looking. The view has to pick one and show it with noHelperTitle.
    static QString noHelperOwnerBody() { return GroupAgentsCopy::noHelperOwnerBody; }
    static QString noHelperMemberBody() { return GroupAgentsCopy::noHelperMemberBody; }
    static QString kindQuestion() { return GroupAgentsCopy::kindQuestion; }
    static QString nameLabel() { return GroupAgentsCopy::nameLabel; }
    static QString rollAgain() { return GroupAgentsCopy::rollAgain; }
    static QString rollHint() { return GroupAgentsCopy::rollHint; }
    static QString typeOwnName() { return GroupAgentsCopy::typeOwnName; }
    // The hint and nameRule are plain text only. No name is checked in this class, so a change to
    // what names are accepted must be carried into the wording by hand.
    static QString nameHint() { return GroupAgentsCopy::nameHint; }
    static QString nameRule() { return GroupAgentsCopy::nameRule; }
    static QString giveName() { return GroupAgentsCopy::giveName; }
    static QString changeName() { return GroupAgentsCopy::changeName; }
    static QString saveName() { return GroupAgentsCopy::saveName; }
    static QString useAnyway() { return GroupAgentsCopy::useAnyway; }
    static QString cancel() { return GroupAgentsCopy::cancel; }
    // No getter looks at a helper's state. The view that knows the state picks between paused,
    // pause and resume.
    static QString paused() { return GroupAgentsCopy::paused; }
    static QString pause() { return GroupAgentsCopy::pause; }
    static QString resume() { return GroupAgentsCopy::resume; }
    static QString removeHelper() { return GroupAgentsCopy::removeHelper; }
    // Returned whole, with no argument filled in. If the wording ever gets a place marker, the
    // view must fill it, or the marker shows on screen as it is.
    static QString removeQuestion() { return GroupAgentsCopy::removeQuestion; }
    static QString removeBody() { return GroupAgentsCopy::removeBody; }
    static QString autonomyTitle() { return GroupAgentsCopy::autonomyTitle; }
    static QString alwaysWaitsTitle() { return GroupAgentsCopy::alwaysWaitsTitle; }
    static QString alwaysWaitsNote() { return GroupAgentsCopy::alwaysWaitsNote; }
    // A separate constant from unreadableHelper and unreadableTask, so rewording one of the three
    // leaves the others as they are.
    static QString floorUnreadable() { return GroupAgentsCopy::floorUnreadable; }
    static QString tasks() { return GroupAgentsCopy::tasks; }
    // The title, noGoalsBody and noGoalsShort are three independent constants. Nothing derives the
    // short form from the longer ones, so a change in meaning has to be made in each of them.
    static QString noGoalsTitle() { return GroupAgentsCopy::noGoalsTitle; }
    static QString noGoalsBody() { return GroupAgentsCopy::noGoalsBody; }
    static QString noGoalsShort() { return GroupAgentsCopy::noGoalsShort; }
    // Separate from the noGoals words: a view must tell the two empty cases apart itself, since no
    // count or list reaches this class.
    static QString noTasksTitle() { return GroupAgentsCopy::noTasksTitle; }
    static QString noTasksBody() { return GroupAgentsCopy::noTasksBody; }
    static QString nothingAssigned() { return GroupAgentsCopy::nothingAssigned; }
    static QString loadingTasks() { return GroupAgentsCopy::loadingTasks; }
    static QString unreadableTask() { return GroupAgentsCopy::unreadableTask; }
    static QString newTask() { return GroupAgentsCopy::newTask; }
    static QString addTask() { return GroupAgentsCopy::addTask; }
    static QString task() { return GroupAgentsCopy::task; }
    static QString taskTitlePrompt() { return GroupAgentsCopy::taskTitlePrompt; }
    static QString details() { return GroupAgentsCopy::details; }
    static QString taskDetailsPrompt() { return GroupAgentsCopy::taskDetailsPrompt; }
    static QString assigneePrompt() { return GroupAgentsCopy::assigneePrompt; }
    // A fixed word, not a formatted date. The date comes from elsewhere, and the view puts the two
    // together.
    static QString dueDate() { return GroupAgentsCopy::dueDate; }
    static QString noDateChoice() { return GroupAgentsCopy::noDateChoice; }
    static QString changeDate() { return GroupAgentsCopy::changeDate; }
    static QString changeWho() { return GroupAgentsCopy::changeWho; }
    static QString accept() { return GroupAgentsCopy::accept; }
    // HomeWords has a markDone of its own, written as a literal there. Rewording this constant
    // doesn't change the home page.
    static QString markDone() { return GroupAgentsCopy::markDone; }
    static QString decline() { return GroupAgentsCopy::decline; }
    static QString declinePrompt() { return GroupAgentsCopy::declinePrompt; }
    static QString send() { return GroupAgentsCopy::send; }
    // HomeWords also has its own needsYou literal, so the two must be edited together if they are
    // to read the same.
    static QString needsYou() { return GroupAgentsCopy::needsYou; }
    static QString helperNotAdded() { return GroupAgentsCopy::helperNotAdded; }
    static QString goToGroup() { return GroupAgentsCopy::goToGroup; }
    // Comes from GroupsCopy, not GroupAgentsCopy. GroupsSidebarData::tryAgain() returns the same
    // constant, so rewording it changes the sidebar as well, while HomeWords and LearningWords
    // hold literals of their own and stay as they are.
    static QString tryAgain() { return GroupsCopy::tryAgain; }
    // Leads a problem line: "Problem: " and the problem.
    static QString problem() { return QStringLiteral("Problem: "); }
};
