// The rules of a puzzle as data: units, fill symbols and line-magic pairs.
#include "rules/RuleSet.h"

#include "rules/LinkCodes.h"

namespace {

// Why rules of these parts cannot be built, or the empty text.
std::string ProblemOf(int dim, const std::string& alphabet, bool numberPlace,
                      const TCharGrid& areas, bool lineMagic, const TIntGrid& links) {
    // The dimension is checked first, as the later checks measure against it.
    if (dim < 1 || dim > maxDim)
        return "the dimension must be from 1 to 10";
    if (int(alphabet.size()) < dim)
        return "the alphabet must have N entries";
    if (numberPlace && !IsSquare(areas, dim))
        return "the areas must be N rows of N entries";
    if (lineMagic && !IsSquare(links, dim))
        return "the links must be N rows of N entries";
    return "";
}

} // namespace

TRuleSet::TRuleSet(const TPuzzleRecord& puzzle)
    : TRuleSet(puzzle.Dim, puzzle.Alphabet, puzzle.Diagonals, puzzle.NumberPlace, puzzle.Areas,
               puzzle.LineMagic, puzzle.Links, puzzle.MagicSum) {}

// The class declares refusal_ first, so it is set before the members that test it. A refused
// description leaves alphabet_ empty and gives units_ the dimension 0.
TRuleSet::TRuleSet(int dim, const std::string& alphabet, bool diagonals, bool numberPlace,
                   const TCharGrid& areas, bool lineMagic, const TIntGrid& links,
                   std::int32_t magicSum)
    : refusal_(ProblemOf(dim, alphabet, numberPlace, areas, lineMagic, links)),
      alphabet_(refusal_.empty() ? alphabet.substr(0, std::size_t(dim)) : std::string()),
      units_(refusal_.empty() ? dim : 0, alphabet_, diagonals, numberPlace, areas),
      lineMagic_(lineMagic && refusal_.empty()) {
    // A repeated symbol enters fillSymbols_ once, at its first place: "ABA" gives "AB". The cast
    // to an unsigned byte keeps the index from going negative where char is signed.
    for (char s : alphabet_)
        if (s != ' ' && !inAlphabet_[std::uint8_t(s)]) {
            fillSymbols_ += s;
            inAlphabet_[std::uint8_t(s)] = true;
        }
    if (!lineMagic)
        return;
    magicSum_ = magicSum;
    const int n = dim;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const std::int32_t v = links[std::size_t(r)][std::size_t(c)];
            const std::uint8_t cell = std::uint8_t(r * n + c);
            // The last column has no right neighbour and the last row no lower one, so a mark
            // there is dropped. With N = 3, cell 5 (row 1, column 2) and link 3 yield only the
            // marked pair 5 and 8.
            if (c < n - 1)
                pairs_.push_back({cell, std::uint8_t(cell + 1), MarksRightPair(v)});
            if (r < n - 1)
                pairs_.push_back({cell, std::uint8_t(cell + n), MarksLowerPair(v)});
        }
}
