#pragma once

#include <QtTest>

#include <memory>

// The tests of one folder build into one program, which runs the test named
// by its first argument; every test file ends with VEZARU_TEST_MAIN(TestClass),
// or VEZARU_TEST_GUI_MAIN when it needs a GUI application (views, pictures),
// or VEZARU_TEST_WIDGETS_MAIN when it also drives Qt's own file dialog.
namespace TestMain {
using Run = int (*)(int argc, char **argv);
using MakeApp = std::unique_ptr<QCoreApplication> (*)(int &argc, char **argv);
bool add(const char *sourceFile, Run run, bool gui, MakeApp make = nullptr);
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
// Only view tests link the widget application (FileDialogs.h).
#define VEZARU_TEST_WIDGETS_MAIN(T)                                                                                    \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool vezaruTestAdded_##T                                                                    \
        = TestMain::add(__FILE__, &TestMain::runClass<T>, true, &FileDialogs::makeApplication);                       \
    }
