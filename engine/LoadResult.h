// What the puzzle file reader made of a text.
#pragma once

#include <string>
#include <utility>

// What the puzzle file reader made of a text: loaded, or rejected at a line, either for a
// structural mismatch or for an error met there (a text that is not a number, a short line).
struct TLoadResult {
    bool Loaded = false;
    int Line = 0;         // the rejected line, counting from 0
    std::string Expected; // what was expected there
    std::string Error;    // or the text of the error met there

    static TLoadResult Success() { return {true, 0, "", ""}; }
    static TLoadResult Rejected(int line, std::string expected) {
        return {false, line, std::move(expected), ""};
    }
    static TLoadResult Failed(int line, std::string error) {
        return {false, line, "", std::move(error)};
    }
    // "line 7: expected \"[END]\"" or "line 2: 'x' is not a valid integer value" (lines
    // counted from 1 for the reader of the message); empty when loaded.
    std::string Reason() const;
};
