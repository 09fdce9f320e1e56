#pragma once
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <optional>

// Strict UTF-8 decoding: none for bytes that are not valid UTF-8.
inline std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
