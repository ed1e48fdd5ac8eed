#pragma once

#include <QString>

#include <optional>

// Blank checks the kit's controls share.
namespace StringExtension {

// True for nothing or a text that is empty once white space is trimmed from both ends.
inline bool isNullOrEmpty(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

inline bool isNotNullOrEmpty(const std::optional<QString> &text)
{
    return !isNullOrEmpty(text);
}

} // namespace StringExtension
