#pragma once

#include <QtTest>

// Every test file ends with VEZARU_TEST_MAIN(TestClass), or VEZARU_TEST_GUI_MAIN
// when it needs a GUI application (views, pictures).
#define VEZARU_TEST_MAIN(T) QTEST_GUILESS_MAIN(T)
#define VEZARU_TEST_GUI_MAIN(T) QTEST_MAIN(T)
