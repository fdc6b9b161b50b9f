// What the puzzle file reader made of a text.
#pragma once

#include <string>
#include <utility>

// What the puzzle file reader made of a text: loaded, or rejected at a line.
struct TLoadResult {
    bool Loaded = false;
    int Line = 0;         // the rejected line, counting from 0
    std::string Expected; // what was expected there

    static TLoadResult Success() { return {true, 0, ""}; }
    static TLoadResult Rejected(int line, std::string expected) {
        return {false, line, std::move(expected)};
    }
    // "line 7: expected \"[END]\"" (lines counted from 1 for the reader of the message);
    // empty when loaded.
    std::string Reason() const;
};
