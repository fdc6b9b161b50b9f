// The help pages as a user of command-line tools reads them, and the word for a mistyped command.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

// Help pages that show what the command line takes and nothing of the parser: "FILE...",
// "--dim N", "--kind latin|veltrix", "--count[=N]"; a required option says so in its text.
std::shared_ptr<CLI::Formatter> HelpFormatter();

// The number of single-character edits (insert, delete, change, swap two neighbours) that turn
// one word into the other.
std::size_t EditDistance(const std::string& a, const std::string& b);

// "unknown command 'chek'; did you mean 'check'?" when a command is one or two edits away (the
// nearest, the first of equals), else "unknown command 'x'; 'vtx --help' lists the commands".
std::string UnknownCommandText(const std::string& word, const std::vector<std::string>& commands);
