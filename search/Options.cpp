// The generator's options: their check, names and parsing.
#include "rules/Layouts.h"
#include "rules/Units.h"
#include "search/Generator.h"
#include "search/internal/Orders.h"

#include <set>
#include <string>

namespace Search {
namespace {

bool IsDigit(char s) {
    return s >= '0' && s <= '9';
}

// The sums that two different symbols of a digit alphabet add up to, as neighbours in a row or
// a column do, listed for a message: "3 to 11", or each one when there are gaps.
std::set<int> PairSums(const std::string& alphabet) {
    std::set<int> sums;
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        for (std::size_t j = i + 1; j < alphabet.size(); ++j)
            sums.insert((alphabet[i] - '0') + (alphabet[j] - '0'));
    return sums;
}

std::string SumsText(const std::set<int>& sums) {
    if (*sums.rbegin() - *sums.begin() + 1 == int(sums.size()))
        return std::to_string(*sums.begin()) + " to " + std::to_string(*sums.rbegin());
    std::string text;
    for (int sum : sums)
        text += (text.empty() ? "" : ", ") + std::to_string(sum);
    return text;
}

// Why a Line Magic puzzle can mark no pair with the magic sum, or the empty text.
std::string MagicSumRefusal(const TGenerateOptions& options) {
    if (options.Kind != TKind::LineMagic || !options.MagicSum || options.Dim < 2)
        return "";
    const std::string alphabet =
        options.Alphabet.empty() ? DigitAlphabet(options.Dim) : options.Alphabet;
    const std::set<int> sums = PairSums(alphabet);
    if (sums.count(*options.MagicSum) != 0)
        return "";
    return "no two different symbols of " + alphabet + " add up to the magic sum " +
           std::to_string(*options.MagicSum) + "; they reach " + SumsText(sums);
}

} // namespace

std::string CheckOptions(const TGenerateOptions& options) {
    const int n = options.Dim;
    if (n < 1 || n > maxDim)
        return "N must be from 1 to 10";
    if (options.Kind == TKind::Blocks) {
        if (options.BlockRows < 1 || options.BlockColumns < 1)
            return "blocks need at least one row and one column";
        if (options.BlockRows * options.BlockColumns != n)
            return "blocks of " + std::to_string(options.BlockRows) + " x " +
                   std::to_string(options.BlockColumns) +
                   " cells need N = " + std::to_string(options.BlockRows * options.BlockColumns);
    }
    const bool diagonals = options.Kind == TKind::Veltrix || options.Diagonals;
    if (diagonals && (n == 2 || n == 3))
        return "no board of N = 2 or 3 has both diagonals distinct";
    if (!options.Alphabet.empty()) {
        const std::string& a = options.Alphabet;
        if (int(a.size()) != n)
            return "the alphabet must have N = " + std::to_string(n) + " symbols";
        if (std::set<char>(a.begin(), a.end()).size() != a.size())
            return "the alphabet must not repeat a symbol";
        for (char s : a)
            if (s == ' ' || s == '*' || s == '-')
                return "the alphabet must not hold the space, '*' or '-'";
        for (char s : a)
            if (s == '\n' || s == '\r')
                return "the alphabet must not hold a line end, which a puzzle file cannot hold";
        if (options.Kind == TKind::LineMagic)
            for (char s : a)
                if (!IsDigit(s))
                    return "a Line Magic alphabet must be digits";
    }
    const std::string refusal = MagicSumRefusal(options);
    if (!refusal.empty())
        return refusal;
    // An order that the kind can never meet says more than the level it implies.
    const std::string order = OrderRefusal(options);
    return order.empty() ? LevelRefusal(options) : order;
}

const char* KindName(TKind kind) {
    switch (kind) {
    case TKind::Latin:
        return "latin";
    case TKind::Veltrix:
        return "veltrix";
    case TKind::Blocks:
        return "blocks";
    case TKind::Jigsaw:
        return "jigsaw";
    case TKind::LineMagic:
        return "linemagic";
    }
    return "";
}

const char* SymmetryName(TSymmetry symmetry) {
    switch (symmetry) {
    case TSymmetry::None:
        return "none";
    case TSymmetry::Rotate:
        return "rotate";
    case TSymmetry::Rotate90:
        return "rotate90";
    case TSymmetry::Mirror:
        return "mirror";
    case TSymmetry::Flip:
        return "flip";
    case TSymmetry::Mirrors:
        return "mirrors";
    case TSymmetry::Diagonal:
        return "diagonal";
    case TSymmetry::Diagonals:
        return "diagonals";
    }
    return "";
}

const char* DifficultyName(TDifficulty difficulty) {
    return difficulty == TDifficulty::Logic ? "logic" : "any";
}

bool ParseKind(const std::string& text, TKind& kind) {
    for (TKind k : {TKind::Latin, TKind::Veltrix, TKind::Blocks, TKind::Jigsaw, TKind::LineMagic})
        if (text == KindName(k)) {
            kind = k;
            return true;
        }
    return false;
}

bool ParseSymmetry(const std::string& text, TSymmetry& symmetry) {
    for (TSymmetry s : AllSymmetries)
        if (text == SymmetryName(s)) {
            symmetry = s;
            return true;
        }
    return false;
}

bool ParseDifficulty(const std::string& text, TDifficulty& difficulty) {
    for (TDifficulty d : {TDifficulty::Logic, TDifficulty::Any})
        if (text == DifficultyName(d)) {
            difficulty = d;
            return true;
        }
    return false;
}

} // namespace Search
