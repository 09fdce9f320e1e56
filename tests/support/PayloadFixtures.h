#pragma once
#include "Envelope.h"

#include <QFile>
#include <QTest>

// Recorded dash replies under tests/data/dash, and inline JSON, decoded the
// way the client decodes them.

inline QByteArray dashFixture(const QString &name)
{
    QFile file(QStringLiteral(VEZARU_TEST_DATA "/dash/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

// The "data" of a recorded envelope; a fixture that does not decode stops the test run.
template <typename T>
T decodeFixture(const QString &name)
{
    auto envelope = Envelope<T>::fromJson(dashFixture(name));
    if (!envelope || !envelope->data)
        qFatal("fixture %s does not decode: %s", qPrintable(name), qPrintable(envelope.error()));
    return *std::move(envelope->data);
}

template <typename T>
Decoded<T> decodeJson(const QByteArray &json)
{
    const auto value = JSONValue::fromJson(json);
    if (!value)
        qFatal("test JSON does not parse: %s", json.constData());
    return JsonDecoder<T>::decode(*value);
}
