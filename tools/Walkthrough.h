// A walkthrough to follow on paper: the board and the candidates as they stand before each
// step of a solving path, replayed from the givens.
#pragma once

#include "rules/RuleSet.h"
#include "search/Grading.h"

#include <string>
#include <vector>

// One step with the board a player has in front of them when they take it.
struct TStepBoard {
    int Number = 0; // the step's number in the path, from 1, as explain numbers it
    Search::TStep Step;
    std::string Text; // the step in words (StepText)
    // The board before the step: the givens and the symbols the steps before it placed.
    TCharGrid Letters;
    // Per cell (row * N + column), the candidates before the step in the order of the fill
    // symbols; empty for a filled cell.
    std::vector<std::string> Candidates;
};

// Whether a step is worth a picture: every technique above the singles. Full houses, hidden
// and naked singles and sum partners are seen at a glance on the board and get none.
bool NeedsPicture(Search::TTechnique technique);

// The steps that need a picture, each with its board. The board is the givens with the
// placements of the steps before it; a symbol is a candidate of an open cell when no symbol
// placed in one of its units rules it out (that unit counts the symbol), no filled neighbour
// over a Line Magic pair does (beside v, a marked pair leaves only S - v and an unmarked one
// rules S - v out), and no step before it eliminated it: the candidates the grader works on.
std::vector<TStepBoard> WalkthroughBoards(const TRuleSet& rules, const TCharGrid& givens,
                                          const std::vector<Search::TStep>& steps);

// The index of the key step, the first that uses the hardest technique of the path (the one
// with the highest weight); -1 for a path without steps.
int KeyStepIndex(const std::vector<Search::TStep>& steps);
