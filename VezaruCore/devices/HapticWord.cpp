/*
 * Maps each tactile word to its raw text, its kind and the feel to play, and maps decision
 * outcomes to words. The tables are separate switches over one enum, so a new word has to be
 * entered in each, and in allCases() for fromRaw() to find it.
 */
#include "devices/HapticWord.h"
#include "decisions/DecisionPhase.h"

QString HapticWord::rawValue() const
{
    switch (m_value) {
    case press:
        return QStringLiteral("press");
    case start:
        return QStringLiteral("start");
    case saved:
        return QStringLiteral("saved");
    case undone:
        return QStringLiteral("undone");
    case failed:
        return QStringLiteral("failed");
    case handled:
        return QStringLiteral("handled");
    case select:
        return QStringLiteral("select");
    case stamp:
        return QStringLiteral("stamp");
    case pulse:
        return QStringLiteral("pulse");
    // Breaks to the shared return below, so the function also ends properly for a value outside
    // the enum.
    case setDown:
        break;
    }
    return QStringLiteral("setDown");
}

HapticKind HapticWord::kind() const
{
    switch (m_value) {
    case stamp:
    case pulse:
    case setDown:
        return HapticKind::celebration;
    // A word not listed above counts as a confirmation, so it plays even when celebrations are
    // off.
    default:
        return HapticKind::confirmation;
    }
}

HapticFeedback HapticWord::feedback() const
{
    switch (m_value) {
    case press:
        return {HapticFeedback::impact, HapticFeedback::soft, 0.55};
    case start:
        // Feel and intensity keep their defaults, none and 1.0, as they matter for impacts only.
        return {HapticFeedback::start};
    case saved:
        return {HapticFeedback::success};
    case undone:
        return {HapticFeedback::stop};
    case failed:
        return {HapticFeedback::error};
    case handled:
        return {HapticFeedback::impact, HapticFeedback::light, 1.0};
    case select:
        return {HapticFeedback::selection};
    case stamp:
        return {HapticFeedback::impact, HapticFeedback::medium, 0.7};
    case pulse:
        return {HapticFeedback::impact, HapticFeedback::soft, 0.4};
    case setDown:
        break;
    }
    return {HapticFeedback::impact, HapticFeedback::heavy, 0.35};
}

QList<HapticWord> HapticWord::allCases()
{
    return {press, start, saved, undone, failed, handled, select, stamp, pulse, setDown};
}

std::optional<HapticWord> HapticWord::fromRaw(const QString &text)
{
    // Compares against rawValue() itself, so the spelling lives in one place and both directions
    // agree.
    for (HapticWord word : allCases()) {
        if (word.rawValue() == text)
            return word;
    }
    return std::nullopt;
}

HapticWord HapticWord::forDecision(DecisionFeedback feedback)
{
    switch (feedback) {
    case DecisionFeedback::Started:
        return start;
    case DecisionFeedback::Undone:
        return undone;
    case DecisionFeedback::AlreadyHandled:
        return handled;
    case DecisionFeedback::Confirmed:
        return saved;
    case DecisionFeedback::Failed:
        // Shares the return below, so an outcome outside the enum is also played as failed.
        break;
    }
    return failed;
}
