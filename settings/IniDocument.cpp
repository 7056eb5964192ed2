/*
 * Parses INI bytes into sections of typed lines and writes them back, so that one SetValue leaves
 * the rest of the text as it stood. Parse splits on LF, drops one trailing CR, trims blanks, and
 * sorts each line into a section header, a ';' comment, a key line (split at the first '=') or
 * some other line. Serialize rebuilds the text from those pieces with CR LF ends. Value and
 * SetValue find sections and keys through SameName, and both take the first match, so a repeated
 * section or key is reached only through its first occurrence.
 */
#include "IniDocument.h"

#include <algorithm>
#include <utility>

namespace korvane::settings {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// Bytes 0 to 32 count as blank, so tab, CR and space are trimmed; UTF-8 bytes are read as unsigned
// and stay above the limit, so they are never trimmed.
bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only ASCII letters fold; "É" and "é" stay different names.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only a matching pair is removed: "\"abc\"" gives abc, while "\"abc'" or a lone "\"" comes back
// as written.
std::string_view StripQuotes(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

IniDocument IniDocument::Parse(std::string_view bytes)
{
    IniDocument document;
    // The flag lets Serialize write the mark back; without it the mark would either vanish or end
    // up in the first name.
    if (bytes.starts_with(kByteOrderMark)) {
        document.byteOrderMark_ = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    Section* current = nullptr;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view raw = bytes.substr(0, end);
        // With no LF left, the rest of the input is the last line.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // One CR is dropped, so CR LF and LF files parse alike.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        const std::string_view line = Trim(raw);
        if (line.empty())
            continue;
        // The name is trimmed inside the brackets, so "[ Bib ]" is "Bib", and "[]" is a section
        // with an empty name. A repeated header starts a second section rather than joining the
        // first.
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            document.sections_.push_back({std::string(Trim(line.substr(1, line.size() - 2))), {}});
            current = &document.sections_.back();
            continue;
        }
        // Comments keep their raw text, indentation included; comments before any header go to
        // leadingComments_ and are written before the first section.
        if (line.front() == ';') {
            if (current)
                current->lines.push_back({Line::Kind::Comment, {}, {}, std::string(raw)});
            else
                document.leadingComments_.emplace_back(raw);
            continue;
        }
        if (!current)
            continue;  // text before the first section belongs to no entry and is not kept
        // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c"; "=x" gives an empty
        // key.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            current->lines.push_back({Line::Kind::Other, {}, {}, std::string(raw)});
            continue;
        }
        // Quotes around the value are kept as written here and only removed when Value reads it.
        current->lines.push_back({Line::Kind::Key, std::string(Trim(line.substr(0, equals))),
                                  std::string(Trim(line.substr(equals + 1))), {}});
    }
    return document;
}

std::string IniDocument::Serialize() const
{
    std::string out;
    if (byteOrderMark_)
        out += kByteOrderMark;
    for (const auto& comment : leadingComments_)
        out.append(comment).append(kLineEnd);
    // Blank lines were skipped by Parse, so the output always has exactly one empty line between
    // sections, whatever the original had.
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0)
            out += kLineEnd;
        out.append("[").append(sections_[i].name).append("]").append(kLineEnd);
        for (const auto& line : sections_[i].lines) {
            // Key lines are rebuilt without spaces: "a = 1" comes back as "a=1".
            if (line.kind == Line::Kind::Key)
                out.append(line.key).append("=").append(line.value);
            else
                out.append(line.raw);
            out += kLineEnd;
        }
    }
    return out;
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const
{
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const Section& s) { return SameName(s.name, name); });
    return found == sections_.end() ? nullptr : &*found;
}

IniDocument::Section* IniDocument::FindSection(std::string_view name)
{
    // Forwards to the const search, so both overloads find the same section.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    for (const auto& line : found->lines)
        if (line.kind == Line::Kind::Key && SameName(line.key, key))
            return std::string(StripQuotes(line.value));
    return std::nullopt;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    Section* target = FindSection(section);
    if (!target) {
        // A new section is named as the caller spelled it and goes at the end.
        sections_.push_back({std::string(section), {}});
        target = &sections_.back();
    }
    for (auto& line : target->lines) {
        if (line.kind == Line::Kind::Key && SameName(line.key, key)) {
            // The value is stored as given, with no quotes added; the key keeps the spelling it
            // had in the file.
            line.value = value;
            return;
        }
    }
    target->lines.push_back({Line::Kind::Key, std::string(key), std::string(value), {}});
}

}  // namespace korvane::settings
