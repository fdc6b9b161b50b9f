// vtx hint: the next step from the progress stored in a puzzle file, after any entry that
// contradicts the solution.
#include "tools/Hint.h"
#include "cli/Budget.h"
#include "cli/Command.h"
#include "cli/Steps.h"
#include "tools/Explain.h"
#include "tools/PuzzleFile.h"

#include <iostream>
#include <memory>
#include <vector>

namespace {

// Registers the hint command, which looks for the next step in one puzzle file and prints it as
// text or JSON. The file is opened and the hint found under the search budget; a failure in either
// leaves by an exception before anything is printed. A found hint brings the wrong entries, a
// solved flag and a list of steps, and the level chosen decides how much of those steps is shown.
// Both outputs draw on the same hint, so a change to what a level reveals has to be made in each.
struct THintOptions {
    std::string File;
    std::string Level = "full";
    bool Json = false;
    TSearchBudget Budget;
};

// "locked candidates in row 3, then hidden single in area 4"; the same phrase for steps in a
// row once, with how often.
std::string Techniques(const THint& hint, const TUnitTable& units) {
    // Two lists kept in step: times[i] counts how often phrases[i] came in a row. Only the last
    // phrase is compared, so the order of the steps survives: steps A, A, B, A give "A (twice),
    // then B, then A".
    std::vector<std::string> phrases;
    std::vector<int> times;
    for (const Search::TStep& step : hint.Steps) {
        const std::string place = StepPlace(step, units);
        const std::string phrase =
            TechniqueText(step.Technique) + (place.empty() ? "" : " " + place);
        if (!phrases.empty() && phrases.back() == phrase) {
            ++times.back();
            continue;
        }
        phrases.push_back(phrase);
        times.push_back(1);
    }
    std::string text;
    for (std::size_t i = 0; i < phrases.size(); ++i)
        text += (i > 0 ? ", then " : "") + phrases[i] +
                (times[i] == 2  ? " (twice)"
                 : times[i] > 2 ? " (" + std::to_string(times[i]) + " times)"
                                : "");
    return text;
}

int Hint(const THintOptions& options) {
    TPuzzle puzzle;
    const TOpenResult opened = OpenPuzzle(options.File, puzzle);
    if (!opened.Loaded)
        throw std::runtime_error(opened.Error);
    Search::TGradeOptions bounds;
    ApplyGradingBudget(options.Budget, bounds);
    const THint hint = FindHint(puzzle, bounds);
    if (hint.Status != Search::TGradeStatus::Graded) {
        // NotGradedText takes a grading result, so the fields that tell why the search ended are
        // carried over into one. The last argument is empty because a single file has no count of
        // files done.
        Search::TGradeResult ended;
        ended.Status = hint.Status;
        ended.Message = hint.Message;
        ended.Nodes = hint.Nodes;
        throw std::runtime_error(InputName(options.File) + ": " +
                                 NotGradedText(ended, options.Budget, bounds, ""));
    }
    const int n = puzzle.Dim;
    const TRuleSet rules(puzzle);
    const TUnitTable& units = rules.Units();
    // The cell the hint fills: the placement that ends its steps.
    std::string cell;
    // No break: a later placement overwrites an earlier one, so the last step that places
    // something names the cell. It stays empty when no step places anything, as when there are no
    // steps.
    for (const Search::TStep& step : hint.Steps)
        if (!step.Placements.empty())
            cell = CellText(step.Placements.front().Cell, n);

    if (options.Json) {
        nlohmann::json report = {{"file", options.File}, {"hintLevel", options.Level}};
        nlohmann::json wrong = nlohmann::json::array();
        // The two symbols are single characters, which the JSON library would write as numbers; a
        // string of length one keeps them readable, "6" and not 54.
        for (const TWrongEntry& entry : hint.Wrong)
            wrong.push_back({{"cell", CellText(entry.Cell, n)},
                             {"holds", std::string(1, entry.Held)},
                             {"solution", std::string(1, entry.Solution)},
                             {"text", WrongEntryText(entry, n)}});
        report["wrong"] = wrong;
        report["solved"] = hint.Solved;
        nlohmann::json steps = nlohmann::json::array();
        for (const Search::TStep& step : hint.Steps) {
            // Only the full level gives the whole step. The other two build a brief one below, so
            // that a script asking for less is not handed the answer.
            if (options.Level == "full") {
                steps.push_back(StepJson(step, units));
                continue;
            }
            nlohmann::json brief = {{"technique", Search::TechniqueName(step.Technique)},
                                    {"where", StepPlace(step, units)}};
            // The cell goes on the step that fills it and not on the eliminations before it; at
            // the technique level it is left out altogether.
            if (options.Level == "place" && !step.Placements.empty())
                brief["cell"] = cell;
            steps.push_back(brief);
        }
        report["steps"] = steps;
        PrintJson(report);
        return exitOk;
    }

    // Wrong entries are printed at each level and ahead of the solved test, so they are seen
    // whatever the hint itself turns out to be.
    for (const TWrongEntry& entry : hint.Wrong)
        std::cout << WrongEntryText(entry, n) << "\n";
    if (hint.Solved) {
        std::cout << "the puzzle is solved\n";
        return exitOk;
    }
    // The last branch serves "full", the one value left once the parser has checked --level
    // against its three choices.
    if (options.Level == "technique")
        std::cout << "try " << Techniques(hint, units) << "\n";
    else if (options.Level == "place")
        std::cout << "fill " << cell << ": " << Techniques(hint, units) << "\n";
    else
        for (std::size_t i = 0; i < hint.Steps.size(); ++i)
            std::cout << i + 1 << ". " << StepText(hint.Steps[i], units) << "\n";
    return exitOk;
}

} // namespace

TCommand AddHintCommand(CLI::App& vtx) {
    // Shared with the action returned below, since parsing and running both happen after this
    // function has ended.
    auto options = std::make_shared<THintOptions>();
    CLI::App* app = vtx.add_subcommand(
        "hint", "The next step from a puzzle's stored progress, easiest technique first.");
    app->add_option("FILE", options->File, "Puzzle file (.vtx); - reads it from standard input")
        ->required();
    app->add_option("--level", options->Level,
                    "How much to tell: technique (what to try and where), place (also the cell "
                    "to fill), full (every step in words; the default)")
        ->check(CLI::IsMember({"technique", "place", "full"}));
    AddSearchBudget(*app, options->Budget);
    app->add_flag("--json", options->Json, "One JSON object, for scripts");
    app->footer(HelpFooter(
        "Starts from the board as the file's progress leaves it (the givens when none is "
        "stored). An entry that contradicts the solution is named first, each on its own line "
        "('r4c4 holds 6, the solution has 2'); the hint then goes on as if those cells were "
        "cleared. It runs up to the next cell that can be filled: steps that only rule out "
        "candidates come first, as the file keeps no candidates. A full and right board says "
        "'the puzzle is solved'. The search that decides uniqueness gives up after 5000000 "
        "nodes unless --time-limit or --node-limit sets its bound.\n"
        "Exit 0 when a hint was given, 1 when the file does not load or the puzzle has no "
        "unique solution."));
    return {app, [options] { return Hint(*options); }};
}
