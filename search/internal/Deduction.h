// The reasoning of the complete search: what follows from a board, and where to guess next.
#pragma once

#include "search/internal/Model.h"
#include "search/internal/Placement.h"
#include "search/internal/State.h"

#include <array>
#include <vector>

namespace Search {

// Fill symbols that nothing on the board tells apart: not yet placed, the same places, and
// rules that treat them alike (no line magic; never the wildcard, which lines leave free). A
// board that completes the state maps to another one when two such symbols swap, so one of a
// class stands for all of them and its count is multiplied by the class size.
struct TClasses {
    // One symbol of each class, and every symbol that is in no class.
    TSymbolMask Representatives = 0;
    // The class size of each representative; 1 for the others.
    std::array<std::uint8_t, maxSymbols> Size{};
    // The representative of each symbol's class (the symbol itself when it is in none).
    std::array<std::uint8_t, maxSymbols> Representative{};
    // Whether two symbols could still be told apart by nothing: two or more not yet placed
    // (never with line magic). A state narrowed from one without is without too.
    bool Possible = false;

    // Every symbol its own class.
    TClasses() {
        for (std::size_t s = 0; s < maxSymbols; ++s) {
            Size[s] = 1;
            Representative[s] = std::uint8_t(s);
        }
    }
};

// Where the search guesses: the candidates of a cell (one per class), or the places of a
// symbol in a unit that must hold it once. Either way the choices exclude each other and
// together cover every board that completes the state.
struct TBranch {
    int Cell = -1; // the cell, or -1 for a symbol's places
    TSymbolMask Symbols = 0;
    int Symbol = -1;
    TBits Places;
};

// The reasoning over the covering units of a board (TCovering): naked singles, hidden singles,
// locked candidates (a symbol whose places in a unit lie where it meets another unit leaves
// the other's other cells), a cell without a candidate or a symbol without a place in a unit
// that needs it, and for line magic the candidates of each cell of a marked pair kept to
// partners of its neighbour's.
// Templates go further: a template of a symbol is a placement of it, one cell in each covering
// unit and no two cells in a unit its rule counts it in, so a place that no template uses holds
// the symbol in no full board, and a symbol without a template leaves no full board at all.
// Every step removes only candidates that no full board completing the state uses, whatever
// the alphabet, the areas and the marks.
//
// A deduction keeps the templates it has found for later states (its only state besides the
// covering units of the board loaded), so each search needs its own.
class TDeduction {
  public:
    explicit TDeduction(const TModel& model)
        : model_(model), units_(&model.Plain), bands_(model.Bands) {}
    TDeduction(const TDeduction&) = delete;
    TDeduction& operator=(const TDeduction&) = delete;

    const TModel& Model() const { return model_; }

    // For the tests: the singles and locked candidates over unit masks, also where the board
    // is worked on band by band; both reach the same states. Takes effect at the next Load.
    void UseBands(bool value) { useBands_ = value; }

    // The state of a board of N x N characters (the space for an empty cell). Cells with a
    // fill symbol are placed; any other symbol is fixed and takes part only in the line-magic
    // pairs, whose digits the caller has checked. False when the board can have no full
    // board: two equal fill symbols in a unit, or more cells that need distinct fill symbols in
    // a unit than there are fill symbols.
    bool Load(const char* board, TState& state);

    void Place(TState& state, int cell, int symbol) const {
        Search::Place(model_, state, cell, symbol);
    }

    // What the templates did in one propagation: not run (the other steps settled the state
    // first), nothing, or removed a place or found a symbol without one.
    enum class TTemplateUse { NotRun, Idle, Pruned };

    // Every step until none applies, the templates only when asked, since they cost more than
    // a few guesses; false on a contradiction. `use`, when given, receives what the templates
    // did. `settled`, when given, is a propagated state that this one narrows (a branch's
    // parent): singles are then looked for only where the two differ.
    bool Propagate(TState& state, bool templates, TTemplateUse* use = nullptr,
                   const TState* settled = nullptr) const;

    // The classes of interchangeable symbols in the state (every symbol its own class when
    // none are).
    TClasses Classes(const TState& state) const;
    // Every symbol its own class, for a state narrowed from one whose classes were not
    // Possible.
    TClasses SingleClasses() const {
        TClasses classes;
        classes.Representatives = model_.AllSymbols;
        return classes;
    }

    // The branch with the fewest choices, counting a class as one: the open cell with the
    // fewest candidates (of those, the one with the most open peers) or, when fewer, the open
    // places of a symbol in a covering unit. The state must be propagated and have open cells.
    TBranch Choose(const TState& state, const TClasses& classes) const;

    TSymbolMask Candidates(const TState& state, int cell) const {
        return CandidatesOf(model_, state, cell);
    }
    int SymbolAt(const TState& state, int cell) const { return SymbolOf(model_, state, cell); }

  private:
    // In the units where a symbol lost places since `seen`: places its hidden singles and,
    // when `locked`, its locked candidates (Lock). `changed` is set when either did. False when
    // a symbol has no place left in a unit.
    template <bool locked>
    bool HiddenSingles(TState& state, std::array<TBits, maxSymbols>& seen, bool& changed) const;
    // The same for every unit of each symbol whose places changed since `seen`, band by band
    // on a board of R x C blocks.
    template <int R, int C, bool locked>
    bool BandSingles(TState& state, std::array<TBits, maxSymbols>& seen, bool& changed) const;
    // Either of the two, as the board allows.
    template <bool locked>
    bool Singles(TState& state, std::array<TBits, maxSymbols>& seen, bool& changed) const;
    // When a symbol's places `inside` the unit (two or more) lie within the cells it shares
    // with another unit, removes the other unit's own open cells from `places`; true when a
    // place went.
    bool Lock(const TState& state, int unit, TBits inside, TBits& places) const;
    // Lock over every unit and symbol; true when a place went.
    bool LockedCandidates(TState& state) const;
    // Removes the places no template uses; false when a symbol has no template. `checked`
    // holds each symbol's places when they were last looked at, so that unchanged ones are
    // skipped.
    bool Templates(TState& state, std::array<TBits, maxSymbols>& checked, bool& changed) const;
    // Completes `chosen` to a template from the open places, one in each needed unit; false
    // when none exists. Tries places outside `reach` first.
    bool Complete(int symbol, TBits open, std::uint32_t needed, TBits reach, TBits& chosen) const;
    void Remember(int symbol, TBits found) const;

    const TModel& model_;
    // The covering units of the board loaded: the model's own when it has no fixed cells.
    const TCovering* units_;
    // How the board loaded is worked on: band by band where the model's layout allows and the
    // board has no fixed cells.
    TBandLayout bands_;
    bool useBands_ = true;
    TCovering ownUnits_;
    TBits ownFixed_;
    bool ownValid_ = false;
    // Templates found lately, per symbol: one that still lies within a symbol's places shows
    // each of its cells used without a search. They hold for as long as the covering units
    // do; a hint that const calls keep.
    static constexpr int witnessCount = 64;
    mutable std::vector<TBits> witnesses_;
    mutable std::array<int, maxSymbols> nextWitness_{};
};

} // namespace Search
