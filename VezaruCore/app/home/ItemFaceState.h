/*
 * Holds a flat copy of one goal's display values for QML to bind to. show() builds a new Face,
 * compares it with the held one and swaps it in whole, and the one signal changed() then refreshes
 * all properties together. The goal itself is not kept, so a later change to it appears only after
 * another show().
 */
#pragma once
#include <QObject>
#include <QString>

#include <optional>

// A forward declaration is enough for the reference in show(); code that calls it needs the full
// type.
struct HomeGoal;

// The face of one of the assistant's items: its goal's helper, with the
// goal's progress and state. Without a goal (hasGoal false) the view shows
// the assistant's own mark.
class ItemFaceState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasGoal READ hasGoal NOTIFY changed)
    Q_PROPERTY(QString goalId READ goalId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString helperName READ helperName NOTIFY changed)
    Q_PROPERTY(QString helperShape READ helperShape NOTIFY changed)
    Q_PROPERTY(QString helperColour READ helperColour NOTIFY changed)
    Q_PROPERTY(QString helperInitial READ helperInitial NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(bool needsYou READ needsYou NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)

public:
    using QObject::QObject;

    // Follows the goal; no goal empties the face.
    void show(const std::optional<HomeGoal> &goal);

    // Derived from the id, so a goal with an empty id counts as no goal even if its title is set.
    bool hasGoal() const { return !m_face.goalId.isEmpty(); }
    QString goalId() const { return m_face.goalId; }
    QString title() const { return m_face.title; }
    QString helperName() const { return m_face.helperName; }
    QString helperShape() const { return m_face.helperShape; }
    QString helperColour() const { return m_face.helperColour; }
    QString helperInitial() const { return m_face.helperInitial; }
    double fraction() const { return m_face.fraction; }
    bool needsYou() const { return m_face.needsYou; }
    bool paused() const { return m_face.paused; }
    bool done() const { return m_face.done; }
    bool muted() const { return m_face.muted; }

Q_SIGNALS:
    void changed();

private:
    struct Face
    {
        QString goalId;
        QString title;
        QString helperName;
        QString helperShape;
        QString helperColour;
        QString helperInitial;
        double fraction = 0;
        bool needsYou = false;
        bool paused = false;
        bool done = false;
        bool muted = false;
        // Compares all the fields, fraction exactly, so a field added here joins the change check
        // in show() by itself.
        bool operator==(const Face &) const = default;
    };
    Face m_face;
};
