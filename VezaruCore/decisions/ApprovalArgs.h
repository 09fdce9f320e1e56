#pragma once
#include "base/JSONValue.h"

#include <QString>

#include <optional>

// Reading a draft's tool arguments as the card texts need them.
namespace ApprovalArgs {

// The scalar text of an argument; none when missing, an object, an array or null.
inline std::optional<QString> text(const JSONValue::Object &args, const QString &key)
{
    const auto it = args.constFind(key);
    return it == args.cend() ? std::nullopt : it->text();
}

// Like text(), but an array gives its scalar elements joined with ", ".
inline std::optional<QString> listText(const JSONValue::Object &args, const QString &key)
{
    const auto it = args.constFind(key);
    return it == args.cend() ? std::nullopt : it->displayText();
}

// The first key with a text; an empty string counts as a text and wins.
inline std::optional<QString> either(const JSONValue::Object &args, const QString &first, const QString &second)
{
    if (auto value = text(args, first))
        return value;
    return text(args, second);
}

// The text of an argument when it is not empty.
inline std::optional<QString> nonEmpty(const JSONValue::Object &args, const QString &key)
{
    auto value = text(args, key);
    return value && !value->isEmpty() ? value : std::nullopt;
}

// An argument that is a JSON string.
inline std::optional<QString> string(const JSONValue::Object &args, const QString &key)
{
    const auto it = args.constFind(key);
    return it == args.cend() ? std::nullopt : it->stringValue();
}

// Spaces and tabs off both ends (line breaks stay).
inline QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t')))
        ++start;
    while (end > start && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char('\t')))
        --end;
    return text.mid(start, end - start);
}

} // namespace ApprovalArgs
