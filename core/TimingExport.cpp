/*
 * Turns a timing system's CSV export into competitor rows and chooses the reference competitors
 * for a missing electronic time. ParseCsv splits the bytes into records that keep their line
 * numbers, using a separator guessed from the first line. The first record is the header, and
 * FindColumn matches it to roles, either from an explicit ColumnChoice or from folded synonym
 * lists. ReadTimingExport then builds one ExportRow for each row that has a bib, parses its time
 * cells with ParseExportTime and stable-sorts the rows by start order. PickTen and FirstMissingBib
 * work on that sorted vector, and a Pick holds pointers into it, so the vector must outlive the
 * Pick and stay unchanged.
 */
#include "TimingExport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace korvane {
namespace {

// Strips spaces, tabs, CR and LF from both ends; an empty or all-blank text gives the empty
// string.
std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Lower case for ASCII letters and the accented capitals of Latin-1 in UTF-8
// ("É" and "é" fold alike), so headers match whatever their case.
std::string Fold(std::string_view text)
{
    // Trimmed before folding, so " Bib " and "BIB" fold to the same text.
    std::string folded(Trim(text));
    for (std::size_t i = 0; i < folded.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(folded[i]);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        else if (c == 0xC3 && i + 1 < folded.size()) {
            // Only the second byte of a sequence led by 0xC3 is shifted.
            auto& next = reinterpret_cast<unsigned char&>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                next = static_cast<unsigned char>(next + 0x20);
            // Skips the second byte so it is never read again as a lead byte or an ASCII letter.
            ++i;
        }
    }
    return folded;
}

// At least one ASCII digit is required, so empty fields, empty decimals and empty choices all fail
// the checks that use this.
bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Callers pass digit-only text. A value too large for int makes from_chars fail and leaves 0, so a
// choice like "99999999999" becomes column 0 and FindColumn refuses it.
int ToInt(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

using Record = std::vector<std::string>;

// Counts each candidate outside double quotes on the first line and keeps the most frequent one;
// ties keep the earlier candidate, and a line with none of them gives comma. Example:
// "Bib;Hand;Name, first" counts 2 semicolons and 1 comma, so ';' wins.
char DetectSeparator(std::string_view text)
{
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    char best = ',';
    std::size_t bestCount = 0;
    for (const char candidate : {',', ';', '\t'}) {
        std::size_t count = 0;
        bool quoted = false;
        for (const char c : firstLine) {
            if (c == '"')
                quoted = !quoted;
            else if (c == candidate && !quoted)
                ++count;
        }
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

// The records of a CSV text: quoted fields may hold separators, quotes ("")
// and line breaks. Blank lines are no records.
std::vector<std::pair<int, Record>> ParseCsv(std::string_view text)
{
    // A leading UTF-8 byte order mark is dropped before detection so that it does not become part
    // of the first header.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const char separator = DetectSeparator(text);
    std::vector<std::pair<int, Record>> records;
    Record record;
    std::string field;
    bool quoted = false;
    // Set when the current record had a quoted field, so a record holding only "" is still kept.
    bool any = false;
    // line counts every line break read, including those inside quotes; recordLine is where the
    // current record began, and that is the line messages report.
    int line = 1;
    int recordLine = 1;
    const auto endRecord = [&] {
        record.push_back(Trim(field));
        field.clear();
        // A record with one empty unquoted field is a blank line and is dropped; a line of only
        // separators has several fields and is kept.
        if (any || record.size() > 1 || !record.front().empty())
            records.emplace_back(recordLine, std::move(record));
        record.clear();
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote and a single quote closes the
            // quoting; any text after it is added unquoted to the same field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Line breaks inside quotes stay in the field but still advance the count, so
                // later records keep correct line numbers.
                if (c == '\n')
                    ++line;
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == separator) {
            record.push_back(Trim(field));
            field.clear();
        } else if (c == '\n') {
            // The next record begins on the line after this break.
            endRecord();
            recordLine = ++line;
        } else if (c != '\r') {
            // Carriage returns outside quotes never get here, so CR LF reads like LF; inside
            // quotes a CR stays in the field.
            field += c;
        }
    }
    // The last record needs no final line break, and an empty tail after a final break adds
    // nothing.
    if (!field.empty() || !record.empty() || any)
        endRecord();
    return records;
}

// Column indexes per role; -1 means the export has no such column.
struct Columns {
    int bib = -1, hand = -1, electronic = -1, order = -1, start = -1, forerunner = -1;
};

// Any role name other than the five checked returns the forerunner list. The lists are lower case
// because headers are compared after Fold.
const std::vector<std::string>& Synonyms(const char* role)
{
    static const std::vector<std::string> kBib{"bib", "bib number", "bibs", "dossard", "dossards", "n\xC2\xB0 dossard",
                                               "startnummer", "startnr", "startnr.", "st.nr.", "stnr"};
    static const std::vector<std::string> kHand{"hand", "hand time", "hand times", "handzeit", "system b",
                                                "system b time", "manuel", "temps manuel", "manual", "manual time"};
    static const std::vector<std::string> kElectronic{"electronic", "electronic time", "electronic times", "system a",
                                                      "system a time", "\xC3\xA9lectronique",
                                                      "temps \xC3\xA9lectronique", "elektronisch",
                                                      "elektronische zeit", "zeit elektronisch"};
    static const std::vector<std::string> kOrder{"order", "start order", "ordre", "ordre de d\xC3\xA9part",
                                                 "reihenfolge", "startreihenfolge"};
    static const std::vector<std::string> kStart{"start", "start time", "d\xC3\xA9part", "heure de d\xC3\xA9part",
                                                 "startzeit"};
    static const std::vector<std::string> kForerunner{"forerunner", "ouvreur", "vorl\xC3\xA4ufer", "vorlaeufer"};
    const std::string_view name = role;
    if (name == "bib") return kBib;
    if (name == "hand") return kHand;
    if (name == "electronic") return kElectronic;
    if (name == "order") return kOrder;
    if (name == "start") return kStart;
    return kForerunner;
}

// The column a choice names (header text or 1-based number), or the column
// whose header is a synonym of the role; -1 when none.
int FindColumn(const Record& header, const std::string& choice, const char* role)
{
    // An explicit choice never falls back to synonyms: a column it cannot find is an error, not
    // -1. A digits-only choice is always a column number, even when a header is literally that
    // text.
    if (!choice.empty()) {
        if (IsDigits(choice)) {
            const int number = ToInt(choice);
            // The number is 1-based: with 4 headers, "4" gives index 3, while "5" or "0" throws.
            if (number >= 1 && number <= static_cast<int>(header.size()))
                return number - 1;
            throw ExportError("There is no column " + choice + " for \"" + role + "\".");
        }
        // Both sides are folded, so the match ignores case; the first equal header wins.
        for (std::size_t i = 0; i < header.size(); ++i)
            if (Fold(header[i]) == Fold(choice))
                return static_cast<int>(i);
        throw ExportError("There is no column \"" + choice + "\" for \"" + role + "\".");
    }
    const auto& synonyms = Synonyms(role);
    // The first header found in the role's synonym list wins; -1 leaves it to the caller whether
    // the role is required.
    for (std::size_t i = 0; i < header.size(); ++i)
        if (std::find(synonyms.begin(), synonyms.end(), Fold(header[i])) != synonyms.end())
            return static_cast<int>(i);
    return -1;
}

bool IsForerunnerBib(const std::string& bib)
{
    // A letter prefix before the number: "F1", "VL2".
    std::size_t letters = 0;
    while (letters < bib.size() && std::isalpha(static_cast<unsigned char>(bib[letters])))
        ++letters;
    // Needs at least one leading letter and a digits-only rest: "F1" and "VL2" qualify, while
    // "12", "VL" and "F1a" do not.
    return letters > 0 && letters < bib.size() && IsDigits(std::string_view(bib).substr(letters));
}

bool IsYes(const std::string& text)
{
    const std::string folded = Fold(text);
    // Compared after folding, so "YES" and " Oui " count.
    for (const char* yes : {"x", "y", "yes", "1", "true", "oui", "o", "ja", "j"})
        if (folded == yes)
            return true;
    return false;
}

std::string Cell(const Record& record, int column)
{
    // Columns out of range, including -1 and cells past the end of a short row, read as empty.
    return column >= 0 && column < static_cast<int>(record.size()) ? record[static_cast<std::size_t>(column)] : "";
}

// An empty cell is a missing time. A non-empty cell that is not a time stops the whole read, and
// the message names the row and the header.
std::optional<ExportTime> TimeCell(const Record& record, int column, int line, const Record& header)
{
    const std::string text = Cell(record, column);
    if (text.empty())
        return std::nullopt;  // no time
    auto time = ParseExportTime(text);
    if (!time)
        throw ExportError("Row " + std::to_string(line) + ", column \"" + Cell(header, column) + "\": \"" + text
                          + "\" is not a time.");
    return time;
}

double SecondsOf(const ExportTime& time)
{
    // Example: 01:02:03 with decimals "45" gives 3600 + 120 + 3 + 0.45 = 3723.45.
    return time.hours * 3600.0 + time.minutes * 60.0 + time.seconds
           + (time.decimals.empty() ? 0.0 : std::stod("0." + time.decimals));
}

}  // namespace

std::string ExportTime::SheetText(int digits) const
{
    char whole[16];
    std::snprintf(whole, sizeof whole, "%02d:%02d:%02d.", hours, minutes, seconds);
    // Decimals are cut, not rounded: with digits 2, "456" gives "45" and "4" gives "40", so
    // 10:15:30 with "456" prints "10:15:30.45".
    std::string fraction = decimals.substr(0, static_cast<std::size_t>(digits));
    fraction.append(static_cast<std::size_t>(digits) - fraction.size(), '0');
    return whole + fraction;
}

std::optional<ExportTime> ParseExportTime(const std::string& raw)
{
    std::string text = Trim(raw);
    // A decimal comma reads like a point, so "15:30,125" and "15:30.125" are the same time.
    std::replace(text.begin(), text.end(), ',', '.');
    std::string decimals;
    // Only the first point splits the text. A second point lands in the decimals and fails the
    // digit check, and so does an empty fraction such as "930.".
    if (const auto point = text.find('.'); point != std::string::npos) {
        decimals = text.substr(point + 1);
        text.resize(point);
        if (!IsDigits(decimals))
            return std::nullopt;
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto colon = text.find(':', start);
        fields.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    // Each field must be non-empty digits, at most nine of them, which keeps stoll and ToInt
    // within range and rejects "::" or signs.
    for (const auto& field : fields)
        if (!IsDigits(field) || field.size() > 9)
            return std::nullopt;
    ExportTime time;
    time.decimals = decimals;
    // A lone number is a count of seconds: "930" gives 0 h, 15 min, 30 s.
    if (fields.size() == 1) {
        const long long total = std::stoll(fields[0]);
        time.hours = static_cast<int>(total / 3600);
        time.minutes = static_cast<int>(total % 3600 / 60);
        time.seconds = static_cast<int>(total % 60);
    } else if (fields.size() <= 3) {
        const bool withHours = fields.size() == 3;
        time.hours = withHours ? ToInt(fields[0]) : 0;
        time.minutes = ToInt(fields[withHours ? 1 : 0]);
        time.seconds = ToInt(fields[withHours ? 2 : 1]);
        // Minutes and seconds allow at most two digits and at most 59; with three fields, the
        // hours also allow at most two digits.
        if (fields[withHours ? 1 : 0].size() > 2 || fields[withHours ? 2 : 1].size() > 2 || time.minutes > 59
            || time.seconds > 59 || (withHours && fields[0].size() > 2))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Catches lone-number totals such as "400000", which make 111 hours.
    if (time.hours > 99)
        return std::nullopt;
    return time;
}

ColumnChoice ParseColumnChoice(const std::string& text)
{
    ColumnChoice choice;
    std::size_t start = 0;
    // Items are split on commas, so a column text cannot contain one. The empty text, a trailing
    // comma and an item missing text on either side of "=" all throw.
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto equals = item.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == item.size())
            throw ExportError("\"" + item + "\" is not role=column (bib, hand, electronic, order, start, forerunner).");
        // Roles are folded and columns trimmed. A role given twice keeps its last column, and a
        // column may itself contain "=" because only the first one splits.
        const std::string role = Fold(item.substr(0, equals));
        const std::string column = Trim(item.substr(equals + 1));
        if (role == "bib") choice.bib = column;
        else if (role == "hand") choice.hand = column;
        else if (role == "electronic") choice.electronic = column;
        else if (role == "order") choice.order = column;
        else if (role == "start") choice.start = column;
        else if (role == "forerunner") choice.forerunner = column;
        else throw ExportError("\"" + role + "\" is no column role (bib, hand, electronic, order, start, forerunner).");
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return choice;
}

std::vector<std::string> ExportHeaders(const std::string& bytes)
{
    const auto records = ParseCsv(bytes);
    // An empty export gives no headers instead of throwing.
    return records.empty() ? std::vector<std::string>{} : records.front().second;
}

std::vector<ExportRow> ReadTimingExport(const std::string& bytes, const ColumnChoice& choice)
{
    const auto records = ParseCsv(bytes);
    if (records.empty())
        throw ExportError("The export is empty.");
    const Record& header = records.front().second;
    Columns columns;
    columns.bib = FindColumn(header, choice.bib, "bib");
    columns.hand = FindColumn(header, choice.hand, "hand");
    columns.electronic = FindColumn(header, choice.electronic, "electronic");
    columns.order = FindColumn(header, choice.order, "order");
    columns.start = FindColumn(header, choice.start, "start");
    columns.forerunner = FindColumn(header, choice.forerunner, "forerunner");
    // Bib, hand and electronic columns are required; order, start and forerunner stay -1 when
    // absent.
    for (const auto& [role, column] : {std::pair{"bib", columns.bib}, {"hand time", columns.hand},
                                       {"electronic time", columns.electronic}})
        if (column < 0)
            throw ExportError(std::string("No column of the export is recognised as the ") + role
                              + "; name it with the column choice.");

    std::vector<ExportRow> rows;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto& [line, record] = records[i];
        ExportRow row;
        row.line = line;
        row.bib = Cell(record, columns.bib);
        if (row.bib.empty())
            continue;  // a row without a bib is no competitor
        row.hand = TimeCell(record, columns.hand, line, header);
        row.electronic = TimeCell(record, columns.electronic, line, header);
        // A lettered bib marks a forerunner even when the forerunner column says no.
        row.forerunner = IsForerunnerBib(row.bib) || (columns.forerunner >= 0 && IsYes(Cell(record, columns.forerunner)));
        // The order column is used over the start column when both are found; every row must then
        // have a value, or the read stops.
        if (columns.order >= 0) {
            const std::string order = Cell(record, columns.order);
            double value = 0;
            // The whole cell must parse as a number, so "12a" is refused, while fractions such as
            // "12.5" are accepted.
            const auto [end, error] = std::from_chars(order.data(), order.data() + order.size(), value);
            if (order.empty() || error != std::errc() || end != order.data() + order.size())
                throw ExportError("Row " + std::to_string(line) + ", column \"" + Cell(header, columns.order) + "\": \""
                                  + order + "\" is not a start order.");
            row.order = value;
        } else if (columns.start >= 0) {
            if (const auto start = TimeCell(record, columns.start, line, header))
                row.order = SecondsOf(*start);
            else
                throw ExportError("Row " + std::to_string(line) + ", column \"" + Cell(header, columns.start)
                                  + "\": no start time.");
        }
        rows.push_back(std::move(row));
    }
    // The sort is stable, so rows with equal order keep their file order. Without an order or
    // start column every order is unset and reads as 0, so the file order stays.
    std::stable_sort(rows.begin(), rows.end(), [](const ExportRow& a, const ExportRow& b) {
        return a.order.value_or(0) < b.order.value_or(0);
    });
    return rows;
}

Pick PickTen(const std::vector<ExportRow>& rows, const std::string& missingBib)
{
    // Compared with the trimmed bib; when bibs repeat, the first row in start order is taken as
    // the missing one.
    const std::string wanted = Trim(missingBib);
    const auto missing = std::find_if(rows.begin(), rows.end(), [&](const ExportRow& row) { return row.bib == wanted; });
    if (missing == rows.end())
        throw PickRefused("Bib " + wanted + " is not in the export.");
    // Refusals are checked in this order, so a forerunner that has an electronic time is refused
    // as a forerunner.
    if (missing->forerunner)
        throw PickRefused("Bib " + wanted + " is a forerunner, not a competitor.");
    if (missing->electronic)
        throw PickRefused("Bib " + wanted + " already has an electronic time.");
    if (!missing->hand)
        throw PickRefused("Bib " + wanted + " has no hand time (or System B time).");

    const auto usable = [](const ExportRow& row) { return !row.forerunner && row.hand && row.electronic; };
    // before is filled walking back from the missing row and after walking forward, so index 0 of
    // each is the nearest usable competitor.
    std::vector<const ExportRow*> before, after;  // nearest first
    for (auto it = std::make_reverse_iterator(missing); it != rows.rend(); ++it)
        if (usable(*it))
            before.push_back(&*it);
    for (auto it = std::next(missing); it != rows.end(); ++it)
        if (usable(*it))
            after.push_back(&*it);
    const std::size_t available = before.size() + after.size();
    if (available < 10)
        throw PickRefused("Only " + std::to_string(available) + " competitors have both a hand and an electronic time; "
                          "ten are needed.");
    // Example: 3 usable before and 12 after give takeBefore 3 and takeAfter min(12, 10 − 3) = 7.
    // With 8 before and 2 after, the first pass gives 5 and 2, then takeBefore becomes min(8, 8) =
    // 8. Because at least ten are available, the two sides always sum to ten.
    std::size_t takeBefore = std::min<std::size_t>(5, before.size());
    std::size_t takeAfter = std::min<std::size_t>(5, after.size());
    if (takeBefore < 5)
        takeAfter = std::min(after.size(), 10 - takeBefore);
    if (takeAfter < 5)
        takeBefore = std::min(before.size(), 10 - takeAfter);

    Pick pick;
    pick.missing = &*missing;
    // before is read backwards here, so picked runs in start order from the earliest row before
    // the missing one to the last row after it.
    for (std::size_t i = takeBefore; i-- > 0;)
        pick.picked.push_back(before[i]);
    for (std::size_t i = 0; i < takeAfter; ++i)
        pick.picked.push_back(after[i]);
    // Every other row is listed with the first reason that applies; a usable row that was left out
    // lies beyond the ten nearest.
    for (const ExportRow& row : rows) {
        if (&row == pick.missing || std::find(pick.picked.begin(), pick.picked.end(), &row) != pick.picked.end())
            continue;
        const char* reason = row.forerunner ? "forerunner"
                             : !row.hand    ? "no hand time"
                             : !row.electronic ? "no electronic time"
                                               : "not among the ten nearest in start order";
        pick.skipped.push_back({&row, reason});
    }
    return pick;
}

// Goes in the rows' order, which is start order for rows from ReadTimingExport; forerunners are
// passed over.
std::optional<std::string> FirstMissingBib(const std::vector<ExportRow>& rows)
{
    for (const ExportRow& row : rows)
        if (!row.forerunner && row.hand && !row.electronic)
            return row.bib;
    return std::nullopt;
}

}  // namespace korvane
