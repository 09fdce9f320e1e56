#pragma once
#include <QString>

#include <optional>
#include <utility>

// Why a decode failed; converts to a failed Decoded<T> of any T.
struct DecodeFailure
{
    QString message;
};

// The result of reading a value from JSON: the value, or a short description
// of why it could not be read. Lenient decoders fail only for the few defects
// their payload cannot do without (not an object, no identifier).
template <typename T> class Decoded
{
public:
    Decoded(T value) : m_value(std::move(value)) { }
    Decoded(DecodeFailure failure) : m_error(std::move(failure.message)) { }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T &operator*() const & { return *m_value; }
    T &operator*() & { return *m_value; }
    T &&operator*() && { return std::move(*m_value); }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }

    const QString &error() const { return m_error; }
    // The failure, for passing on from a decoder of another type.
    DecodeFailure failure() const { return {m_error}; }

    std::optional<T> toOptional() const & { return m_value; }
    std::optional<T> toOptional() && { return std::move(m_value); }

private:
    std::optional<T> m_value;
    QString m_error;
};
