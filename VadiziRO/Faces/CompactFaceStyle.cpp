/*
 * Turns a goal's status and the display settings into a plain set of drawing values in one pass,
 * keeping no state, so equal inputs give styles that compare equal.
 */
#include "CompactFaceStyle.h"

#include "Faces/FaceMetrics.h"

CompactFaceStyle CompactFaceStyle::make(GoalStatus::Case status, bool facesOn, bool wristDown, bool watch,
                                        const QString &colour, double size)
{
    const bool paused = status == GoalStatus::Case::paused;
    CompactFaceStyle s;
    s.bodyColour = paused ? QString::fromLatin1(FaceMetrics::pausedBody) : colour;
    // With the wrist down the body is an outline with no fill, so the features take the outline's
    // colour instead of the ink used over a filled body.
    if (wristDown)
        s.featureInk = s.bodyColour;
    else
        s.featureInk = QString::fromLatin1(paused ? FaceMetrics::pausedInk : FaceMetrics::ink);
    s.fillOpacity = wristDown ? 0 : 1;
    s.outlineWidth = wristDown ? 1.5 : 0;
    s.ringOpacity = wristDown ? 0.5 : 1;
    s.mouthDepth = paused ? 0 : FaceMetrics::compactMouthDepth;
    s.showsFeatures = facesOn;
    s.showsInitials = FaceMetrics::showsDetail(size) && !facesOn;
    s.showsBadge = FaceMetrics::showsDetail(size) && facesOn;
    s.showsDot = status == GoalStatus::Case::needs;
    s.dotColour = QString::fromLatin1(watch ? FaceMetrics::watchDot : FaceMetrics::jade);
    s.dotRim = watch ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF");
    return s;
}
