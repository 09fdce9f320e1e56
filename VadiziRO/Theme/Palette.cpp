#include "Theme/Palette.h"

namespace {
RGBA hex(const char *text, double alpha = 1.0)
{
    return ColorMath::rgba(QString::fromLatin1(text), alpha);
}
} // namespace

const Palette &Palette::light()
{
    static const Palette palette{
        QStringLiteral("light"),
        hex("#EEF3F1"), // ground
        hex("#C3E3D8"), // glowJade
        hex("#D8DFEB"), // glowBlue
        hex("#FFFFFF", 0.74), // card
        hex("#FFFFFF", 0.95), // cardEdge
        hex("#FFFFFF", 0.55), // list
        hex("#FFFFFF", 0.85), // listEdge
        hex("#172321"), // ink
        hex("#4F625F"), // slate
        hex("#1B6356"), // jadeText
        hex("#9B3A2C"), // alert
        hex("#1F7A69"), // jade
        hex("#172321", 0.07), // secondaryFill
        hex("#172321", 0.08), // divider
        hex("#172321", 0.38), // shadow
        hex("#E9EFED"), // mist
        hex("#D5DEDB"), // ringTrack
        hex("#B8BFBE"), // pausedGrey
    };
    return palette;
}

const Palette &Palette::dark()
{
    static const Palette palette{
        QStringLiteral("dark"),
        hex("#0B1513"), // ground
        hex("#123A32"), // glowJade
        hex("#172131"), // glowBlue
        hex("#FFFFFF", 0.075), // card
        hex("#FFFFFF", 0.12), // cardEdge
        hex("#FFFFFF", 0.05), // list
        hex("#FFFFFF", 0.09), // listEdge
        hex("#E6EFEC"), // ink
        hex("#A3B7B2"), // slate
        hex("#7FD1BE"), // jadeText
        hex("#F0A596"), // alert
        hex("#1F7A69"), // jade
        hex("#FFFFFF", 0.09), // secondaryFill
        hex("#FFFFFF", 0.08), // divider
        hex("#000000", 0.55), // shadow
        hex("#FFFFFF", 0.06), // mist
        hex("#FFFFFF", 0.14), // ringTrack
        hex("#B8BFBE"), // pausedGrey
    };
    return palette;
}

RGBA Palette::opaqueCard() const
{
    return card.composited(card.composited(ground));
}
