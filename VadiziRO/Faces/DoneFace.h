#pragma once
#include "Faces/FaceItem.h"

#include <QColor>

// A reached goal's helper: its shape in its colour with a wide smile,
// standing on a plinth. The item is 1.1 sides wide and 1.16 sides tall.
class DoneFace : public FaceItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor cardColour MEMBER m_card WRITE setCardColour NOTIFY faceChanged)
    Q_PROPERTY(QColor ringTrackColour MEMBER m_ringTrack WRITE setRingTrackColour NOTIFY faceChanged)

public:
    explicit DoneFace(QQuickItem *parent = nullptr);
    void setCardColour(const QColor &c) { setColourField(m_card, c); }
    void setRingTrackColour(const QColor &c) { setColourField(m_ringTrack, c); }
    void draw(QPainter &painter, double side) override;

protected:
    QSizeF extent() const override { return {1.1, 1.16}; }

private:
    QColor m_card = QColor::fromRgbF(1, 1, 1, 0.74f);
    QColor m_ringTrack{0xD5, 0xDE, 0xDB};
};
