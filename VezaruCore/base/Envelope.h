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

    template <typename J> static Decoded<Envelope> decode(const J &json)
    {
        const auto in = Lenient<CodingKeys, J>::open(json);
        if (!in)
            return in.failure();
        const auto ok = in->boolean(CodingKeys::ok);
        if (!ok)
            return DecodeFailure{QStringLiteral("no boolean \"ok\"")};
        Envelope out;
        out.ok = *ok;
        if (const auto data = in->present(CodingKeys::data)) {
            auto decoded = decodeAs<T>(*data);
            if (!decoded)
                return DecodeFailure{QStringLiteral("data: ") + decoded.error()};
            out.data = std::move(*decoded);
        }
        return out;
    }

    // A number beyond the range of a double costs only the field or record
    // that holds it. The fast reader takes nearly every reply; what it turns
    // down goes to the full reader, which gives the verdict.
    static Decoded<Envelope> fromJson(const QByteArray &bytes)
    {
        {
            const JSONDocument document(bytes);
            if (const auto &root = document.root())
                return decode(*root);
        }
        const auto json = JSONValue::fromPayload(bytes);
        if (!json)
            return json.failure();
        return decode(*json);
    }
};
