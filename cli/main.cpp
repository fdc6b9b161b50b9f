// vtx, the command-line companion of Veltrix: the program's options and its commands.
#include "cli/Command.h"
#include "platform/Errors.h"
#include "tools/PuzzleFile.h"

#include <exception>
#include <iostream>
#include <vector>

#ifndef VELTRIX_VERSION
#error "VELTRIX_VERSION must name the program's version"
#endif

namespace {

int Run(int argc, char* argv[]) {
    CLI::App vtx("vtx - the command-line companion of Veltrix: check, solve, grade, explain, "
                 "hint, generate, render, print, import and export puzzle files (.vtx).",
                 "vtx");
    vtx.set_version_flag("--version", "vtx " VELTRIX_VERSION);
    vtx.require_subcommand(1);
    vtx.footer(
        HelpFooter("Run 'vtx COMMAND --help' for a command's options.\n"
                   "Exit codes: 0 everything as asked; 1 a file or puzzle was not (bad file, not "
                   "unique, output not written); 2 a wrong command line; 130 stopped by Ctrl-C."));

    const std::vector<TCommand> commands = {
        AddCheckCommand(vtx),   AddSolveCommand(vtx), AddGradeCommand(vtx),
        AddExplainCommand(vtx), AddHintCommand(vtx),  AddGenerateCommand(vtx),
        AddRenderCommand(vtx),  AddPrintCommand(vtx), AddImportCommand(vtx),
        AddExportCommand(vtx),
    };

    try {
        vtx.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return vtx.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return vtx.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return vtx.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "vtx: " << e.what() << "\n";
        return exitUsage;
    }

    for (const TCommand& command : commands) {
        if (!command.App->parsed())
            continue;
        try {
            return command.Run();
        } catch (const UsageError& e) {
            std::cerr << "vtx " << command.App->get_name() << ": " << e.what() << "\n";
            return exitUsage;
        } catch (const PlatformError& e) {
            std::cerr << "vtx " << command.App->get_name() << ": " << ErrorText(e) << "\n";
            return exitFailed;
        } catch (const std::exception& e) {
            std::cerr << "vtx " << command.App->get_name() << ": " << e.what() << "\n";
            return exitFailed;
        }
    }
    return exitUsage;
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "vtx: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "vtx: an unknown error\n";
    }
    return exitFailed;
}
