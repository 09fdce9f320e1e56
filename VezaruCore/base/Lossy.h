#pragma once
#include "base/JSONValue.h"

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
};
