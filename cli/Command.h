// What every vtx command shares: how it is added to the program, its exit codes and errors.
#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>

// Exit codes: 0 everything was as asked, 1 a file or a puzzle was not (a bad file, a puzzle
// without a unique solution, an output that cannot be written), 2 the command line itself was
// wrong (an unknown option, a missing file, a bad value), 130 stopped by Ctrl-C.
enum : int { exitOk = 0, exitFailed = 1, exitUsage = 2, exitInterrupted = 130 };

// A command: its part of the command line, and the work it does once that part was parsed.
struct TCommand {
    CLI::App* App = nullptr;
    std::function<int()> Run;
};

// A wrong command line found only when the command runs (values that do not go together);
// reported on one line with exit code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

TCommand AddCheckCommand(CLI::App& vtx);
TCommand AddSolveCommand(CLI::App& vtx);
TCommand AddGenerateCommand(CLI::App& vtx);
TCommand AddRenderCommand(CLI::App& vtx);
TCommand AddPrintCommand(CLI::App& vtx);
TCommand AddImportCommand(CLI::App& vtx);
TCommand AddExportCommand(CLI::App& vtx);
TCommand AddGradeCommand(CLI::App& vtx);
TCommand AddExplainCommand(CLI::App& vtx);
TCommand AddHintCommand(CLI::App& vtx);

// Makes the output folder of a command that writes many files (-o), with its missing parents.
// UsageError when the path names something that is not a folder; FileCreateError when it
// cannot be made.
void MakeOutputFolder(const std::string& path);

// The text of a help page's closing part, its paragraphs (split at line feeds) wrapped at 78
// columns.
std::string HelpFooter(const std::string& text);

// One JSON object on its own line of standard output. Texts that are not UTF-8 (the 8-bit
// symbols of a puzzle) show the replacement character rather than failing.
void PrintJson(const nlohmann::json& object);
