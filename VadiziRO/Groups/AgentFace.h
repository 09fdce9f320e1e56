#pragma once
#include "Faces/FaceItem.h"

#include <QColor>

// A group helper's face: its outline in its colour (or the shape's own
// colour when it has none) with eyes and a slight smile in a fixed dark ink;
// paused, the outline is grey, the ink greyer and the mouth flat.
class AgentFace : public FaceItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY faceChanged)
    Q_PROPERTY(QColor pausedGreyColour MEMBER m_grey WRITE setPausedGreyColour NOTIFY faceChanged)

public:
    explicit AgentFace(QQuickItem *parent = nullptr);

    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    void setPausedGreyColour(const QColor &colour) { setColourField(m_grey, colour); }
    // The fill: grey when paused, else the colour text, else the shape's own.
    QColor fill() const;
    // The ink of eyes and mouth, the same in light and dark.
    QColor ink() const;

    void draw(QPainter &painter, double side) override;

private:
    bool m_paused = false;
    QColor m_grey = QColor(0xC9, 0xD1, 0xCF);
};
