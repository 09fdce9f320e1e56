#pragma once
#include "Faces/FaceItem.h"

#include <QColor>

// A paused goal's helper: its shape in grey with a straight mouth and, from
// 32 points on, a pause badge at its lower right.
class PausedFace : public FaceItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor cardColour MEMBER m_card WRITE setCardColour NOTIFY faceChanged)
    Q_PROPERTY(QColor slateColour MEMBER m_slate WRITE setSlateColour NOTIFY faceChanged)
    Q_PROPERTY(QColor pausedGreyColour MEMBER m_grey WRITE setPausedGreyColour NOTIFY faceChanged)

public:
    explicit PausedFace(QQuickItem *parent = nullptr);
    void setCardColour(const QColor &c) { setColourField(m_card, c); }
    void setSlateColour(const QColor &c) { setColourField(m_slate, c); }
    void setPausedGreyColour(const QColor &c) { setColourField(m_grey, c); }
    void draw(QPainter &painter, double side) override;

    // A card disc with two pause bars, `b` points across, at the painter's origin.
    static void pauseBadge(QPainter &painter, double b, const QColor &card, const QColor &bars);

private:
    QColor m_card = QColor::fromRgbF(1, 1, 1, 0.74f);
    QColor m_slate{0x4F, 0x62, 0x5F};
    QColor m_grey{0xB8, 0xBF, 0xBE};
};
