/*
 * Holds the fixed table of interface languages and finds a language by its exact name, giving its
 * position in that table.
 */
#include "Language.h"

#include <array>

namespace korvane {
namespace {

constexpr std::array<Language, 3> kLanguages{{
    {"English", "en"},
    {"Fran\xC3\xA7" "ais", "fr"},
    {"Deutsch", "de"},
}};

}  // namespace

std::span<const Language> Languages()
{
    return kLanguages;
}

std::optional<int> LanguageIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].name == name)
            return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace korvane
