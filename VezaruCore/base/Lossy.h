#pragma once
#include "base/JSONValue.h"
#include "base/JSONView.h"

// A list read element by element: elements that do not decode as T are
// stepped over, the rest keep their order. Only a value that is not an array
// fails.
template <typename T> struct Lossy
{
    QList<T> values;

    static Decoded<Lossy> decode(const JSONValue &json)
    {
        const JSONValue::Array *elements = json.arrayPtr();
        if (!elements)
            return DecodeFailure{QStringLiteral("expected an array, found %1").arg(describeKind(json))};
        Lossy out;
        out.values.reserve(elements->size());
        for (const JSONValue &element : *elements) {
            if (auto value = JsonDecoder<T>::decode(element))
                out.values.append(std::move(*value));
        }
        return out;
    }

    static Decoded<Lossy> decode(const JSONView &json)
    {
        if (!json.isArray())
            return DecodeFailure{QStringLiteral("expected an array, found %1").arg(describeKind(json.kind()))};
        Lossy out;
        out.values.reserve(json.size());
        json.forEachElement([&](const JSONView &element) {
            if (auto value = decodeAs<T>(element))
                out.values.append(std::move(*value));
        });
        return out;
    }
};
