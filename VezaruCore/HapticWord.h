#pragma once
#include <QUuid>

// The tactile words models raise and screens play.
enum class HapticWord { press, start, saved, undone, failed, handled, select, stamp, pulse, setDown };

// One raising of a word; a fresh id makes the same word twice two events.
struct HapticEvent {
    QUuid id;
    HapticWord word = HapticWord::press;

    explicit HapticEvent(HapticWord word) : id(QUuid::createUuid()), word(word) {}
    bool operator==(const HapticEvent &) const = default;
};
