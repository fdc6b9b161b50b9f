// vtx print: a print-ready PDF booklet of puzzles, with their solutions at the end.
#include "cli/Budget.h"
#include "cli/Command.h"
#include "cli/GuiSession.h"
#include "cli/Interrupt.h"
#include "cli/Stream.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "render/Booklet.h"
#include "tools/Explain.h"
#include "tools/GradePuzzle.h"
#include "tools/PuzzleFile.h"
#include "tools/Walkthrough.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>

namespace {

const char* const kNothingWritten = "no booklet written";

struct TPrintOptions {
    std::vector<std::string> Files;
    std::string Output;
    int PerPage = 4;
    bool Solutions = false;
    bool Walkthrough = false;
    bool Hints = false;
    bool Labels = false;
    std::string Title;
    std::string Paper = "a4";
    std::string Sort = "files";
    TSearchBudget Budget;
    TStreamOptions Stream;
};

// The most puzzles a booklet holds: each takes its place on paper and in memory.
constexpr std::size_t kMostPuzzles = 10000;

// A puzzle's level for its caption, its place in an order by grade (level, then score; a
// puzzle that cannot be graded comes after every graded one) and the solution that grading
// proved unique, with the steps when they were recorded. A puzzle without exactly one solution
// has no level, no solution and no steps.
struct TGraded {
    std::string Level;
    int Rank = Search::levelCount;
    int Score = 0;
    TCharGrid Solution;
    bool Graded = false;
    std::vector<Search::TStep> Steps;
};

TGraded GradeOf(const TPuzzle& puzzle, const Search::TGradeOptions& bounds) {
    Search::TGradeResult result = GradePuzzle(puzzle, bounds);
    if (result.Status == Search::TGradeStatus::Cancelled)
        throw TStopped(kNothingWritten);
    if (result.Status != Search::TGradeStatus::Graded)
        return {};
    return {Search::LevelName(result.Level),
            int(result.Level),
            result.Score,
            std::move(result.Solution),
            true,
            std::move(result.Steps)};
}

// "Key step 23, forcing chain: if r1c3 is not 3 it is 6, ...": the first step of the hardest
// technique, which a stuck player most likely needs.
std::string HintOf(const TRuleSet& rules, const std::vector<Search::TStep>& steps) {
    const int key = KeyStepIndex(steps);
    if (key < 0)
        return "";
    return "Key step " + std::to_string(key + 1) + ", " +
           StepText(steps[std::size_t(key)], rules.Units());
}

int Print(TPrintOptions& options) {
    CheckLayoutOptions(options.Stream);
    if (!options.Stream.From.empty())
        CheckStreamCommandLine(options.Files, {});
    CheckOutputFile(options.Output, options.Files, false);
    CheckStandardInputOnce(options.Files);
    if (!HasExtension(options.Output, ".pdf"))
        throw UsageError("-o: the booklet is a PDF file, its name ends in .pdf: " +
                         PathText(options.Output));
    Search::TGradeOptions bounds;
    ApplyGradingBudget(options.Budget, bounds);
    bounds.RecordSteps = options.Hints || options.Walkthrough;
    std::vector<TBookletPuzzle> puzzles;
    std::vector<TGraded> grades;
    // The puzzles in their order: the files, or the stream's puzzles, which must all be good.
    std::vector<TBookletPuzzle> entries;
    if (!options.Stream.From.empty()) {
        const std::string name = InputName(options.Files.front());
        ReadStream(options.Stream, options.Files.front(), [&](std::vector<TStreamPuzzle>& window) {
            for (const TStreamPuzzle& in : window) {
                if (!in.Read)
                    throw std::runtime_error(name + ":" + std::to_string(in.Line) + ": " + in.Why +
                                             " (no booklet written)");
                if (entries.size() == kMostPuzzles)
                    throw std::runtime_error(name + ": more than " + std::to_string(kMostPuzzles) +
                                             " puzzles for one booklet (no booklet written)");
                entries.emplace_back().Puzzle.Install(in.Puzzle);
            }
        });
    } else {
        for (const std::string& path : options.Files) {
            StopIfInterrupted(kNothingWritten);
            const TOpenResult opened = OpenPuzzle(path, entries.emplace_back().Puzzle);
            if (!opened.Loaded)
                throw std::runtime_error(opened.Error + " (no booklet written)");
        }
    }
    for (TBookletPuzzle& entry : entries) {
        StopIfInterrupted(kNothingWritten);
        TGraded& graded = grades.emplace_back(GradeOf(entry.Puzzle, bounds));
        entry.Level = graded.Level;
        // The stored solution, else the unique one grading found.
        if (options.Solutions || options.Walkthrough)
            entry.Solution =
                entry.Puzzle.HasSolution ? entry.Puzzle.Solution : std::move(graded.Solution);
        entry.Explained = graded.Graded;
        if (graded.Graded && bounds.RecordSteps) {
            const TRuleSet rules(entry.Puzzle);
            if (options.Hints)
                entry.Hint = HintOf(rules, graded.Steps);
            if (options.Walkthrough)
                entry.Walkthrough = WalkthroughBoards(rules, entry.Puzzle.Givens, graded.Steps);
        }
        puzzles.push_back(std::move(entry));
    }
    if (options.Sort == "grade") {
        std::vector<std::size_t> order(puzzles.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::tie(grades[a].Rank, grades[a].Score) <
                   std::tie(grades[b].Rank, grades[b].Score);
        });
        std::vector<TBookletPuzzle> sorted;
        sorted.reserve(puzzles.size());
        for (std::size_t i : order)
            sorted.push_back(std::move(puzzles[i]));
        puzzles = std::move(sorted);
    }

    TBookletOptions booklet;
    booklet.PerPage = options.PerPage;
    booklet.Solutions = options.Solutions || options.Walkthrough;
    booklet.Walkthrough = options.Walkthrough;
    booklet.Labels = options.Labels;
    booklet.Title = options.Title;
    booklet.Paper = options.Paper == "letter" ? QPageSize::Letter : QPageSize::A4;
    booklet.Cancel = InterruptFlag();
    const TGuiSession gui;
    const QByteArray pdf = MakeBooklet(puzzles, booklet);
    StopIfInterrupted(kNothingWritten);
    ReplaceFile(options.Output, pdf.toStdString());
    return exitOk;
}

} // namespace

TCommand AddPrintCommand(CLI::App& vtx) {
    auto options = std::make_shared<TPrintOptions>();
    CLI::App* app = vtx.add_subcommand("print", "Lay puzzles out as a print-ready PDF booklet.");
    app->add_option("FILE", options->Files,
                    "Puzzle files (.vtx), printed in this order; - reads one from standard input; "
                    "with --from, one stream of puzzles")
        ->required();
    app->add_option("-o,--output", options->Output, "The booklet, a PDF file")
        ->type_name("BOOK.pdf")
        ->required();
    app->add_option("--per-page", options->PerPage, "Puzzles on a page: 1, 2, 4 or 6 (default 4)")
        ->check(CLI::IsMember({1, 2, 4, 6}));
    app->add_flag("--solutions", options->Solutions,
                  "Print the solutions in small print on the last pages (the stored one, else "
                  "the unique one the search finds)");
    app->add_flag("--walkthrough", options->Walkthrough,
                  "After the solutions (--solutions is implied), each puzzle's steps beyond the "
                  "singles as pictures with their sentences, as explain --render draws them");
    app->add_flag("--hints", options->Hints,
                  "Under each puzzle, its key step (the first of its hardest technique) in small "
                  "type");
    app->add_flag("--labels", options->Labels,
                  "Number the areas in their first cells as the steps name them (box 4, area 7)");
    app->add_option("--title", options->Title, "A title atop the first page and at every foot");
    app->add_option("--paper", options->Paper, "a4 or letter (default a4)")
        ->check(CLI::IsMember({"a4", "letter"}));
    app->add_option("--sort", options->Sort,
                    "files: in the order given (the default); grade: easiest first, by level "
                    "and then by score, puzzles without a level last")
        ->check(CLI::IsMember({"files", "grade"}));
    AddSearchBudget(*app, options->Budget);
    AddStreamOptions(*app, options->Stream, {"lines", "csv", "sgt"}, false,
                     "Read FILE as a stream of puzzles (lines, csv or sgt), printed in its order "
                     "(at most 10000; a bad line stops the booklet)");
    app->footer(HelpFooter(
        "Each puzzle gets its number, a caption (type, size, magic sum, diagonals, and its "
        "level when it has exactly one solution, which the search decides within 5000000 nodes "
        "unless --time-limit or --node-limit sets its bound), its "
        "rule in one sentence, and under the board its symbols and the magic sum "
        "(\"Sum 9\"). Areas are bordered in black and shaded in greys that differ "
        "between neighbours; both diagonals are lined in grey when they count; the "
        "pairs of a Line Magic puzzle are dots on the edges they share, so the page "
        "survives black-and-white printing. --walkthrough adds pages after the solutions: for "
        "each puzzle the steps that go beyond full houses, hidden and naked singles and sum "
        "partners, two to a row, each board as it stands before the step with the areas' "
        "labels, its units shaded, its cells outlined, the candidates that matter small in "
        "their cells, and the step's sentence under it. --hints prints the key step's sentence "
        "under each puzzle, which gives that step away but not the others. Captions, rules, "
        "hints, sentences and the title wrap or shrink, never cut. A file that does not load stops "
        "the booklet (exit 1). The "
        "output ends in .pdf and is none of the inputs, nor any puzzle file (exit 2)."));
    return {app, [options] { return Print(*options); }};
}
