#pragma once
#include <QByteArray>

// Loads the ICU data the first screen formats with (character breaks, the
// zone's name, money), so the UI thread's first formats find it in ICU's
// process-wide caches. Any thread; the objects made here are thrown away.
namespace IcuWarmUp {
void run(const QByteArray &zoneId);
} // namespace IcuWarmUp
