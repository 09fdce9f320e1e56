/*
 * Decides whether an invite row is blank and which name it stands for, taking the typed name first
 * and otherwise making one from the address.
 */
#include "groups/InviteDraft.h"

#include "base/Graphemes.h"

#include <QRegularExpression>
#include <QStringList>

bool InviteDraft::isBlank() const
{
    return name.trimmed().isEmpty() && email.trimmed().isEmpty();
}

QString InviteDraft::resolvedName() const
{
    const QString typed = name.trimmed();
    if (!typed.isEmpty())
        return typed;
    const QStringList pieces = email.trimmed().split(QLatin1Char('@'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return {};
    // A run of separators becomes one space, so "blue._river" splits into two words, not three.
    static const QRegularExpression separators(QStringLiteral("[._\\-+]+"));
    QString local = pieces.first();
    local.replace(separators, QStringLiteral(" "));
    QStringList words = local.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &word : words)
        word = Graphemes::capitalizeFirst(word);
    return words.join(QLatin1Char(' '));
}
