// The budget of a complete search on the command line: --time-limit and --node-limit.
#pragma once

#include "search/Solutions.h"

#include <CLI/CLI.hpp>

#include <string>

struct TSearchBudget {
    std::string Seconds; // as given; empty for no bound
    std::string Nodes;
};

// Adds --time-limit SECONDS and --node-limit N to the command.
void AddSearchBudget(CLI::App& app, TSearchBudget& budget);

// Puts the budget into the count's options, with the stop flag; UsageError for a value that is
// no positive number of seconds (at most a million) or nodes.
void ApplySearchBudget(const TSearchBudget& budget, Search::TCountOptions& options);

// "undecided after 2 s" or "undecided after 1000 nodes": which bound a count that ran out of
// budget met.
std::string UndecidedText(const TSearchBudget& budget, const Search::TCountOptions& options,
                          const Search::TCountResult& result);
