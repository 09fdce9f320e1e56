#pragma once
#include "base/Envelope.h"

#include <QFile>
#include <QTest>

// Recorded replies under tests/data (dash/ unless told), and inline JSON,
// decoded the way the client decodes them.

inline QByteArray dashFixture(const QString &name, const QString &folder = QStringLiteral("dash"))
{
    QFile file(QStringLiteral(VEZARU_TEST_DATA "/") + folder + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Inline test JSON; text that does not parse stops the test run.
inline JSONValue jsonOf(const QByteArray &text)
{
    auto value = JSONValue::fromJson(text);
    if (!value)
        qFatal("test JSON does not parse: %s", text.constData());
    return *std::move(value);
}

// The "data" of a recorded envelope; a fixture that does not decode stops the test run.
template <typename T> T decodeFixture(const QString &name, const QString &folder = QStringLiteral("dash"))
{
    auto envelope = Envelope<T>::fromJson(dashFixture(name, folder));
    if (!envelope || !envelope->data)
        qFatal("fixture %s does not decode: %s", qPrintable(name), qPrintable(envelope.error()));
    return *std::move(envelope->data);
}

template <typename T> Decoded<T> decodeJson(const QByteArray &json)
{
    const auto value = JSONValue::fromJson(json);
    if (!value)
        qFatal("test JSON does not parse: %s", json.constData());
    return JsonDecoder<T>::decode(*value);
}
