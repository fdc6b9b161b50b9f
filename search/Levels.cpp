// The grade scale and the techniques: names, levels and weights, one table.
#include "search/Grading.h"

namespace Search {
namespace {

struct TTechniqueInfo {
    const char* Name;
    TLevel Level;
    int Weight;
};

// In the order of TTechnique; a weight for each, higher for the harder.
constexpr TTechniqueInfo techniques[techniqueCount] = {
    {"full house in an area", TLevel::Trivial, 1},
    {"hidden single in an area", TLevel::Trivial, 2},
    {"sum partner", TLevel::Trivial, 3},
    {"full house in a line", TLevel::Basic, 4},
    {"hidden single in a line", TLevel::Basic, 5},
    {"naked single", TLevel::Basic, 6},
    {"pointing", TLevel::Intermediate, 20},
    {"claiming", TLevel::Intermediate, 21},
    {"sum pair", TLevel::Intermediate, 22},
    {"naked pair", TLevel::Advanced, 40},
    {"hidden pair", TLevel::Advanced, 45},
    {"naked triple", TLevel::Advanced, 60},
    {"hidden triple", TLevel::Advanced, 65},
    {"naked quad", TLevel::Advanced, 80},
    {"hidden quad", TLevel::Advanced, 85},
    {"naked quint", TLevel::Advanced, 100},
    {"hidden quint", TLevel::Advanced, 105},
    {"x-wing", TLevel::Extreme, 150},
    {"xy-wing", TLevel::Extreme, 170},
    {"swordfish", TLevel::Extreme, 200},
    {"xyz-wing", TLevel::Extreme, 220},
    {"jellyfish", TLevel::Extreme, 250},
    {"squirmbag", TLevel::Extreme, 300},
    {"forcing chain", TLevel::Extreme, 350},
    {"trial", TLevel::Unreasonable, 1000},
};

constexpr const char* levels[levelCount] = {"trivial",  "basic",   "intermediate",
                                            "advanced", "extreme", "unreasonable"};

} // namespace

const char* LevelName(TLevel level) {
    return levels[int(level)];
}

bool ParseLevel(const std::string& text, TLevel& level) {
    for (int i = 0; i < levelCount; ++i)
        if (text == levels[i]) {
            level = TLevel(i);
            return true;
        }
    return false;
}

const char* TechniqueName(TTechnique technique) {
    return techniques[int(technique)].Name;
}

TLevel LevelOf(TTechnique technique) {
    return techniques[int(technique)].Level;
}

int WeightOf(TTechnique technique) {
    return techniques[int(technique)].Weight;
}

} // namespace Search
