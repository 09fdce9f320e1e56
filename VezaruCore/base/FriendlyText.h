#pragma once
#include "base/ClientClock.h"

#include <QString>

// Cleans text written by the assistant or the service before a person reads
// it: machine timestamps become local day-and-time words, dashes become plain
// punctuation, and tagged rows are recognised. Safe on any thread.
namespace FriendlyText {

// The text begins with "[" + tag + "] "; never for an empty tag.
bool hasTag(const QString &text, const QString &tag);
// Every ISO 8601 instant with a zone becomes "Fri, Mar 7, 9:30 AM" in the clock's zone.
QString times(const QString &text, const ClientClock &clock);
// "3–5" keeps a hyphen; every other em or en dash, with its spacing and one
// comma before it, becomes ", "; a line no longer opens with ", ".
QString dashes(const QString &text);

} // namespace FriendlyText
