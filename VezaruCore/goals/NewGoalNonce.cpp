/*
 * Makes and holds the id sent with a create request, replacing it when the trimmed words change.
 */
#include "goals/NewGoalNonce.h"

#include <QRandomGenerator>
#include <QRegularExpression>

QString NewGoalNonce::fresh()
{
    // The array also holds a terminating null at index 36; bounded(36) gives 0 to 35 and cannot
    // pick it.
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString out = QStringLiteral("n-");
    for (int i = 0; i < 12; ++i)
        out.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)])); // bounded() is unbiased
    return out;
}

QString NewGoalNonce::valueFor(const QString &text, const std::function<QString()> &make)
{
    const QString trimmed = text.trimmed();
    // Without the empty test, blank words would match the initial state and return an empty id.
    if (!value.isEmpty() && trimmed == words)
        return value;
    words = trimmed;
    value = make ? make() : fresh();
    return value;
}

bool NewGoalNonce::isValid(const QString &text)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9-]{4,32}")));
    return re.match(text).hasMatch();
}
