#pragma once
#include <QtGlobal>

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

template<typename Signature>
class Way;

// A call an object is handed into its owner. It has no empty state: a struct
// of ways made with designated initializers does not compile with one left
// out, so an object never finds an unset way at run time.
template<typename R, typename... Args>
class Way<R(Args...)>
{
public:
    template<typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, Way> && !std::same_as<std::remove_cvref_t<F>, std::nullptr_t>
                 && std::is_invocable_r_v<R, F &, Args...>)
    Way(F &&call) // NOLINT(google-explicit-constructor): ways are written as plain lambdas
        : m_call(std::forward<F>(call))
    {
        Q_ASSERT(m_call);
    }
    Way(std::nullptr_t) = delete;

    R operator()(Args... args) const { return m_call(std::forward<Args>(args)...); }

private:
    std::function<R(Args...)> m_call;
};
