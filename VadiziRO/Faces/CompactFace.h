#pragma once
#include "Faces/CompactFaceStyle.h"
#include "Faces/FaceItem.h"

#include <QColor>

// The small glanceable face of a goal's helper: its outline in its colour,
// features or initials, an optional progress ring, a letter badge and a
// status dot when the goal needs the person.
class CompactFace : public FaceItem
{
    Q_OBJECT
    QML_ELEMENT
    // Not a number (the default) draws no ring.
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY compactChanged)
    // "needs", "waiting", "quiet", "onTrack", "paused", "done" or "missed".
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY compactChanged)
    Q_PROPERTY(bool watch READ watch WRITE setWatch NOTIFY compactChanged)
    Q_PROPERTY(bool wristDown READ wristDown WRITE setWristDown NOTIFY compactChanged)
    Q_PROPERTY(QColor ringTrackColour MEMBER m_ringTrack WRITE setRingTrackColour NOTIFY compactChanged)
    Q_PROPERTY(QColor jadeColour MEMBER m_jade WRITE setJadeColour NOTIFY compactChanged)
    Q_PROPERTY(QColor cardColour MEMBER m_card WRITE setCardColour NOTIFY compactChanged)

public:
    explicit CompactFace(QQuickItem *parent = nullptr);

    // The ring's width for a face of `size` with a ring.
    static double ringWidth(double size);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    QString status() const;
    void setStatus(const QString &word);
    GoalStatus::Case statusCase() const { return m_status; }
    bool watch() const { return m_watch; }
    void setWatch(bool on);
    bool wristDown() const { return m_wristDown; }
    void setWristDown(bool on);
    void setRingTrackColour(const QColor &c) { setColourField(m_ringTrack, c); }
    void setJadeColour(const QColor &c) { setColourField(m_jade, c); }
    void setCardColour(const QColor &c) { setColourField(m_card, c); }

    CompactFaceStyle style() const;
    void draw(QPainter &painter, double side) override;

Q_SIGNALS:
    void compactChanged();

private:
    void drawBody(QPainter &painter, const CompactFaceStyle &style, double side);

    double m_progress = qQNaN();
    GoalStatus::Case m_status = GoalStatus::Case::onTrack;
    bool m_watch = false;
    bool m_wristDown = false;
    QColor m_ringTrack{0xD5, 0xDE, 0xDB};
    QColor m_jade{0x1F, 0x7A, 0x69};
    QColor m_card = QColor::fromRgbF(1, 1, 1, 0.74f);
};
