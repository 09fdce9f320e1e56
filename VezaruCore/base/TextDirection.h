#pragma once
#include <QStringView>

// Whether a text should be laid out right to left, judged by its first
// decisive character. Pure; safe from any thread.
namespace TextDirection {
bool isRightToLeft(QStringView text);
}
