#pragma once
#include <QHashFunctions>

#include <optional>

// Hash of an optional field: 0 when absent, else 1 and then the value.
template <typename T>
size_t qHashOptional(const std::optional<T> &value, size_t seed)
{
    return value ? qHashMulti(seed, 1, *value) : qHashMulti(seed, 0);
}
