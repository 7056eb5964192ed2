#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace korvane {

// A language of the interface: its name as the list shows and the settings
// file stores it, and the code of its translation catalogue.
struct Language {
    std::string_view name;
    std::string_view code;
};

// The three languages in the order of the language list.
std::span<const Language> Languages();

// The list position of a language name; names compare exactly (case and
// accents count).
std::optional<int> LanguageIndex(std::string_view name);

}  // namespace korvane
