#pragma once
#include "base/Lenient.h"

#include <optional>

// The {"ok", "data"} wrapper of every dash reply. It adds no leniency of its
// own: "ok" must be a boolean, and "data", when present and not null, must
// decode as T.
template <typename T> struct Envelope
{
    VEZARU_JSON_KEYS_AS(CodingKeys, ok, data)

    bool ok = false;
    std::optional<T> data;

    static Decoded<Envelope> decode(const JSONValue &json)
    {
        const auto in = Lenient<CodingKeys>::open(json);
        if (!in)
            return in.failure();
        const auto ok = in->boolean(CodingKeys::ok);
        if (!ok)
            return DecodeFailure{QStringLiteral("no boolean \"ok\"")};
        Envelope out;
        out.ok = *ok;
        if (const JSONValue *data = in->present(CodingKeys::data)) {
            auto decoded = JsonDecoder<T>::decode(*data);
            if (!decoded)
                return DecodeFailure{QStringLiteral("data: ") + decoded.error()};
            out.data = std::move(*decoded);
        }
        return out;
    }

    // A number beyond the range of a double costs only the field or record
    // that holds it.
    static Decoded<Envelope> fromJson(const QByteArray &bytes)
    {
        const auto json = JSONValue::fromPayload(bytes);
        if (!json)
            return json.failure();
        return decode(*json);
    }
};
