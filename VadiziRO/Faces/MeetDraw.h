#pragma once
#include "Faces/FaceItem.h"
#include "Faces/MeetTimeline.h"
#include "base/CancelToken.h"
#include "base/Clock.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>

#include <array>
#include <optional>

// Introduces a newly proposed helper by drawing its face in stages on the
// given clock: the outline is traced, the body fills, the eyes pop in, the
// mouth is drawn and the initial badge springs in. A click shows the finished
// face at once; with reduce motion the face fades to its end in 0.2 s.
// The item is 1.2 sides across with the face centred, so the badge that
// springs in past the face's lower right corner is not cut.
class MeetDraw : public FaceItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double total READ total WRITE setTotal NOTIFY meetChanged)
    Q_PROPERTY(bool celebrationsOn READ celebrationsOn WRITE setCelebrationsOn NOTIFY meetChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY meetChanged)
    // The Clock to stage on (the window's); the system clock when none.
    Q_PROPERTY(QObject *clock READ clock WRITE setClock NOTIFY meetChanged)
    Q_PROPERTY(bool skipped READ skipped NOTIFY progressChanged)
    Q_PROPERTY(QColor inkColour MEMBER m_ink WRITE setInkColour NOTIFY meetChanged)
    Q_PROPERTY(QColor cardColour MEMBER m_card WRITE setCardColour NOTIFY meetChanged)
    Q_PROPERTY(QColor cardEdgeColour MEMBER m_cardEdge WRITE setCardEdgeColour NOTIFY meetChanged)

public:
    // What moves while the face is drawn, each from 0 to 1 (outlineOpacity 1 to 0).
    enum class Channel { outline, outlineOpacity, fill, leftEye, rightEye, mouth, badge, count };

    explicit MeetDraw(QQuickItem *parent = nullptr);
    ~MeetDraw() override;

    double total() const { return m_total; }
    void setTotal(double seconds);
    bool celebrationsOn() const { return m_celebrationsOn; }
    void setCelebrationsOn(bool on);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    QObject *clock() const { return m_clock.data(); }
    void setClock(QObject *clock);
    bool skipped() const { return m_skipped; }
    void setInkColour(const QColor &c) { setColourField(m_ink, c); }
    void setCardColour(const QColor &c) { setColourField(m_card, c); }
    void setCardEdgeColour(const QColor &c) { setColourField(m_cardEdge, c); }

    // The state the steps so far lead to.
    MeetProgress progress() const { return m_progress; }
    // A channel as drawn at this instant of the clock.
    double shown(Channel channel) const;
    // Starts the staging once; the item starts it itself when first shown.
    Q_INVOKABLE void start();
    // Shows the finished face at once and ends the staging.
    Q_INVOKABLE void skip();

    void draw(QPainter &painter, double side) override;

Q_SIGNALS:
    void meetChanged();
    void progressChanged();
    // At the chief-pulse step of a long enough staging, with celebrations on.
    void chiefPulse();

protected:
    QSizeF extent() const override { return {1.2, 1.2}; }
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Curve { linear, easeInOut, easeOut, spring };
    struct Motion
    {
        double from = 0;
        double to = 0;
        qint64 startMs = 0;
        qint64 durationMs = 0; // 0: at `to` at once
        Curve curve = Curve::linear;
        double response = 0;
        double damping = 1;
    };

    Clock *timeSource() const;
    qint64 nowMs() const;
    static double value(const Motion &motion, qint64 now);
    void moveTo(Channel channel, double to, Curve curve, double seconds, double response = 0, double damping = 1);
    void apply(const MeetStep &step);
    void showFinished(bool animated);
    void animateFrames();
    static QCoro::Task<> run(QPointer<MeetDraw> self, CancelToken cancel);

    double m_total = 1.1;
    bool m_celebrationsOn = true;
    bool m_reduceMotion = false;
    QPointer<Clock> m_clock;
    MeetProgress m_progress;
    bool m_skipped = false;
    bool m_started = false;
    std::array<Motion, size_t(Channel::count)> m_motions{};
    std::optional<CancelToken> m_task;
    QTimer m_frames;
    QColor m_ink{0x17, 0x23, 0x21};
    QColor m_card = QColor::fromRgbF(1, 1, 1, 0.74f);
    QColor m_cardEdge = QColor::fromRgbF(1, 1, 1, 0.95f);
};
