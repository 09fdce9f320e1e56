#pragma once

#include <QtTest>

// The tests of one folder build into one program, which runs the test named
// by its first argument; every test file ends with VEZARU_TEST_MAIN(TestClass),
// or VEZARU_TEST_GUI_MAIN when it needs a GUI application (views, pictures).
namespace TestMain {
using Run = int (*)(int argc, char **argv);
bool add(const char *sourceFile, Run run, bool gui);
int exec(int argc, char **argv);

template <typename T>
int runClass(int argc, char **argv)
{
    T test;
    return QTest::qExec(&test, argc, argv);
}
} // namespace TestMain

#define VEZARU_TEST_ENTRY(T, gui)                                                                                      \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool vezaruTestAdded_##T = TestMain::add(__FILE__, &TestMain::runClass<T>, gui);           \
    }
#define VEZARU_TEST_MAIN(T) VEZARU_TEST_ENTRY(T, false)
#define VEZARU_TEST_GUI_MAIN(T) VEZARU_TEST_ENTRY(T, true)
