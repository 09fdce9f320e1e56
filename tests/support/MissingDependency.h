#pragma once
#include <QtTest>

// A test that needs something outside the program (pam_wrapper, espeak-ng, a
// Secret Service...) skips without it, saying what is missing. ./test installs
// and starts all of them and sets VEZARU_REQUIRE_TEST_DEPENDENCIES=1: there,
// and so in CI, a missing one fails the test instead of passing it unseen.
namespace MissingDependency {

inline bool required()
{
    return qEnvironmentVariableIntValue("VEZARU_REQUIRE_TEST_DEPENDENCIES") == 1;
}

inline QByteArray why(const char *what)
{
    return QByteArray("missing: ") + what
        + (required() ? QByteArrayLiteral(" (./test installs and starts every dependency)") : QByteArray());
}

} // namespace MissingDependency

// Skips the test for `what`, which is missing, or fails it where every
// dependency must be there. Like QSKIP, it returns from the test function.
#define VEZARU_SKIP_MISSING(what)                                                                                      \
    do {                                                                                                               \
        if (MissingDependency::required())                                                                             \
            QFAIL(MissingDependency::why(what).constData());                                                           \
        QSKIP(MissingDependency::why(what).constData());                                                               \
    } while (false)
