// Any text given to the CSV reader of vtx import and the streams, as a header and a row: it makes
// a puzzle or says why not, never anything else; a record's fields written again split back to
// the same fields, and a puzzle it makes exports to a row that reads back to the same puzzle.
#include "FuzzChecks.h"

#include "tools/CsvFormat.h"
#include "tools/Problems.h"

#include <cstdint>
#include <string>

// The first byte chooses the layout; the first line is the header, the rest the record (line
// ends inside quotes included).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t end = text.find('\n');
    const std::string head = text.substr(0, end);
    const std::string record = end == std::string::npos ? "" : text.substr(end + 1);
    TLineLayout layout;
    layout.Diagonals = (data[0] & 1) != 0;
    layout.NoAreas = (data[0] & 2) != 0;

    TCsvColumns columns;
    std::vector<std::string> fields;
    std::string why;
    if (SplitCsvRecord(head, fields, why)) {
        if (ReadCsvHeader(fields, columns, why) == TCsvHeader::Refused)
            Require(!why.empty(), "a header refused without a reason");
    } else {
        Require(!why.empty(), "a record refused without a reason");
    }
    if (!SplitCsvRecord(record, fields, why)) {
        Require(!why.empty(), "a record refused without a reason");
        return 0;
    }
    std::vector<std::string> again;
    Require(SplitCsvRecord(CsvFields(fields), again, why) && again == fields,
            "fields written again split otherwise");
    TPuzzleRecord puzzle;
    std::string progress;
    if (!PuzzleFromCsvRow(fields, columns, layout, puzzle, why, &progress)) {
        Require(!why.empty(), "a row refused without a reason");
        return 0;
    }
    Require(FindProblems(puzzle).empty(), "a puzzle that cannot be right was made");
    TLineExport how;
    how.NoAreas = layout.NoAreas;
    how.Lossy = true;
    std::string line;
    if (!LineFromPuzzle(puzzle, how, line, why))
        return 0; // symbols the line cannot carry
    std::vector<std::string> row;
    Require(SplitCsvRecord(CsvRow(line, SolutionLine(puzzle)), row, why),
            "an exported row does not split");
    TPuzzleRecord back;
    Require(PuzzleFromCsvRow(row, TCsvColumns(), layout, back, why) &&
                back.Givens == puzzle.Givens && back.HasSolution == puzzle.HasSolution &&
                back.Solution == puzzle.Solution,
            "an exported row does not read back");
    return 0;
}
