/*
 * Gives each kind of first-run stage its fixed word, and an empty string for a value outside the
 * enum.
 */
#include "session/FirstRunStage.h"

QString FirstRunStage::word(Kind kind)
{
    // Without a default case, compilers can warn about a kind left out.
    switch (kind) {
    case Kind::Welcome:
        return QStringLiteral("welcome");
    case Kind::SettingUp:
        return QStringLiteral("settingUp");
    case Kind::Failed:
        return QStringLiteral("failed");
    case Kind::Intro:
        return QStringLiteral("intro");
    case Kind::NotInvited:
        return QStringLiteral("notInvited");
    case Kind::Waitlist:
        return QStringLiteral("waitlist");
    }
    return {};
}
