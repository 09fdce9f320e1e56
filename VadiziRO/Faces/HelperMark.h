#pragma once
#include "Faces/FaceItem.h"

struct HomeGoal;

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>

// An open goal's helper: its shape in its colour with eyes and a mouth,
// inside a progress ring, with a needs-you dot and an initial or pause badge.
class HelperMark : public FaceItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY markChanged)
    Q_PROPERTY(bool needsYou READ needsYou WRITE setNeedsYou NOTIFY markChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY markChanged)
    Q_PROPERTY(bool done READ done WRITE setDone NOTIFY markChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY markChanged)
    Q_PROPERTY(bool wristDimmed READ wristDimmed WRITE setWristDimmed NOTIFY markChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY markChanged)
    // An invalid colour (the default) gives the fixed jade dot with a white rim.
    Q_PROPERTY(QColor dotColour READ dotColour WRITE setDotColour NOTIFY faceChanged)
    Q_PROPERTY(QColor ringTrackColour MEMBER m_ringTrack WRITE setRingTrackColour NOTIFY faceChanged)
    Q_PROPERTY(QColor pausedGreyColour MEMBER m_pausedGrey WRITE setPausedGreyColour NOTIFY faceChanged)
    Q_PROPERTY(QColor cardColour MEMBER m_card WRITE setCardColour NOTIFY faceChanged)
    Q_PROPERTY(QColor cardEdgeColour MEMBER m_cardEdge WRITE setCardEdgeColour NOTIFY faceChanged)
    Q_PROPERTY(QColor inkColour MEMBER m_ink WRITE setInkColour NOTIFY faceChanged)
    // The arc as drawn at this moment (it moves towards progress).
    Q_PROPERTY(double shownProgress READ shownProgress NOTIFY markChanged)

public:
    explicit HelperMark(QQuickItem *parent = nullptr);

    enum class Mood { normal, done, paused };
    // How far below the mouth line the mouth's control point sits, by mood.
    static double mouthDepth(Mood mood);
    // The badge's side for a mark of `size`.
    static double badgeSide(double size) { return std::max(size * 0.3, 14.0); }
    // The face's side inside a mark of `size` (the ring takes 7 a side from 32 on).
    static double faceSide(double size) { return size >= 32 ? size - 14 : size; }

    // Everything an open home goal decides: helper, title, progress, the
    // needs-you dot, paused and done from its status, and a grey arc when its
    // progress is marked missed (whatever its status).
    void setGoal(const HomeGoal &goal);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    bool needsYou() const { return m_needsYou; }
    void setNeedsYou(bool on) { setFlag(m_needsYou, on); }
    bool paused() const { return m_paused; }
    void setPaused(bool on) { setFlag(m_paused, on); }
    bool done() const { return m_done; }
    void setDone(bool on) { setFlag(m_done, on); }
    bool muted() const { return m_muted; }
    void setMuted(bool on) { setFlag(m_muted, on); }
    bool wristDimmed() const { return m_wristDimmed; }
    void setWristDimmed(bool on) { setFlag(m_wristDimmed, on); }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on) { setFlag(m_reduceMotion, on); }
    QColor dotColour() const { return m_dotColour; }
    void setDotColour(const QColor &colour) { setColourField(m_dotColour, colour); }
    void setRingTrackColour(const QColor &c) { setColourField(m_ringTrack, c); }
    void setPausedGreyColour(const QColor &c) { setColourField(m_pausedGrey, c); }
    void setCardColour(const QColor &c) { setColourField(m_card, c); }
    void setCardEdgeColour(const QColor &c) { setColourField(m_cardEdge, c); }
    void setInkColour(const QColor &c) { setColourField(m_ink, c); }
    double shownProgress() const { return m_shown; }

    void draw(QPainter &painter, double side) override;

Q_SIGNALS:
    void markChanged();

protected:
    void componentComplete() override;

private:
    void setFlag(bool &field, bool value);
    QColor faceColour() const;

    double m_progress = 0;
    double m_shown = 0;
    bool m_needsYou = false;
    bool m_paused = false;
    bool m_done = false;
    bool m_muted = false;
    bool m_wristDimmed = false;
    bool m_reduceMotion = false;
    QColor m_dotColour;
    // Light-appearance defaults; views bind the theme's colours.
    QColor m_ringTrack{0xD5, 0xDE, 0xDB};
    QColor m_pausedGrey{0xB8, 0xBF, 0xBE};
    QColor m_card = QColor::fromRgbF(1, 1, 1, 0.74f);
    QColor m_cardEdge = QColor::fromRgbF(1, 1, 1, 0.95f);
    QColor m_ink{0x17, 0x23, 0x21};
    QVariantAnimation m_arc;
};
