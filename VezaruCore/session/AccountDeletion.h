#pragma once
#include <QString>
#include <QStringList>

class APIError;

// The fixed texts of deleting the account and the checks of what the person typed.
namespace AccountDeletion {

QString title();
QString warning();
const QStringList &whatGoes();
QString codeNote();
// The message of a deletion handed to the team when the service gives none.
QString teamWillFinish();
QString doneTitle();
QString doneBody();
QString confirmWord(); // "DELETE"

QString typeToConfirm(); // "Type DELETE to confirm."
QString enterCode(); // "Enter the six digit code from the email."

// The typed word, trimmed and upper-cased, is "DELETE".
bool confirms(const QString &typed);
// Six digits, or 12 to 64 ASCII letters and digits, once trimmed.
bool looksLikeCode(const QString &code);
// The person's sentence for a failed call.
QString message(const APIError &error);

} // namespace AccountDeletion
