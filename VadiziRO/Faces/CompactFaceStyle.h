#pragma once
#include "goals/GoalStatus.h"

#include <QString>

// What a compact face draws and in which colours, from the goal's status,
// the faces setting, the device and the size.
struct CompactFaceStyle
{
    QString bodyColour;
    double fillOpacity = 1;
    double outlineWidth = 0;
    double ringOpacity = 1;
    bool showsFeatures = true;
    QString featureInk;
    double mouthDepth = 0;
    bool showsInitials = false;
    bool showsBadge = false;
    bool showsDot = false;
    QString dotColour;
    QString dotRim;

    static CompactFaceStyle make(GoalStatus::Case status, bool facesOn, bool wristDown, bool watch,
                                 const QString &colour, double size);
    bool operator==(const CompactFaceStyle &) const = default;
};
