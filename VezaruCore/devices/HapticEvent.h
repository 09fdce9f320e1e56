#pragma once
#include "devices/HapticWord.h"

#include <QUuid>

// One raising of a tactile word. Each event has its own id, so raising the
// same word twice still reads as a change to whoever watches.
struct HapticEvent
{
    QUuid id;
    HapticWord word = HapticWord::press;

    static HapticEvent of(HapticWord word) { return {QUuid::createUuid(), word}; }
    bool operator==(const HapticEvent &other) const { return id == other.id && word == other.word; }
};
