#pragma once
#include "Faces/HelperShapeLook.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// What every helper face item shares: the helper (shape raw value, hex
// colour, initial, name), the goal title, the faces switch and the side.
// Faces are decorative: hidden from accessibility; the screen carries the words.
class FaceItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString shape READ shape WRITE setShape NOTIFY faceChanged)
    Q_PROPERTY(QString colour READ colour WRITE setColour NOTIFY faceChanged)
    Q_PROPERTY(QString initial READ initial WRITE setInitial NOTIFY faceChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY faceChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY faceChanged)
    Q_PROPERTY(bool facesOn READ facesOn WRITE setFacesOn NOTIFY faceChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY faceChanged)
    // The app's text scale, for the letters drawn inside a face; views bind Calm's.
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY faceChanged)

public:
    explicit FaceItem(QQuickItem *parent = nullptr);

    QString shape() const { return HelperShapes::rawValue(m_shape); }
    HelperShape helperShape() const { return m_shape; }
    void setShape(const QString &raw);
    void setHelperShape(HelperShape shape);
    QString colour() const { return m_colour; }
    void setColour(const QString &hex);
    QString initial() const { return m_initial; }
    void setInitial(const QString &initial);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool facesOn() const { return m_facesOn; }
    void setFacesOn(bool on);
    qreal size() const { return m_size; }
    void setSize(qreal size);
    qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);

    // The drawing into any painter, in item coordinates; paint() calls it.
    void paint(QPainter *painter) override;
    // The drawing of the face's `side`-point square at the painter's origin.
    virtual void draw(QPainter &painter, double side) = 0;

Q_SIGNALS:
    void faceChanged();

protected:
    // The item's width and height for a side, as factors of it.
    virtual QSizeF extent() const { return {1, 1}; }
    // A property changed: redraw.
    void changed();
    // A colour property that redraws on change.
    void setColourField(QColor &field, const QColor &value);

private:
    HelperShape m_shape = HelperShape::pebble;
    QString m_colour;
    QString m_initial;
    QString m_name;
    QString m_title;
    bool m_facesOn = true;
    qreal m_size = 44;
    qreal m_textScale = 1;
};
