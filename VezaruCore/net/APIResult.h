#pragma once
#include "net/APIError.h"

#include <utility>
#include <variant>

// The outcome of a service call: its value, or the one APIError it failed with.
template <typename T> class APIResult
{
public:
    // Nothing happened yet: reads as a connection problem.
    APIResult() : APIResult(APIError::unreachable()) { }
    APIResult(T value) : m_state(std::in_place_index<0>, std::move(value)) { }
    APIResult(APIError error) : m_state(std::in_place_index<1>, std::move(error)) { }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    const T *operator->() const { return &value(); }

    const APIError &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, APIError> m_state;
};

// The outcome of a call that gives nothing back but success.
struct Done
{
    bool operator==(const Done &) const = default;
};
