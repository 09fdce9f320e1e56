#pragma once
#include "Theme/ColorMath.h"

#include <QString>

// The theme's colours for one appearance. The two palettes are made once, on
// first use, and never change.
struct Palette
{
    QString name; // "light" or "dark"
    RGBA ground, glowJade, glowBlue, card, cardEdge, list, listEdge, ink, slate, jadeText, alert, jade, secondaryFill,
        divider, shadow, mist, ringTrack, pausedGrey;

    static const Palette &light();
    static const Palette &dark();

    // The translucent card laid twice over the ground: an opaque colour that
    // looks like a card on a card.
    RGBA opaqueCard() const;
};
