/*
 * Replaces the date placeholders in a JSON value with values worked out from a Frame. resolve
 * walks arrays and objects and passes strings to expand, which matches them against one pattern
 * and picks the result by the capture group that took part. anchorFor stands apart: it gives a
 * moment fit for Frame::anchor. Nothing but the compiled pattern is kept between calls.
 */
#include "SeedDates.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace SeedDates {

QDateTime anchorFor(const QDateTime &loaded, const QDateTime &now, const QTimeZone &zone)
{
    const QDateTime localNow = now.toTimeZone(zone);
    const QDateTime midnight = localNow.date().startOfDay(zone);
    if (loaded.isValid() && loaded >= midnight && loaded <= now)
        return loaded.toTimeZone(zone);
    return midnight;
}

namespace {

// expand reads the groups by number: 1 to 3 for the day forms, 4 for "ms ", 5 to 7 for the "at"
// days, hour and minute, 8 and 9 for the "now" amount and unit. A new group in front shifts them
// all.
const QRegularExpression &placeholder()
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral(
        R"(\$\{(?:(tz)|(today)|day([+-]\d{1,4})|(ms )?(?:at([+-]\d{1,4}) (\d\d):(\d\d)|now([+-]\d{1,6})([mhd])))\})")));
    return re;
}

QJsonValue expand(const QString &text, const Frame &frame)
{
    if (!text.startsWith(QLatin1String("${")))
        return text;
    const QRegularExpressionMatch m = placeholder().match(text);
    if (!m.hasMatch())
        return text;
    if (m.hasCaptured(1))
        return QString::fromUtf8(frame.zone.id());
    if (m.hasCaptured(2))
        return frame.today.toString(Qt::ISODate);
    if (m.hasCaptured(3))
        return frame.today.addDays(m.captured(3).toInt()).toString(Qt::ISODate);

    QDateTime instant;
    bool local = false;
    if (m.hasCaptured(5)) {
        // The pattern takes two digits of any value, so "${at+0 25:00}" gets this far; its time is
        // invalid and the text stays as it was.
        const QTime time(m.captured(6).toInt(), m.captured(7).toInt());
        if (!time.isValid())
            return text;
        instant = QDateTime(frame.today.addDays(m.captured(5).toInt()), time, frame.zone);
        local = true;
    } else {
        const qint64 amount = m.captured(8).toLongLong();
        const QChar unit = m.captured(9).at(0);
        const qint64 perUnit = unit == QLatin1Char('m') ? 60 : unit == QLatin1Char('h') ? 3600 : 86400;
        // "${now-2h}" adds -2 * 3600 = -7200 seconds to the anchor.
        instant = frame.anchor.addSecs(amount * perUnit);
        // Minutes ago, under an hour, is a moment ago today: served just after
        // midnight, or on a later day anchored at midnight, it stays on the
        // day, as a draft that says "today" must.
        const QDateTime midnight = frame.today.startOfDay(frame.zone);
        if (unit == QLatin1Char('m') && amount < 0 && amount > -60 && instant < midnight)
            instant = midnight;
    }
    if (m.hasCaptured(4))
        return double(instant.toMSecsSinceEpoch());
    // Local times carry the zone's offset, as calendars send them; the rest is UTC.
    return local ? instant.toString(Qt::ISODate) : instant.toUTC().toString(Qt::ISODate);
}

} // namespace

QJsonValue resolve(const QJsonValue &value, const Frame &frame)
{
    switch (value.type()) {
    case QJsonValue::String:
        return expand(value.toString(), frame);
    case QJsonValue::Array: {
        QJsonArray out;
        for (const QJsonValue &element : value.toArray())
            out.append(resolve(element, frame));
        return out;
    }
    case QJsonValue::Object: {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        // Keys are copied as they are; placeholders work in values only.
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), resolve(it.value(), frame));
        return out;
    }
    default:
        return value;
    }
}

} // namespace SeedDates
