/*
 * Supplies a QML singleton whose text properties are each read through a static getter returning a
 * string literal. The object keeps no state, so QML reads the properties through the engine's
 * instance while C++ can call the same getters without one. The properties are CONSTANT and have
 * no notify signal: a binding is not told of a change, so a getter has to give the same text for
 * as long as the program runs. The subtitle alone depends on a flag of SignInArea; the other texts
 * are fixed.
 */
#pragma once
#include "app/signin/SignInArea.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The sign-in page's fixed words and those of its held-link question.
// Each word is a property of its own, so the tools that check the views know them.
class SignInWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString browserButton READ browserButton CONSTANT)
    Q_PROPERTY(QString browserHint READ browserHint CONSTANT)
    Q_PROPERTY(QString showOtherWays READ showOtherWays CONSTANT)
    Q_PROPERTY(QString hideOtherWays READ hideOtherWays CONSTANT)
    Q_PROPERTY(QString collapsed READ collapsed CONSTANT)
    Q_PROPERTY(QString expanded READ expanded CONSTANT)
    Q_PROPERTY(QString paste READ paste CONSTANT)
    Q_PROPERTY(QString pasteHint READ pasteHint CONSTANT)
    Q_PROPERTY(QString emailEyebrow READ emailEyebrow CONSTANT)
    Q_PROPERTY(QString emailField READ emailField CONSTANT)
    Q_PROPERTY(QString emailPlaceholder READ emailPlaceholder CONSTANT)
    Q_PROPERTY(QString sendLink READ sendLink CONSTANT)
    Q_PROPERTY(QString sentEyebrow READ sentEyebrow CONSTANT)
    Q_PROPERTY(QString sentHelp READ sentHelp CONSTANT)
    Q_PROPERTY(QString sendAgain READ sendAgain CONSTANT)
    Q_PROPERTY(QString differentEmail READ differentEmail CONSTANT)
    Q_PROPERTY(QString otherEyebrow READ otherEyebrow CONSTANT)
    Q_PROPERTY(QString google READ google CONSTANT)
    Q_PROPERTY(QString googleHint READ googleHint CONSTANT)
    Q_PROPERTY(QString password READ password CONSTANT)
    Q_PROPERTY(QString passwordField READ passwordField CONSTANT)
    Q_PROPERTY(QString signIn READ signIn CONSTANT)
    Q_PROPERTY(QString signingIn READ signingIn CONSTANT)
    Q_PROPERTY(QString useLink READ useLink CONSTANT)
    Q_PROPERTY(QString keepAccount READ keepAccount CONSTANT)

public:
    using QObject::QObject;

    // The getter's name also stands in the READ part of its Q_PROPERTY, so the two have to be
    // renamed together or the build breaks. QStringLiteral lays out the string's data at compile
    // time, so a call copies no characters.
    static QString title() { return QStringLiteral("Your Zurur iv Adoze, in one calm place."); }
    static QString subtitle()
    {
        // Each branch is a complete text, so a change to the shared wording has to be made in
        // both. Adjacent literals are joined with nothing between them: the space that ends the
        // first piece is what keeps "No" and "password" apart.
        return SignInArea::appleSignInOffered
            ? QStringLiteral("Sign in with Apple right here, or with Google or an email link in your browser. No "
                             "password ever touches this app.")
            : QStringLiteral("Sign in with Google or an email link. It happens in your browser, so no password ever "
                             "touches this app.");
    }
    static QString browserButton() { return QStringLiteral("Continue in your browser"); }
    static QString browserHint() { return QStringLiteral("Opens Vezaru's sign-in page in your web browser"); }
    static QString showOtherWays() { return QStringLiteral("I have a link"); }
    static QString hideOtherWays() { return QStringLiteral("Hide other ways"); }
    static QString collapsed() { return QStringLiteral("Collapsed"); }
    static QString expanded() { return QStringLiteral("Expanded"); }
    static QString paste() { return QStringLiteral("Paste a sign-in link"); }
    static QString pasteHint() { return QStringLiteral("Signs in with a sign-in link you copied"); }
    static QString emailEyebrow() { return QStringLiteral("Or get a link by email"); }
    static QString emailField() { return QStringLiteral("Email address"); }
    static QString emailPlaceholder() { return QStringLiteral("you@company.com"); }
    static QString sendLink() { return QStringLiteral("Email me a sign-in link"); }
    static QString sentEyebrow() { return QStringLiteral("Check your email"); }
    static QString sentHelp()
    {
        // The single use and the 15 minutes are plain words here, not values read from a setting,
        // so they have to be edited by hand if the life of a link changes.
        return QStringLiteral("Open it on this device and tap Open in Vezaru. It works once, for 15 minutes.");
    }
    static QString sendAgain() { return QStringLiteral("Send it again"); }
    static QString differentEmail() { return QStringLiteral("Use a different email"); }
    static QString otherEyebrow() { return QStringLiteral("Or sign in with"); }
    static QString google() { return QStringLiteral("Continue with Google"); }
    static QString googleHint() { return QStringLiteral("Opens Google to sign in"); }
    static QString password() { return QStringLiteral("Sign in with a password"); }
    static QString passwordField() { return QStringLiteral("Password"); }
    static QString signIn() { return QStringLiteral("Sign in"); }
    static QString signingIn() { return QStringLiteral("Signing you in..."); }
    // This text and the next answer the question that SignInFlow::heldLinkQuestion supplies, so
    // they have to fit its wording as well as each other.
    static QString useLink() { return QStringLiteral("Use the link"); }
    static QString keepAccount() { return QStringLiteral("Not now"); }
};
