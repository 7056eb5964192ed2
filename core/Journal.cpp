/*
 * Converts calculation records to and from the journal's form of one JSON object per line.
 * RecordOfCalculation gathers a sheet's texts, its recomputed row differences and the local time
 * into a JournalRecord, and RecordJson writes that record using JsonString for every text.
 * RecordOfLine reads a line back through a small recursive reader and rejects the line unless
 * every key it needs is present with the right type. SheetOfRecord puts a record back onto a
 * Sheet, and JournalPathFor places the file in the settings file's directory.
 */
#include "Journal.h"

#include "Accuracy.h"
#include "TimeValues.h"
#include "core/Version.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace korvane {
namespace {

// The little JSON the journal holds: objects, arrays, strings, booleans,
// numbers and null. Anything else, or a line cut short, is no record.
struct Json;
using JsonObject = std::map<std::string, Json>;
using JsonArray = std::vector<Json>;
// Arrays and objects sit behind shared_ptr because the variant has to hold containers of Json
// while Json is still being defined.
struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>> value;
};

// Reads by moving the cursor at_ through a viewed text, so the text must outlive the reader; a
// false return from any method leaves at_ wherever the failure happened.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Only blanks may follow the value, so a line with trailing text, or two objects on one line,
    // is no record.
    bool Document(Json& out)
    {
        if (!Value(out, 0))
            return false;
        Blanks();
        return at_ == text_.size();
    }

private:
    // Each nested array or object adds one to the depth, so values nested deeper than 16 levels
    // fail instead of recursing further.
    static constexpr int kMaxDepth = 16;

    void Blanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }
    // Skips blanks before it compares; Word does not, so Value skips the blanks itself before it
    // tries a word.
    bool Take(char c)
    {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }
    // A line that ends inside a string, or right after a backslash, fails; text between the
    // escapes is copied byte for byte.
    bool String(std::string& out)
    {
        if (!Take('"'))
            return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size())
                return false;
            const char e = text_[at_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                if (at_ + 4 > text_.size())
                    return false;
                unsigned code = 0;
                for (int i = 0; i < 4; ++i) {
                    const char h = text_[at_++];
                    code = code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0'
                                                             : (std::tolower(static_cast<unsigned char>(h)) - 'a' + 10));
                }
                // The journal only escapes control characters this way.
                if (code < 0x80)
                    out += static_cast<char>(code);
                else
                    return false;
                break;
            }
            default: return false;
            }
        }
        return false;
    }
    // Picks the kind of value from its first non-blank character: string, object, array, one of
    // the three words, or otherwise a number.
    bool Value(Json& out, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        Blanks();
        if (at_ >= text_.size())
            return false;
        const char c = text_[at_];
        if (c == '"') {
            std::string text;
            if (!String(text))
                return false;
            out.value = std::move(text);
            return true;
        }
        if (c == '{') {
            ++at_;
            auto object = std::make_shared<JsonObject>();
            // An empty "{}" is accepted; a comma must be followed by another key, so a trailing
            // comma makes String fail.
            if (!Take('}')) {
                do {
                    std::string key;
                    Json member;
                    // When a key repeats, the later value replaces the earlier one in the map.
                    if (!String(key) || !Take(':') || !Value(member, depth + 1))
                        return false;
                    (*object)[key] = std::move(member);
                } while (Take(','));
                if (!Take('}'))
                    return false;
            }
            out.value = object;
            return true;
        }
        if (c == '[') {
            ++at_;
            auto array = std::make_shared<JsonArray>();
            if (!Take(']')) {
                do {
                    Json item;
                    if (!Value(item, depth + 1))
                        return false;
                    array->push_back(std::move(item));
                } while (Take(','));
                if (!Take(']'))
                    return false;
            }
            out.value = array;
            return true;
        }
        if (Word("true")) { out.value = true; return true; }
        if (Word("false")) { out.value = false; return true; }
        if (Word("null")) { out.value = nullptr; return true; }
        // A number is the longest run of sign, digit, point and exponent characters, converted
        // with strtod.
        const std::size_t start = at_;
        while (at_ < text_.size() && std::strchr("+-0123456789.eE", text_[at_]))
            ++at_;
        if (at_ == start)
            return false;
        out.value = std::strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Null when the key is absent or its value is not a string, and the caller treats both cases
// alike.
const std::string* Text(const JsonObject& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : std::get_if<std::string>(&found->second.value);
}

}  // namespace

// Extra keys are ignored, but any missing or wrongly typed key rejects the whole line; "number" is
// never read here, so it stays 0.
std::optional<JournalRecord> RecordOfLine(std::string_view line)
{
    Json document;
    if (!JsonReader(line).Document(document))
        return std::nullopt;
    const auto* object = std::get_if<std::shared_ptr<JsonObject>>(&document.value);
    if (!object)
        return std::nullopt;
    JournalRecord record;
    // Every key in this table is required and must hold a string.
    const std::pair<const char*, std::string*> texts[] = {
        {"time", &record.time}, {"version", &record.version}, {"mt_accuracy", &record.mtAccuracy},
        {"et_accuracy", &record.etAccuracy}, {"missing_bib", &record.missingBib}, {"missing_hand", &record.missingHand},
        {"sum", &record.sum}, {"correction", &record.correction}, {"eet", &record.eet},
    };
    for (const auto& [key, field] : texts) {
        const std::string* value = Text(**object, key);
        if (!value)
            return std::nullopt;
        *field = *value;
    }
    const auto rows = (*object)->find("rows");
    const auto* array = rows == (*object)->end() ? nullptr : std::get_if<std::shared_ptr<JsonArray>>(&rows->second.value);
    // The line must hold exactly kRowCount rows, each an object with four string cells and a
    // boolean "red".
    if (!array || (*array)->size() != static_cast<std::size_t>(kRowCount))
        return std::nullopt;
    for (const Json& item : **array) {
        const auto* row = std::get_if<std::shared_ptr<JsonObject>>(&item.value);
        if (!row)
            return std::nullopt;
        RowResult result;
        const std::pair<const char*, std::string*> cells[] = {
            {"bib", &result.bib}, {"hand", &result.hand}, {"electronic", &result.electronic}, {"delta", &result.delta}};
        for (const auto& [key, field] : cells) {
            const std::string* value = Text(**row, key);
            if (!value)
                return std::nullopt;
            *field = *value;
        }
        const auto red = (*row)->find("red");
        const bool* isRed = red == (*row)->end() ? nullptr : std::get_if<bool>(&red->second.value);
        if (!isRed)
            return std::nullopt;
        result.red = *isRed;
        record.rows.push_back(std::move(result));
    }
    return record;
}

// Walks rows 1 to kRowCount. A row gets a difference only when both of its time texts are
// non-empty, and red is taken from the sheet's colour rather than recomputed.
std::vector<RowResult> RowResults(const Sheet& sheet, const DigitState& digits)
{
    std::vector<RowResult> rows;
    for (int row = 1; row <= kRowCount; ++row) {
        RowResult result{sheet.Field(row, RowColumn::Bib), sheet.Field(row, RowColumn::Hand),
                         sheet.Field(row, RowColumn::Electronic), "", sheet.Colour(row) == DeltaColour::Red};
        if (!result.hand.empty() && !result.electronic.empty())
            result.delta = NumberToText(TimeDelta(digits, result.hand, result.electronic));
        rows.push_back(result);
    }
    return rows;
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Keeps everything up to and including the last slash, so "a/b.ini" gives
// "a/Korvanejournal.jsonl"; a path without a slash gives the bare file name.
std::string JournalPathFor(const std::string& settingsPath)
{
    const auto slash = settingsPath.rfind('/');
    return slash == std::string::npos ? kJournalFileName : settingsPath.substr(0, slash + 1) + kJournalFileName;
}

// The number stays 0 here; it is only given to records that are read back.
JournalRecord RecordOfCalculation(const Sheet& sheet, const DigitState& digits, const std::string& mtAccuracy,
                                  const std::string& etAccuracy)
{
    JournalRecord record;
    record.time = LocalTimeIso8601();
    record.version = CurrentVersion;
    record.mtAccuracy = mtAccuracy;
    record.etAccuracy = etAccuracy;
    record.missingBib = sheet.TEMissingBib;
    record.missingHand = sheet.TEMissingHandTime;
    record.rows = RowResults(sheet, digits);
    record.sum = sheet.EDSumDeltas;
    record.correction = sheet.EDSumDeltasby10;
    record.eet = sheet.TEEETCalculated;
    return record;
}

std::string LocalTimeIso8601()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string iso = text;
    // %z writes +hhmm, so the colon goes two characters from the end; the size check keeps that
    // insert inside the text.
    if (iso.size() >= 5)
        iso.insert(iso.size() - 2, ":");  // +0100 -> +01:00
    return iso;
}

// Writes the keys in a fixed order with rows first. Because RecordOfLine ignores "number", lines
// written with or without it read back the same.
std::string RecordJson(const JournalRecord& record, bool withNumber)
{
    std::string out = "{";
    if (withNumber)
        out += "\"number\": " + std::to_string(record.number) + ", ";
    out += "\"rows\": [";
    for (std::size_t i = 0; i < record.rows.size(); ++i) {
        const RowResult& row = record.rows[i];
        // The separator goes before every row except the first.
        out += std::string(i ? ", " : "") + "{\"bib\": " + JsonString(row.bib) + ", \"hand\": " + JsonString(row.hand)
               + ", \"electronic\": " + JsonString(row.electronic) + ", \"delta\": " + JsonString(row.delta)
               + ", \"red\": " + (row.red ? "true" : "false") + "}";
    }
    out += "], \"sum\": " + JsonString(record.sum) + ", \"correction\": " + JsonString(record.correction)
           + ", \"eet\": " + JsonString(record.eet) + ", \"time\": " + JsonString(record.time) + ", \"version\": "
           + JsonString(record.version) + ", \"mt_accuracy\": " + JsonString(record.mtAccuracy) + ", \"et_accuracy\": "
           + JsonString(record.etAccuracy) + ", \"missing_bib\": " + JsonString(record.missingBib)
           + ", \"missing_hand\": " + JsonString(record.missingHand) + "}";
    return out;
}

// Copies at most kRowCount rows. Rows the record lacks keep a default Sheet's empty texts and info
// colour, with no masks applied as EmptySheet would. Differences are taken from the record, not
// recomputed.
Sheet SheetOfRecord(const JournalRecord& record)
{
    Sheet sheet;
    for (int row = 1; row <= kRowCount && static_cast<std::size_t>(row) <= record.rows.size(); ++row) {
        const RowResult& result = record.rows[static_cast<std::size_t>(row - 1)];
        sheet.Field(row, RowColumn::Bib) = result.bib;
        sheet.Field(row, RowColumn::Hand) = result.hand;
        sheet.Field(row, RowColumn::Electronic) = result.electronic;
        sheet.Field(row, RowColumn::Delta) = result.delta;
        sheet.Colour(row) = result.red ? DeltaColour::Red : DeltaColour::Info;
    }
    sheet.TEMissingBib = record.missingBib;
    sheet.TEMissingHandTime = record.missingHand;
    sheet.TEEETCalculated = record.eet;
    sheet.EDSumDeltas = record.sum;
    sheet.EDSumDeltasby10 = record.correction;
    return sheet;
}

}  // namespace korvane
