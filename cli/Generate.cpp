// vtx generate: unique, minimal puzzles of every kind in quantity, written as puzzle files.
#include "cli/Command.h"
#include "cli/Interrupt.h"
#include "cli/Progress.h"
#include "cli/SaveMany.h"
#include "tools/LineFormat.h"

#include "engine/FileFormat.h"
#include "search/Generator.h"

#include <filesystem>
#include <memory>
#include <random>
#include <thread>

namespace {

struct TGenerateCommandOptions {
    int Dim = 0;
    std::string Kind = "veltrix";
    std::string Blocks;
    bool Diagonals = false;
    std::string Symmetry = "rotate";
    std::string Difficulty = "logic";
    std::string Alphabet;
    std::int32_t MagicSum = 0;
    bool HasMagicSum = false;
    std::uint64_t Seed = 0;
    bool HasSeed = false;
    int Count = 1;
    int Jobs = 0;
    std::string Output = ".";
    std::string Name;
    bool Json = false;
};

// The block shape closest to square for N, the wider side across: 2x3 for 6, 3x3 for 9.
bool DefaultBlocks(int n, int& rows, int& columns) {
    for (rows = 1; rows * rows <= n; ++rows)
        ;
    for (--rows; rows > 1; --rows)
        if (n % rows == 0) {
            columns = n / rows;
            return true;
        }
    return false;
}

// "Veltrix", "NumberPlace", "Jigsaw", "LineMagic", "Latin": the first part of the files' names.
std::string KindTitle(Search::TKind kind) {
    switch (kind) {
    case Search::TKind::Latin:
        return "Latin";
    case Search::TKind::Veltrix:
        return "Veltrix";
    case Search::TKind::Blocks:
        return "NumberPlace";
    case Search::TKind::Jigsaw:
        return "Jigsaw";
    case Search::TKind::LineMagic:
        return "LineMagic";
    }
    return "";
}

Search::TGenerateOptions GeneratorOptions(const TGenerateCommandOptions& o) {
    Search::TGenerateOptions options;
    options.Dim = o.Dim;
    Search::ParseKind(o.Kind, options.Kind);
    Search::ParseSymmetry(o.Symmetry, options.Symmetry);
    Search::ParseDifficulty(o.Difficulty, options.Difficulty);
    options.Diagonals = o.Diagonals;
    options.Alphabet = o.Alphabet;
    if (!o.Blocks.empty() && options.Kind != Search::TKind::Blocks)
        throw UsageError("--blocks is for --kind blocks");
    if (o.HasMagicSum && options.Kind != Search::TKind::LineMagic)
        throw UsageError("--magic-sum is for --kind linemagic");
    if (o.HasMagicSum)
        options.MagicSum = o.MagicSum;
    if (options.Kind == Search::TKind::Blocks) {
        if (o.Blocks.empty()) {
            if (!DefaultBlocks(o.Dim, options.BlockRows, options.BlockColumns))
                throw UsageError("N = " + std::to_string(o.Dim) +
                                 " has no rectangular blocks; name them with --blocks RxC or "
                                 "use --kind jigsaw");
        } else if (!ParseBlocks(o.Blocks, options.BlockRows, options.BlockColumns)) {
            throw UsageError("--blocks: expected RxC, such as 2x3: " + o.Blocks);
        }
    }
    const std::string refusal = Search::CheckOptions(options);
    if (!refusal.empty())
        throw UsageError(refusal);
    return options;
}

nlohmann::json Report(const Search::TGeneratedPuzzle& made, const std::string& path,
                      const Search::TGenerateOptions& options) {
    return {{"file", path},
            {"seed", made.Seed},
            {"kind", Search::KindName(options.Kind)},
            {"dimension", made.Record.Dim},
            {"givens", made.Grade.Givens},
            {"propagationSolves", made.Grade.PropagationSolves},
            {"searchNodes", made.Grade.SearchNodes},
            {"restarts", made.Grade.Restarts}};
}

// The files of one run: the folder, the names' first part and the width of their numbers.
struct TFileNames {
    std::string Folder;
    std::string Name;
    std::size_t Digits = 1;

    // NAME-i.vtx, i counted from 1 and padded to sort.
    std::string Of(int index) const {
        std::string number = std::to_string(index + 1);
        number.insert(0, Digits - number.size(), '0');
        return (std::filesystem::path(Folder) / (Name + "-" + number + ".vtx")).string();
    }
};

// One batch's puzzles as files to write and their reports; counts the refused ones.
struct TBatch {
    std::vector<TPendingFile> Files;
    std::vector<nlohmann::json> Reports;
    int Refused = 0;
    std::string Refusal;
};

TBatch MakeBatch(const Search::TGenerateOptions& options, std::uint64_t seed, int first, int count,
                 int jobs, const TFileNames& names, TProgressBar& bar,
                 const TInterrupt& interrupt) {
    const std::vector<Search::TGenerateResult> results = Search::GenerateBatch(
        options, seed + std::uint64_t(first), count, jobs,
        [&](int done, int) { bar.Update(first + done); }, interrupt.Flag());
    TBatch batch;
    for (int i = 0; i < count; ++i) {
        const Search::TGenerateResult& result = results[std::size_t(i)];
        if (result.Status == Search::TGenerateStatus::Refused) {
            ++batch.Refused;
            batch.Refusal = result.Message;
        }
        if (result.Status != Search::TGenerateStatus::Done)
            continue;
        batch.Files.push_back({names.Of(first + i), {}});
        WritePuzzleLines(result.Puzzle.Record, nullptr, batch.Files.back().Lines);
        batch.Reports.push_back(Report(result.Puzzle, batch.Files.back().Path, options));
    }
    return batch;
}

int Generate(const TGenerateCommandOptions& o) {
    const Search::TGenerateOptions options = GeneratorOptions(o);
    MakeOutputFolder(o.Output);
    const std::uint64_t seed = o.HasSeed ? o.Seed : std::random_device()();
    const int jobs = o.Jobs > 0 ? o.Jobs : int(std::max(1U, std::thread::hardware_concurrency()));
    TFileNames names;
    names.Folder = o.Output;
    names.Name = o.Name.empty() ? KindTitle(options.Kind) + "-" + std::to_string(o.Dim) + "x" +
                                      std::to_string(o.Dim)
                                : o.Name;
    names.Digits = std::to_string(o.Count).size();

    const TInterrupt interrupt;
    TProgressBar bar(o.Count, "puzzles");
    // Batches of a few puzzles per job, each written while the next is made, so that Ctrl-C
    // keeps every finished puzzle; puzzle i is the puzzle of seed + i whatever the batches.
    const int chunk = std::max(8, 8 * jobs);
    TBackgroundSaver saver;
    std::vector<nlohmann::json> reported; // of the batch being written
    auto saved = [&] {
        const int count = saver.Wait();
        if (o.Json)
            for (const nlohmann::json& report : reported)
                PrintJson(report);
        return count;
    };
    int written = 0;
    int refused = 0;
    std::string refusal;
    for (int first = 0; first < o.Count && !interrupt.Requested(); first += chunk) {
        TBatch batch = MakeBatch(options, seed, first, std::min(chunk, o.Count - first), jobs,
                                 names, bar, interrupt);
        refused += batch.Refused;
        if (batch.Refused > 0)
            refusal = batch.Refusal;
        written += saved();
        saver.Start(std::move(batch.Files));
        reported = std::move(batch.Reports);
    }
    written += saved();

    std::string summary = std::to_string(written) + " of " + std::to_string(o.Count) + " " +
                          Search::KindName(options.Kind) + " puzzles written to " + o.Output +
                          " (seed " + std::to_string(seed) + ", " + std::to_string(jobs) +
                          (jobs == 1 ? " job)" : " jobs)");
    if (interrupt.Requested())
        summary = "stopped by Ctrl-C: " + summary;
    bar.Finish(summary);
    if (refused > 0)
        throw std::runtime_error(refusal);
    return interrupt.Requested() ? exitInterrupted : exitOk;
}

} // namespace

TCommand AddGenerateCommand(CLI::App& vtx) {
    auto o = std::make_shared<TGenerateCommandOptions>();
    CLI::App* app = vtx.add_subcommand(
        "generate", "Make unique, minimal puzzles of a kind, written as puzzle files.");
    app->add_option("--dim", o->Dim, "N, the board's size: 1 to 10")
        ->required()
        ->check(CLI::Range(1, 10));
    app->add_option("--kind", o->Kind,
                    "latin (rows and columns), veltrix (and both diagonals; the default), "
                    "blocks (Number Place with rectangular blocks), jigsaw (Number Place with "
                    "random connected areas), linemagic (digits; neighbours that add up to the "
                    "magic sum are marked)")
        ->check(CLI::IsMember({"latin", "veltrix", "blocks", "jigsaw", "linemagic"}));
    app->add_option("--blocks", o->Blocks,
                    "Blocks of R rows x C columns, N = R x C (default: the squarest, 2x3 for 6)");
    app->add_flag("--diagonals", o->Diagonals, "Both diagonals hold distinct symbols too");
    std::vector<std::string> symmetries;
    for (Search::TSymmetry s : Search::AllSymmetries)
        symmetries.push_back(Search::SymmetryName(s));
    app->add_option("--symmetry", o->Symmetry,
                    "Where the givens stand, the same after: none (anywhere), rotate (a half "
                    "turn; the default), rotate90 (a quarter turn), mirror (left and right "
                    "swapped), flip (top and bottom swapped), mirrors (both), diagonal (a "
                    "mirror in the main diagonal) or diagonals (mirrors in both diagonals)")
        ->check(CLI::IsMember(symmetries));
    app->add_option("--difficulty", o->Difficulty,
                    "logic (the propagation solver completes it; the default) or any (unique, "
                    "whatever it takes)")
        ->check(CLI::IsMember({"logic", "any"}));
    app->add_option("--alphabet", o->Alphabet,
                    "The N symbols (default: digits 1 to N, 0 to 9 for N = 10)");
    app->add_option("--magic-sum", o->MagicSum,
                    "Line Magic's sum (default: the smallest plus the largest digit)")
        ->each([o](const std::string&) { o->HasMagicSum = true; });
    app->add_option("--seed", o->Seed,
                    "Start of the seeds: puzzle i is made from seed + i "
                    "(default: a random seed, shown at the end)")
        ->each([o](const std::string&) { o->HasSeed = true; });
    app->add_option("--count", o->Count, "How many puzzles (default 1)")
        ->check(CLI::PositiveNumber);
    app->add_option("--jobs", o->Jobs, "Threads (default: every core)")
        ->check(CLI::NonNegativeNumber);
    app->add_option("-o,--output", o->Output, "The folder for the files (default .)");
    app->add_option("--name", o->Name,
                    "The files' names before the number (default: kind and size, Jigsaw-6x6)");
    app->add_flag("--json", o->Json, "One JSON object per puzzle written, for scripts");
    app->footer(HelpFooter(
        "Every puzzle has exactly one solution, stored in its file, and no given can go: "
        "without any one (with a symmetry, any one group) the solution is no longer unique "
        "(any) or the propagation solver no longer completes it (logic). The files are "
        "NAME-1.vtx to NAME-K.vtx, the numbers padded to sort. The same seed gives the same "
        "puzzles whatever --jobs. On a terminal a progress bar shows the rate and the time "
        "left; a summary line ends the run. Ctrl-C stops cleanly: the puzzles finished are "
        "written, no file is left in part (exit 130)."));
    return {app, [o] { return Generate(*o); }};
}
