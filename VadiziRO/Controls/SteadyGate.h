#pragma once
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ListSteadiness;

// The judgement behind SteadyControl and ArmingControl: whether a click on the
// wrapped control is caught right now, and whether the "One moment" card for
// this control's tap key is showing. A steady gate asks the window's tap
// guard (with the control's frame in the window) each time the window starts
// or stops settling a list or holding the toast's old place; an arming gate
// catches every click until its owner arms it.
class SteadyGate : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The guarded verb's raw name ("approve", "cancel", ... "undo").
    Q_PROPERTY(QString verb READ verb WRITE setVerb NOTIFY verbChanged)
    // The verb's name, "/", then the item's id: "approve/" + a draft's id.
    Q_PROPERTY(QString tapKey READ tapKey WRITE setTapKey NOTIFY tapKeyChanged)
    // An arming gate follows `armed` instead of the tap guard.
    Q_PROPERTY(bool arming READ arming WRITE setArming NOTIFY armingChanged)
    Q_PROPERTY(bool armed READ armed WRITE setArmed NOTIFY armedChanged)
    Q_PROPERTY(bool catching READ catching NOTIFY catchingChanged)
    Q_PROPERTY(bool nudged READ nudged NOTIFY nudgedChanged)
    // The card stands in the control's place: the control turns transparent.
    Q_PROPERTY(bool hidesContent READ hidesContent NOTIFY nudgedChanged)
    Q_PROPERTY(QString momentText READ momentText CONSTANT)

public:
    explicit SteadyGate(QQuickItem *parent = nullptr);

    QString verb() const { return m_verb; }
    void setVerb(const QString &verb);
    QString tapKey() const { return m_tapKey; }
    void setTapKey(const QString &key);
    bool arming() const { return m_arming; }
    void setArming(bool arming);
    bool armed() const { return m_armed; }
    void setArmed(bool armed);
    bool catching() const { return m_catching; }
    bool nudged() const { return m_nudged; }
    bool hidesContent() const;
    static QString momentText();

    // The catcher's click: the control's action does not run; the window logs
    // the verb, announces "One moment" and shows this control's card.
    Q_INVOKABLE void catchTap();
    // Asks again (the window's signals do this by themselves).
    Q_INVOKABLE void reconsider();

Q_SIGNALS:
    void verbChanged();
    void tapKeyChanged();
    void armingChanged();
    void armedChanged();
    void catchingChanged();
    void nudgedChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void watchWindow();
    void updateNudged();

    QPointer<ListSteadiness> m_steadiness;
    QString m_verb;
    QString m_tapKey;
    bool m_arming = false;
    bool m_armed = false;
    bool m_catching = false;
    bool m_nudged = false;
};
