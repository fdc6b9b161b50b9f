// Writing and reading f-puzzles JSON.
#include "tools/FPuzzles.h"

#include "platform/Errors.h"
#include "rules/Layouts.h"
#include "rules/LinkCodes.h"
#include "tools/LzString.h"
#include "tools/Problems.h"
#include "tools/Summary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace {

using TJson = nlohmann::ordered_json;

const char kLink[] = "https://www.f-puzzles.com/?load=";
const char kMark[] = "a cage";

std::string CellKey(int row, int column) {
    return "R" + std::to_string(row + 1) + "C" + std::to_string(column + 1);
}

// Each cell's region: the index in the alphabet of its area's symbol, which the reader takes
// back to the same symbol; the rows for no areas. A symbol outside the alphabet (a puzzle that
// cannot be right) takes the numbers after the alphabet's, in reading order.
std::vector<int> Regions(const TPuzzleRecord& puzzle) {
    const int n = puzzle.Dim;
    std::vector<int> regions(std::size_t(n * n));
    std::string outside;
    for (int i = 0; i < n * n; ++i) {
        if (!puzzle.NumberPlace) {
            regions[std::size_t(i)] = i / n;
            continue;
        }
        const char a = puzzle.Areas[std::size_t(i / n)][std::size_t(i % n)];
        std::size_t index = puzzle.Alphabet.find(a);
        if (index == std::string::npos) {
            if (outside.find(a) == std::string::npos)
                outside += a;
            index = puzzle.Alphabet.size() + outside.find(a);
        }
        regions[std::size_t(i)] = int(index);
    }
    return regions;
}

bool AreRows(const std::vector<int>& regions, int n) {
    for (int i = 0; i < n * n; ++i)
        if (regions[std::size_t(i)] != i / n)
            return false;
    return true;
}

// The value of a symbol: its digit, 10 for '0'; with another alphabet its place from 1.
int ValueOf(char s, const std::string& alphabet, bool digits) {
    if (digits)
        return s == '0' ? 10 : s - '0';
    return int(alphabet.find(s)) + 1;
}

} // namespace

bool FPuzzlesFromPuzzle(const TPuzzleRecord& puzzle, bool lossy, std::string& json,
                        std::string& why, std::vector<std::string>* lost) {
    const int n = puzzle.Dim;
    const bool digits = puzzle.Alphabet == DigitAlphabet(n);
    if (n < 3) {
        why = "f-puzzles boards are 3 x 3 and larger";
        return false;
    }
    if (puzzle.LineMagic && (!digits || n == 10)) {
        why = "f-puzzles holds the digits 1 to N, and this Line Magic puzzle's sums are of " +
              QuotedText(puzzle.Alphabet);
        return false;
    }
    const std::vector<int> regions = Regions(puzzle);
    if (puzzle.NumberPlace && AreRows(regions, n)) {
        why = "f-puzzles regions that are the rows read back as a board without areas";
        return false;
    }
    std::vector<std::string> losses;
    if (!digits)
        losses.push_back("the alphabet " + QuotedText(puzzle.Alphabet) +
                         ", written as the digits 1 to " + std::to_string(n));
    if (!losses.empty() && !lossy) {
        why = "f-puzzles cannot carry " + losses.front() + " (--lossy leaves it out)";
        return false;
    }
    why = GivenOutsideAlphabet(puzzle);
    if (!why.empty())
        return false;
    TJson out;
    out["size"] = n;
    out["title"] = TypeName(puzzle) + " " + std::to_string(n) + " x " + std::to_string(n);
    out["author"] = "";
    out["ruleset"] = RuleText(puzzle, kMark);
    TJson grid = TJson::array();
    for (int r = 0; r < n; ++r) {
        TJson row = TJson::array();
        for (int c = 0; c < n; ++c) {
            TJson cell;
            const char s = puzzle.Givens[std::size_t(r)][std::size_t(c)];
            if (s != ' ') {
                cell["value"] = ValueOf(s, puzzle.Alphabet, digits);
                cell["given"] = true;
            }
            cell["region"] = regions[std::size_t(r * n + c)];
            row.push_back(cell);
        }
        grid.push_back(row);
    }
    out["grid"] = grid;
    if (puzzle.Diagonals) {
        out["diagonal+"] = true;
        out["diagonal-"] = true;
    }
    if (puzzle.LineMagic) {
        TJson cages = TJson::array();
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const std::int32_t link = puzzle.Links[std::size_t(r)][std::size_t(c)];
                if (MarksRightPair(link) && c + 1 < n)
                    cages.push_back({{"cells", {CellKey(r, c), CellKey(r, c + 1)}},
                                     {"value", std::to_string(puzzle.MagicSum)}});
                if (MarksLowerPair(link) && r + 1 < n)
                    cages.push_back({{"cells", {CellKey(r, c), CellKey(r + 1, c)}},
                                     {"value", std::to_string(puzzle.MagicSum)}});
            }
        out["killercage"] = cages;
    }
    if (puzzle.HasSolution) {
        TJson solution = TJson::array();
        for (const std::string& row : puzzle.Solution)
            for (char s : row) {
                if (puzzle.Alphabet.find(s) == std::string::npos) {
                    why = "the stored solution holds '" + QuotedText(std::string(1, s)) +
                          "', which is not in the alphabet";
                    return false;
                }
                solution.push_back(ValueOf(s, puzzle.Alphabet, digits));
            }
        out["solution"] = solution;
    }
    json = out.dump();
    if (lost != nullptr)
        *lost = losses;
    return true;
}

std::string FPuzzlesLink(const std::string& json) {
    return kLink + CompressToBase64(json);
}

namespace {

// Where a byte offset of the text lies: "line 3, column 7".
std::string Place(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::size_t line =
        std::size_t(std::count(text.begin(), text.begin() + long(offset), '\n'));
    const std::size_t start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column =
        start == std::string::npos || offset == 0 ? offset : offset - start - 1;
    return "line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1);
}

// %2B and the like in a link, as a browser's address bar may leave them.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The JSON text of a link, of compressed data, or of JSON itself.
bool JsonText(const std::string& text, std::string& json, std::string& why) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        why = "no JSON and no link";
        return false;
    }
    if (text[start] == '{') {
        json = text;
        return true;
    }
    std::string data = text.substr(start, text.find_last_not_of(" \t\r\n") + 1 - start);
    const std::size_t load = data.find("load=");
    const std::size_t pad = data.find("/fpuzzles");
    if (load != std::string::npos)
        data = data.substr(load + 5, data.find('&', load) - load - 5);
    else if (pad != std::string::npos)
        data = data.substr(pad + 9, data.find_first_of("?&#", pad) - pad - 9);
    data = PercentDecoded(data);
    if (!DecompressFromBase64(data, json, why, std::size_t(1) << 20)) {
        why = "the link's data: " + why;
        return false;
    }
    return true;
}

// The keys of a puzzle's JSON that hold what the rules here express; every other key must be
// empty (false, an empty text or an empty list).
const std::set<std::string> kKeys = {"size",      "title",     "author",     "ruleset", "grid",
                                     "diagonal+", "diagonal-", "killercage", "solution"};

bool IsEmpty(const TJson& value) {
    return value.is_null() || (value.is_boolean() && !value.get<bool>()) ||
           (value.is_array() && value.empty()) ||
           (value.is_string() && value.get<std::string>().empty()) ||
           (value.is_object() && value.empty());
}

bool WholeNumber(const TJson& value, int& number) {
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v < -1000 || v > 1000)
            return false;
        number = int(v);
        return true;
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text.empty() || text.size() > 4 ||
            text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        number = std::stoi(text);
        return true;
    }
    return false;
}

// The magic sum the rules text states in our words ("add up to 9; no other neighbours do"), or
// -1.
int StatedSum(const std::string& rules) {
    const std::string before = "add up to ";
    const std::string after = "; no other neighbours do";
    const std::size_t at = rules.find(before);
    if (at == std::string::npos)
        return -1;
    std::size_t end = at + before.size();
    while (end < rules.size() && std::isdigit(static_cast<unsigned char>(rules[end])))
        ++end;
    if (end == at + before.size() || end - at - before.size() > 3 ||
        rules.compare(end, after.size(), after) != 0)
        return -1;
    return std::stoi(rules.substr(at + before.size(), end - at - before.size()));
}

bool CellOf(const TJson& key, int n, int& row, int& column) {
    if (!key.is_string())
        return false;
    const std::string text = key.get<std::string>();
    const std::size_t c = text.find_first_of("Cc");
    if (text.size() < 4 || (text[0] != 'R' && text[0] != 'r') || c == std::string::npos || c < 2 ||
        c + 1 >= text.size() || text.find_first_not_of("0123456789", 1) != c ||
        text.find_first_not_of("0123456789", c + 1) != std::string::npos || c > 3 ||
        text.size() - c > 3)
        return false;
    row = std::stoi(text.substr(1, c - 1)) - 1;
    column = std::stoi(text.substr(c + 1)) - 1;
    return row >= 0 && row < n && column >= 0 && column < n;
}

// The symbol of a value 1 to N: the digit, '0' for 10.
char SymbolOf(int value) {
    return value == 10 ? '0' : char('0' + value);
}

bool ReadPuzzle(const TJson& in, TPuzzleRecord& read, std::string& why) {
    if (!in.is_object()) {
        why = "the JSON is no object of a puzzle";
        return false;
    }
    for (const auto& [key, value] : in.items())
        if (kKeys.count(key) == 0 && !IsEmpty(value)) {
            why = "\"" + QuotedText(key) + "\", which is no rule here";
            return false;
        }
    int n = 0;
    if (!in.contains("size") || !WholeNumber(in["size"], n) || n < 3 || n > 10) {
        why = "\"size\" is no board of 3 x 3 to 10 x 10";
        return false;
    }
    read = BlankRecord(n);
    read.Alphabet = DigitAlphabet(n);
    read.NumbersAlphabet = true;
    const TJson& grid = in.contains("grid") ? in["grid"] : TJson();
    if (!grid.is_array() || int(grid.size()) != n) {
        why = "\"grid\" does not hold " + std::to_string(n) + " rows";
        return false;
    }
    std::vector<int> regions(std::size_t(n * n), -1);
    int blockRows = 0, blockColumns = 0;
    const bool blocks = DefaultBlocks(n, blockRows, blockColumns);
    for (int r = 0; r < n; ++r) {
        if (!grid[std::size_t(r)].is_array() || int(grid[std::size_t(r)].size()) != n) {
            why = "\"grid\" row " + std::to_string(r + 1) + " does not hold " + std::to_string(n) +
                  " cells";
            return false;
        }
        for (int c = 0; c < n; ++c) {
            const TJson& cell = grid[std::size_t(r)][std::size_t(c)];
            const std::string where = CellName(r, c) + ": ";
            if (!cell.is_object()) {
                why = where + "the cell is no object";
                return false;
            }
            for (const auto& [key, value] : cell.items())
                if (key != "value" && key != "given" && key != "region" && !IsEmpty(value)) {
                    why = where + "\"" + QuotedText(key) + "\", which is no part of a puzzle here";
                    return false;
                }
            int region = blocks ? r / blockRows * (n / blockColumns) + c / blockColumns : r;
            if (cell.contains("region") && !WholeNumber(cell["region"], region)) {
                why = where + "\"region\" is no number";
                return false;
            }
            if (region < 0 || region >= n) {
                why = where + "the region " + std::to_string(region) + " is not one of 0 to " +
                      std::to_string(n - 1);
                return false;
            }
            regions[std::size_t(r * n + c)] = region;
            if (cell.contains("value") && !cell["value"].is_null()) {
                int value = 0;
                const bool given = cell.contains("given") && cell["given"].is_boolean() &&
                                   cell["given"].get<bool>();
                if (!given) {
                    why = where + "a value that is not given (a player's entry)";
                    return false;
                }
                if (!WholeNumber(cell["value"], value) || value < 1 || value > n) {
                    why = where + "the value is not one of 1 to " + std::to_string(n);
                    return false;
                }
                read.Givens[std::size_t(r)][std::size_t(c)] = SymbolOf(value);
            }
        }
    }
    if (!AreRows(regions, n)) {
        read.NumberPlace = true;
        for (int i = 0; i < n * n; ++i)
            read.Areas[std::size_t(i / n)][std::size_t(i % n)] =
                read.Alphabet[std::size_t(regions[std::size_t(i)])];
    }
    const bool plus = in.contains("diagonal+") && !IsEmpty(in["diagonal+"]);
    const bool minus = in.contains("diagonal-") && !IsEmpty(in["diagonal-"]);
    if (plus != minus) {
        why = "one diagonal alone: the rules here hold both diagonals or none";
        return false;
    }
    read.Diagonals = plus;
    const std::string rules =
        in.contains("ruleset") && in["ruleset"].is_string() ? in["ruleset"].get<std::string>() : "";
    const int sum = StatedSum(rules);
    if (sum >= 0) {
        read.LineMagic = true;
        read.MagicSum = sum;
    }
    if (in.contains("killercage") && !IsEmpty(in["killercage"])) {
        const TJson& cages = in["killercage"];
        if (!cages.is_array() || sum < 0) {
            why = "killer cages, which the rules here hold only as Line Magic pairs: two "
                  "neighbours each, under a rule text that no other neighbours add up to the sum";
            return false;
        }
        for (std::size_t k = 0; k < cages.size(); ++k) {
            const TJson& cage = cages[k];
            const std::string where = "killer cage " + std::to_string(k + 1) + ": ";
            int value = 0, r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (!cage.is_object() || !cage.contains("cells") || !cage["cells"].is_array() ||
                cage["cells"].size() != 2 || !CellOf(cage["cells"][0], n, r1, c1) ||
                !CellOf(cage["cells"][1], n, r2, c2)) {
                why = where + "not two cells of the board";
                return false;
            }
            if (!cage.contains("value") || !WholeNumber(cage["value"], value) || value != sum) {
                why = where + "its sum is not the magic sum " + std::to_string(sum) +
                      " of the rules text";
                return false;
            }
            if (std::abs(r1 - r2) + std::abs(c1 - c2) != 1) {
                why = where + CellName(r1, c1) + " and " + CellName(r2, c2) + " are no neighbours";
                return false;
            }
            const int r = std::min(r1, r2), c = std::min(c1, c2);
            std::int32_t& link = read.Links[std::size_t(r)][std::size_t(c)];
            link = LinkCode(MarksRightPair(link) || r1 == r2, MarksLowerPair(link) || c1 == c2);
        }
    }
    if (in.contains("solution") && !IsEmpty(in["solution"])) {
        const TJson& solution = in["solution"];
        if (!solution.is_array() || int(solution.size()) != n * n) {
            why = "\"solution\" does not hold the " + std::to_string(n * n) + " cells";
            return false;
        }
        for (int i = 0; i < n * n; ++i) {
            int value = 0;
            if (!WholeNumber(solution[std::size_t(i)], value) || value < 1 || value > n) {
                why = "\"solution\": " + CellName(i / n, i % n) + " is not one of 1 to " +
                      std::to_string(n);
                return false;
            }
            read.Solution[std::size_t(i / n)][std::size_t(i % n)] = SymbolOf(value);
        }
        read.HasSolution = true;
    }
    return true;
}

} // namespace

bool PuzzleFromFPuzzles(const std::string& text, TPuzzleRecord& puzzle, std::string& why) {
    std::string json;
    if (!JsonText(text, json, why))
        return false;
    TJson in;
    try {
        in = TJson::parse(json);
    } catch (const TJson::parse_error& e) {
        why = "the JSON does not parse at " + Place(json, e.byte == 0 ? 0 : e.byte - 1);
        return false;
    }
    TPuzzleRecord read;
    return ReadPuzzle(in, read, why) && TakeIfRight(read, puzzle, why);
}
