#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::settings {

// An INI text held line by line so that a rewrite changes nothing but the
// value asked for: names keep the letter case of their first write, entries
// keep their order, comments and unrecognised lines stay where they stood.
class IniDocument {
public:
    static IniDocument Parse(std::string_view bytes);

    // The file as it is written back: CR LF line ends, one empty line between
    // sections, the byte-order mark kept when the original had one.
    std::string Serialize() const;

    // The stored value (a pair of enclosing quotes removed), or nothing when
    // the section or the key is absent. Names compare without letter case.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Changes the value in place, or adds the key at the end of its section,
    // or the section at the end of the document.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        enum class Kind { Key, Comment, Other };
        Kind kind = Kind::Other;
        std::string key;    // Key lines: the name as written
        std::string value;  // Key lines: the text after "=", as written
        std::string raw;    // Comment and Other lines: the line as it stood
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
    };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    bool byteOrderMark_ = false;
    std::vector<std::string> leadingComments_;
    std::vector<Section> sections_;
};

// ASCII letters compared without case, as INI names are.
bool SameName(std::string_view a, std::string_view b);

}  // namespace korvane::settings
