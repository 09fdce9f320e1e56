#pragma once
#include <QSettings>
#include <QString>
#include <QVariant>

// The person's celebrations switch, kept in the defaults: the account page
// sets it and the goal screens read it, each from the defaults it was handed,
// so neither area asks the other.
struct CelebrationsSwitch
{
    static inline const QString key = QStringLiteral("vezaru.celebrationsOn");

    // Absent, or anything but a Boolean or its word, reads as on; so do no defaults.
    static bool on(const QSettings *defaults)
    {
        const QVariant stored = defaults ? defaults->value(key) : QVariant();
        if (stored.typeId() == QMetaType::Bool)
            return stored.toBool();
        // A settings file keeps a Boolean as its word.
        if (stored.typeId() == QMetaType::QString)
            return stored.toString() != QStringLiteral("false");
        return true;
    }
    static void set(QSettings *defaults, bool on)
    {
        if (defaults)
            defaults->setValue(key, on);
    }
};
