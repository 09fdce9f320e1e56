/*
 * Gives the group views one QML singleton for their text, with no state behind it. Fixed words are
 * CONSTANT properties backed by static getters; texts that depend on a person's name cannot be
 * properties, so they are invokable functions that take the name. The report reasons come as a
 * list of small values, and viewSource() hands out addresses that a view can load from. A word
 * must be added in three places: the property, the declaration here and the definition that reads
 * the copy.
 */
#pragma once
#include "Groups/ReportReasonChoice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The group screens' words as QML reads them, every one from the core's
// copy, and where the views built beside the group page are.
class GroupWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString people READ people CONSTANT)
    Q_PROPERTY(QString invitePeople READ invitePeople CONSTANT)
    Q_PROPERTY(QString leaveGroup READ leaveGroup CONSTANT)
    Q_PROPERTY(QString leaveQuestion READ leaveQuestion CONSTANT)
    Q_PROPERTY(QString stay READ stay CONSTANT)
    Q_PROPERTY(QString more READ more CONSTANT)
    Q_PROPERTY(QString loadingGroup READ loadingGroup CONSTANT)
    Q_PROPERTY(QString loadingChat READ loadingChat CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString chatTab READ chatTab CONSTANT)
    Q_PROPERTY(QString tasksTab READ tasksTab CONSTANT)
    Q_PROPERTY(QString helpersTab READ helpersTab CONSTANT)
    Q_PROPERTY(QString sectionsLabel READ sectionsLabel CONSTANT)
    Q_PROPERTY(QString membersHidden READ membersHidden CONSTANT)
    Q_PROPERTY(QString removeFromGroup READ removeFromGroup CONSTANT)
    Q_PROPERTY(QString emptyChatTitle READ emptyChatTitle CONSTANT)
    Q_PROPERTY(QString emptyChatBody READ emptyChatBody CONSTANT)
    Q_PROPERTY(QString guestNote READ guestNote CONSTANT)
    Q_PROPERTY(QString composerPrompt READ composerPrompt CONSTANT)
    Q_PROPERTY(QString tooLong READ tooLong CONSTANT)
    Q_PROPERTY(QString send READ send CONSTANT)
    Q_PROPERTY(QString sendHelp READ sendHelp CONSTANT)
    Q_PROPERTY(QString sending READ sending CONSTANT)
    Q_PROPERTY(QString retry READ retry CONSTANT)
    Q_PROPERTY(QString deleteLabel READ deleteLabel CONSTANT)
    Q_PROPERTY(QString report READ report CONSTANT)
    Q_PROPERTY(QString reportMessage READ reportMessage CONSTANT)
    Q_PROPERTY(QString reportPrompt READ reportPrompt CONSTANT)
    Q_PROPERTY(QString reportThanks READ reportThanks CONSTANT)
    Q_PROPERTY(QString blockPerson READ blockPerson CONSTANT)
    Q_PROPERTY(QString blockBody READ blockBody CONSTANT)
    Q_PROPERTY(QString blockedMessage READ blockedMessage CONSTANT)
    Q_PROPERTY(QString removeMessage READ removeMessage CONSTANT)
    Q_PROPERTY(QString rulesTitle READ rulesTitle CONSTANT)
    Q_PROPERTY(QString rulesBody READ rulesBody CONSTANT)
    Q_PROPERTY(QString soundsGood READ soundsGood CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString helper READ helper CONSTANT)
    Q_PROPERTY(QString untrustedMark READ untrustedMark CONSTANT)
    // The create-group sheet.
    Q_PROPERTY(QString makeGroup READ makeGroup CONSTANT)
    Q_PROPERTY(QString nameHint READ nameHint CONSTANT)
    Q_PROPERTY(QString groupKindQuestion READ groupKindQuestion CONSTANT)
    Q_PROPERTY(QString nameTitle READ nameTitle CONSTANT)
    Q_PROPERTY(QString namePrompt READ namePrompt CONSTANT)
    Q_PROPERTY(QString aboutTitle READ aboutTitle CONSTANT)
    Q_PROPERTY(QString aboutPrompt READ aboutPrompt CONSTANT)
    Q_PROPERTY(QString inviteTitle READ inviteTitle CONSTANT)
    Q_PROPERTY(QString inviteBody READ inviteBody CONSTANT)
    Q_PROPERTY(QString rowName READ rowName CONSTANT)
    Q_PROPERTY(QString rowEmail READ rowEmail CONSTANT)
    Q_PROPERTY(QString part READ part CONSTANT)
    Q_PROPERTY(QString removePerson READ removePerson CONSTANT)
    Q_PROPERTY(QString addAnother READ addAnother CONSTANT)
    Q_PROPERTY(QString checkAddresses READ checkAddresses CONSTANT)
    Q_PROPERTY(QString openGroup READ openGroup CONSTANT)
    // Each {reason, label}: the raw reason word and its label, in order.
    Q_PROPERTY(QList<ReportReasonChoice> reportReasons READ reportReasons CONSTANT)

public:
    using QObject::QObject;

    // Static, so C++ can use the words without creating the singleton. Each getter is named in the
    // READ part of a property above, so renaming one without the other stops the build.
    static QString people();
    static QString invitePeople();
    static QString leaveGroup();
    static QString leaveQuestion();
    static QString stay();
    static QString more();
    static QString loadingGroup();
    static QString loadingChat();
    static QString tryAgain();
    // chatTab(), tasksTab() and helpersTab() name the sections, while sectionsLabel() is a
    // separate text. None of them says which section is open; the view keeps that.
    static QString chatTab();
    static QString tasksTab();
    static QString helpersTab();
    static QString sectionsLabel();
    static QString membersHidden();
    static QString removeFromGroup();
    static QString emptyChatTitle();
    static QString emptyChatBody();
    static QString guestNote();
    static QString composerPrompt();
    static QString tooLong();
    // Four separate texts surround sending: the action, its help, the state while it runs, and
    // retry(). The view moves between them, since nothing here knows how a message is doing.
    static QString send();
    static QString sendHelp();
    static QString sending();
    static QString retry();
    // Not called `delete`, because that is a reserved word in C++ and cannot name a function.
    static QString deleteLabel();
    static QString report();
    static QString reportMessage();
    static QString reportPrompt();
    static QString reportThanks();
    // The fixed wording, which needs no name. Where the text has to mention the person, use
    // blockTitle() or youBlocked().
    static QString blockPerson();
    static QString blockBody();
    static QString blockedMessage();
    // Easy to confuse with removeFromGroup() and removePerson(): each reads a different constant,
    // so check which one a view needs before reusing it.
    static QString removeMessage();
    static QString rulesTitle();
    static QString rulesBody();
    static QString soundsGood();
    static QString cancel();
    static QString helper();
    static QString untrustedMark();
    // The only property here that is not a single string. As it is CONSTANT, the set of reasons
    // has to be fixed before QML first reads it.
    static QList<ReportReasonChoice> reportReasons();
    // From here to openGroup() are the create-group sheet's words, in the same order as their
    // properties above.
    static QString makeGroup();
    // nameHint(), nameTitle() and namePrompt() are three different texts about the group's name.
    // rowName() is a fourth, kept apart because it belongs to a person's row.
    static QString nameHint();
    static QString groupKindQuestion();
    static QString nameTitle();
    static QString namePrompt();
    static QString aboutTitle();
    static QString aboutPrompt();
    static QString inviteTitle();
    static QString inviteBody();
    static QString rowName();
    static QString rowEmail();
    static QString part();
    static QString removePerson();
    static QString addAnother();
    static QString checkAddresses();
    static QString openGroup();

    // Q_INVOKABLE makes the function callable from QML, as in `GroupWords.blockTitle(name)`. A
    // binding that passes a name property runs again when that property signals a change, so the
    // text follows the name although this class sends no signals.
    Q_INVOKABLE static QString blockTitle(const QString &name);
    Q_INVOKABLE static QString youBlocked(const QString &name);
    // Returns text only: calling it changes nothing about the person or the group.
    Q_INVOKABLE static QString changePerson(const QString &name);
    // At most two upper-cased initials of a name, or "?".
    Q_INVOKABLE static QString initials(const QString &name);
    // The module's file of a view of the group screens ("GroupTasksTab"). A
    // missing file fails to load, loudly: nothing stands in for it.
    Q_INVOKABLE static QUrl viewSource(const QString &name);
};
