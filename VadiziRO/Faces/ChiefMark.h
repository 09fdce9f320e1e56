#pragma once
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The person's Zurur iv Adoze: a round face with a green band across its
// bottom, shown next to the assistant's name. Decorative.
class ChiefMark : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY markChanged)
    // Light-appearance defaults; views bind the theme's chief mark colours.
    Q_PROPERTY(QColor fillColour MEMBER m_fill WRITE setFillColour NOTIFY markChanged)
    Q_PROPERTY(QColor inkColour MEMBER m_ink WRITE setInkColour NOTIFY markChanged)

public:
    explicit ChiefMark(QQuickItem *parent = nullptr);

    qreal size() const { return m_size; }
    void setSize(qreal size);
    void setFillColour(const QColor &colour);
    void setInkColour(const QColor &colour);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void markChanged();

private:
    qreal m_size = 20;
    QColor m_fill{0x17, 0x23, 0x21};
    QColor m_ink{Qt::white};
};
