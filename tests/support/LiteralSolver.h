// The literal forms of the solver, the fill, the thinning and the generation.
#pragma once

#include "engine/Puzzle.h"

// The solver, the random fill, the thinning and the generation written out exactly as their
// algorithms read: every candidate is tried by putting it into its cell and running the full
// CheckRules over the whole board. Slow on purpose; the engine's fast forms must give the same
// boards, codes, draws and errors.
namespace Literal {

// CheckRules (withLineMagic) with the symbol in the cell; the cell holds the space again
// afterwards, also when the check raises.
bool Candidate(TPuzzle& puzzle, int row, int col, char symbol, bool withLineMagic);

bool Solve(TPuzzle& puzzle, bool withLineMagic);
int PropagateRowsColumns(TPuzzle& puzzle, bool withLineMagic);
int PropagateDiagonals(TPuzzle& puzzle, bool withLineMagic);
int PropagateAreas(TPuzzle& puzzle, bool withLineMagic);

void RandomFill(TPuzzle& puzzle);
void ThinBoard(TPuzzle& puzzle);
void GenerateFromPattern(TPuzzle& puzzle);

} // namespace Literal
