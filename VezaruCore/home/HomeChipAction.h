#pragma once
#include <QString>

#include <variant>

// Answer chips under a helper's question, part of the home texts.
namespace HomeCopy {

// Tapping a chip either sends its text, or opens the composer with a prompt.
struct ChipAction
{
    enum class Kind { send, fill };
    Kind kind = Kind::send;
    QString text; // the answer for send, the placeholder for fill

    static ChipAction send(const QString &text) { return {Kind::send, text}; }
    static ChipAction fill(const QString &placeholder) { return {Kind::fill, placeholder}; }
    bool operator==(const ChipAction &) const = default;
};

// A chip ending in "..." or "…" asks for a free answer; any other is sent.
ChipAction chipAction(const QString &chip, const QString &helper, bool facesOn);
// "Answer Mara's questions" / "Answer the helper's questions".
QString answerLabel(const QString &helper, bool facesOn);

} // namespace HomeCopy
