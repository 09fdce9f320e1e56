/*
 * Decides whether a tapped chip is sent as it stands or opens a prompt for typing, and words the
 * label for answering a helper's questions.
 */
#include "home/HomeChipAction.h"

#include "base/Blanks.h"

namespace HomeCopy {

ChipAction chipAction(const QString &chip, const QString &helper, bool facesOn)
{
    const QString text = Blanks::trim(chip);
    // Checks the trimmed text, so a space after the dots doesn't turn an open chip into a sent
    // one.
    if (!text.endsWith(QStringLiteral("...")) && !text.endsWith(QChar(0x2026)))
        return ChipAction::send(text);
    const QString lower = text.toLower();
    // Matches parts of words, so "By Monday..." asks for the date too. Being tested first, it wins
    // over the help words below.
    if (lower.contains(u"date") || lower.contains(u"day"))
        return ChipAction::fill(facesOn ? QStringLiteral("Tell ") + helper + QStringLiteral(" the date")
                                        : QStringLiteral("Type the date"));
    if (lower.contains(u"help") || lower.contains(u"someone"))
        return ChipAction::fill(facesOn ? QStringLiteral("Tell ") + helper + QStringLiteral(" who is helping")
                                        : QStringLiteral("Type who is helping"));
    return ChipAction::fill(facesOn ? QStringLiteral("Tell ") + helper + QStringLiteral(" more")
                                    : QStringLiteral("Type your answer"));
}

QString answerLabel(const QString &helper, bool facesOn)
{
    return facesOn ? QStringLiteral("Answer ") + helper + QStringLiteral("'s questions")
                   : QStringLiteral("Answer the helper's questions");
}

} // namespace HomeCopy
