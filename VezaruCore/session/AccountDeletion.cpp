/*
 * Supplies the wording of the account deletion flow and judges what the person typed into it. The
 * text functions hand out constant strings, so callers hold no wording of their own. `confirms`
 * and `looksLikeCode` are local checks that can turn down input before a request is made, while
 * `message` turns a failed call into a sentence to show. Nothing here keeps state between calls
 * apart from a few constants built on first use.
 */
#include "session/AccountDeletion.h"
#include "net/APIError.h"

#include <QRegularExpression>

namespace AccountDeletion {

QString title()
{
    return QStringLiteral("Delete my account");
}

QString warning()
{
    return QStringLiteral("This deletes your Vezaru account for good. It cannot be undone.");
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList &whatGoes()
{
    static const QStringList list{
        QStringLiteral("Your Zurur iv Adoze and everything it remembers about you."),
        QStringLiteral("Your goals and your conversations with it."),
        QStringLiteral("Your messages in groups. Each one is replaced with a note that it was removed."),
        QStringLiteral("Groups you run pass to the longest standing manager or member. A group with nobody else "
                       "to run it is closed."),
        QStringLiteral("Your sign-in on every device."),
    };
    return list;
}

QString codeNote()
{
    return QStringLiteral("To be sure it is you, we will email you a six digit code first.");
}

QString teamWillFinish()
{
    return QStringLiteral("A person on the Vezaru team will finish deleting your account within 7 days and email "
                          "you when it is done.");
}

QString doneTitle()
{
    return QStringLiteral("Your account is deleted");
}

QString doneBody()
{
    return QStringLiteral("Everything is gone, as you asked. Thank you for trying Vezaru.");
}

QString confirmWord()
{
    return QStringLiteral("DELETE");
}

QString typeToConfirm()
{
    return QStringLiteral("Type DELETE to confirm.");
}

QString enterCode()
{
    return QStringLiteral("Enter the six digit code from the email.");
}

// Case and outer blanks are forgiven, nothing else: " delete " becomes "DELETE" and passes,
// "delete it" fails.
bool confirms(const QString &typed)
{
    return typed.trimmed().toUpper() == confirmWord();
}

bool looksLikeCode(const QString &code)
{
    // Both patterns must match the whole trimmed text. "123456" passes the first; "1234567" fails
    // both, being too long for one and too short for the other.
    static const QRegularExpression sixDigits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}")));
    static const QRegularExpression longCode(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]{12,64}")));
    const QString trimmed = code.trimmed();
    return sixDigits.match(trimmed).hasMatch() || longCode.match(trimmed).hasMatch();
}

QString message(const APIError &error)
{
    switch (error.kind()) {
    case APIError::Kind::Rejected:
        // The local sentences for a wrong or expired code stand in only when the service sent no
        // text of its own; otherwise the error's own message is shown.
        if (error.reason() == QLatin1String("wrong-code") && error.serviceMessage().isEmpty())
            return QStringLiteral("That code is not right. Check the email and try again.");
        if (error.reason() == QLatin1String("expired") && error.serviceMessage().isEmpty())
            return QStringLiteral("That code has expired. Ask for a new one.");
        return error.message();
    case APIError::Kind::Unauthorized:
        return QStringLiteral("Your sign-in has expired. Sign in again, then delete your account.");
    case APIError::Kind::RateLimited:
        return QStringLiteral("Too many tries. Please wait a little, then try again.");
    case APIError::Kind::Offline:
    case APIError::Kind::Unreachable:
        return QStringLiteral("Could not reach Vezaru. Check your connection and try again.");
    default:
        return error.message();
    }
}

} // namespace AccountDeletion
