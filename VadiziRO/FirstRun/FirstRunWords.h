/*
 * Gives QML one shared object of fixed English texts, read as FirstRunWords.back and so on. Each
 * property names a READ function that returns a single literal and touches no state, so words can
 * be read in any order. The properties are CONSTANT and have no change signal, so a binding does
 * not refresh on their account and a getter has to return the same text for the whole run. A new
 * word needs both a property and a getter of the same name.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The first-run steps and the browser waiting view. Their fixed words; "%1" marks where a view puts a name or count.
// Each word is a property of its own, so the tools that check the views know them.
class FirstRunWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString back READ back CONSTANT)
    Q_PROPERTY(QString browserOpened READ browserOpened CONSTANT)
    Q_PROPERTY(QString browserNotOpened READ browserNotOpened CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString cardOf READ cardOf CONSTANT)
    Q_PROPERTY(QString continueInYourBrowser READ continueInYourBrowser CONSTANT)
    Q_PROPERTY(QString copyLink READ copyLink CONSTANT)
    Q_PROPERTY(QString copyLinkHint READ copyLinkHint CONSTANT)
    Q_PROPERTY(QString letsBegin READ letsBegin CONSTANT)
    Q_PROPERTY(QString letsSetUpYourOwn READ letsSetUpYourOwn CONSTANT)
    Q_PROPERTY(QString linkCopied READ linkCopied CONSTANT)
    Q_PROPERTY(QString next READ next CONSTANT)
    Q_PROPERTY(QString reopenHint READ reopenHint CONSTANT)
    Q_PROPERTY(QString reopenLink READ reopenLink CONSTANT)
    Q_PROPERTY(QString settingUpNote READ settingUpNote CONSTANT)
    Q_PROPERTY(QString settingUpTitle READ settingUpTitle CONSTANT)
    Q_PROPERTY(QString skip READ skip CONSTANT)
    Q_PROPERTY(QString startMyAssistant READ startMyAssistant CONSTANT)
    Q_PROPERTY(QString useADifferentAccount READ useADifferentAccount CONSTANT)

public:
    using QObject::QObject;

    // The getters are static because they need nothing from the object: the property code calls
    // them like ordinary members, and C++ can read a word without an instance. QStringLiteral lays
    // the text out at compile time, so a read allocates nothing.
    static QString back() { return QStringLiteral("Back"); }
    static QString browserOpened()
    {
        return QStringLiteral("We opened Vezaru in your browser. Sign in there, and you will come right back here.");
    }
    static QString browserNotOpened()
    {
        // The compiler joins the two pieces into one string, so the space after "come" has to stay
        // or the words would run together.
        return QStringLiteral(
            "Vezaru could not open your browser. Copy the sign-in link, open it in your browser, and you will come "
            "right back here.");
    }
    static QString cancel() { return QStringLiteral("Cancel"); }
    // QString::arg fills the lowest-numbered marker first, so arg(2).arg(5) gives "Card 2 of 5".
    static QString cardOf() { return QStringLiteral("Card %1 of %2"); }
    static QString continueInYourBrowser() { return QStringLiteral("Continue in your browser"); }
    static QString copyLink() { return QStringLiteral("Copy link"); }
    static QString copyLinkHint() { return QStringLiteral("Puts the sign-in link on the clipboard"); }
    static QString letsBegin() { return QStringLiteral("Let's begin"); }
    static QString letsSetUpYourOwn()
    {
        return QStringLiteral(
            "Let's set up your own Zurur iv Adoze. It takes about two minutes, and we will do all the work.");
    }
    static QString linkCopied() { return QStringLiteral("Copied. Paste it into your browser's address bar."); }
    static QString next() { return QStringLiteral("Next"); }
    static QString reopenHint() { return QStringLiteral("Opens the sign-in page in your browser again"); }
    static QString reopenLink() { return QStringLiteral("Reopen link"); }
    static QString settingUpNote()
    {
        return QStringLiteral("This usually takes about two minutes. You can leave this window open and come back.");
    }
    static QString settingUpTitle() { return QStringLiteral("Setting up your Zurur iv Adoze"); }
    static QString skip() { return QStringLiteral("Skip"); }
    static QString startMyAssistant() { return QStringLiteral("Start my Zurur iv Adoze"); }
    static QString useADifferentAccount() { return QStringLiteral("Use a different account"); }
};
