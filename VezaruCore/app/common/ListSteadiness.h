#pragma once
#include "base/Way.h"
#include "decisions/TapGuard.h"

#include <QHash>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <optional>

// What the window's steady lists and guarded controls share with the tap
// guard: lists report their layout and whether they show; a control asks
// whether a tap on it is held right now, and holds one back, which leaves a
// nudge beside it. The root keeps the guard, the settling and the nudge, and
// tells when they change.
class ListSteadiness : public QObject
{
    Q_OBJECT

public:
    struct Ways
    {
        Way<void(const QString &list, const QUuid &view, const QHash<QString, QRectF> &rows, int context)> noteLayout;
        Way<void(const QString &list, const QUuid &view, int context)> noteContext;
        Way<void(const QString &list, const QUuid &view)> listAppeared;
        Way<void(const QString &list, const QUuid &view)> listHidden;
        Way<bool(TapGuard::Verb verb, const std::optional<QRectF> &frame)> isTapHeld;
        Way<void(const QString &key)> holdBackTap;
        // The tap key of the control showing a nudge; empty when none does.
        Way<QString()> nudgedKey;
    };
    explicit ListSteadiness(Ways ways, QObject *parent = nullptr);

    // The nudge's words, also announced when a tap is held back.
    static inline const QString momentText = QStringLiteral("One moment");

    void noteListLayout(const QString &list, const QUuid &view, const QHash<QString, QRectF> &rows, int context);
    void noteListContext(const QString &list, const QUuid &view, int context);
    void listAppeared(const QString &list, const QUuid &view);
    void listHidden(const QString &list, const QUuid &view);
    bool isTapHeld(TapGuard::Verb verb, const std::optional<QRectF> &frame) const;
    void holdBackTap(const QString &key);
    QString nudgedKey() const;

Q_SIGNALS:
    // A list started or stopped settling, or the toast's old place began or
    // stopped holding taps: a held tap may be let through now, or the reverse.
    void holdChanged();
    void nudgeChanged();

private:
    const Ways m_ways;
};
