#pragma once
#include "conversation/ThreadAttachment.h"
#include "devices/WidgetSnapshot.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QString>

#include <optional>

// Versions of each kind of file that say which version they are, so a reader
// can tell a whole version from a mix of two or a cut-off one. Sizes vary so
// that writes take different times.
namespace CrashVersions {

inline const QString client = QStringLiteral("seat-1");
inline const QString key = QStringLiteral("approvals");

inline qint64 startFrom(qint64 seed)
{
    return (seed % 1000) * 1000;
}

inline int fillSize(qint64 n)
{
    return 2000 + int((n * 7919) % 300000);
}

inline QString fill(qint64 n)
{
    return QString(fillSize(n), QChar(u'a' + int(n % 26)));
}

inline QByteArray payload(qint64 n)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("n"), n}, {QStringLiteral("fill"), fill(n)}})
        .toJson(QJsonDocument::Compact);
}

inline QString etag(qint64 n)
{
    return QStringLiteral("\"v%1\"").arg(n);
}

// The version a snapshot payload says it is, or none when it is not a whole one.
inline std::optional<qint64> payloadVersion(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(data, &error).object();
    if (error.error != QJsonParseError::NoError || !object.value(QLatin1String("n")).isDouble())
        return std::nullopt;
    const auto n = qint64(object.value(QLatin1String("n")).toDouble());
    if (object.value(QLatin1String("fill")).toString() != fill(n))
        return std::nullopt;
    return n;
}

// The reply file every version is written as: the payload under one file id.
inline ThreadAttachment replyFile()
{
    return ThreadAttachment::make(QStringLiteral("report.pdf"), QStringLiteral("file"),
                                  QStringLiteral("0123456789abcdef0123456789abcdef"), 0);
}

inline WidgetSnapshot widget(qint64 n)
{
    WidgetSnapshot snapshot;
    snapshot.signedIn = true;
    snapshot.approvals = n;
    snapshot.cosName = fill(n).left(40);
    snapshot.asOf = QDateTime::fromSecsSinceEpoch(1'700'000'000 + n, Qt::UTC);
    snapshot.timeZone = QStringLiteral("Europe/Lisbon");
    for (int i = 0; i < int(n % WidgetSnapshot::taskLimit); ++i)
        snapshot.tasks.append(
            {QStringLiteral("step %1 of %2").arg(i).arg(n), QStringLiteral("goal"), QStringLiteral("2026-12-15")});
    return snapshot;
}

inline void fillSettings(QSettings &settings, qint64 n)
{
    settings.setValue(QStringLiteral("walk/n"), n);
    settings.setValue(QStringLiteral("walk/fill"), fill(n));
    settings.setValue(QStringLiteral("walk/textScale"), 1.0 + double(n % 5) / 10);
}

} // namespace CrashVersions
