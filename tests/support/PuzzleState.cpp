// A puzzle's state as text.
#include "PuzzleState.h"

#include <string>

namespace {

// Writes a puzzle out as one string, so that two snapshots can be compared as plain text.
// PuzzleContent takes the lines of SaveToLines and appends the mode, paint colour, coloured-area
// count, buffer and board. PuzzleState starts from that text and adds the view: places, zoom,
// selection, tints and the alphabet bar. Both describe cells through the same helpers, so a field
// added to a helper shows up in every text built on it.
std::string CellText(const TRectCell& cell) {
    // The string made from the letter must come first: a char plus ' ' would add two numbers
    // instead of joining text.
    return std::string(1, cell.Letter) + ' ' + std::to_string(cell.BaseColor) + ' ' +
           std::to_string(cell.FontColor) + ' ' + char('0' + cell.LeftEdge) +
           char('0' + cell.TopEdge) + char('0' + cell.RightEdge) + char('0' + cell.BottomEdge) +
           '\n';
}

std::string FieldText(const TRectField& field) {
    std::string text = std::to_string(field.Rows) + 'x' + std::to_string(field.Cols) + '\n';
    for (const auto& row : field.Cells)
        for (const TRectCell& cell : row)
            text += CellText(cell);
    return text;
}

// Where the field and its cells stand, and their zoom.
std::string PlaceText(const TRectField& field) {
    std::string text = std::to_string(field.Left) + ',' + std::to_string(field.Top) + ',' +
                       std::to_string(field.Scale) + ':';
    for (const auto& row : field.Cells)
        for (const TRectCell& cell : row)
            text += ' ' + std::to_string(cell.X) + ',' + std::to_string(cell.Y) + ',' +
                    std::to_string(cell.Scale);
    return text + '\n';
}

} // namespace

std::string PuzzleContent(const TPuzzle& puzzle) {
    TLineList lines;
    puzzle.SaveToLines(lines, true);
    std::string text = lines.Text();
    text += "mode " + std::to_string(puzzle.Mode) + " paint " + std::to_string(puzzle.PaintColor) +
            " colored " + std::to_string(puzzle.ColoredAreas) + "\nbuffer\n";
    // The line end keeps rows apart: "12", "3" and "1", "23" would otherwise give the same text.
    for (const std::string& row : puzzle.Buffer)
        text += row + '\n';
    text += "board " + FieldText(puzzle.Board);
    return text;
}

std::string PuzzleState(const TPuzzle& puzzle) {
    std::string text = PuzzleContent(puzzle);
    text += "at " + std::to_string(puzzle.Left) + ',' + std::to_string(puzzle.Top) + " zoom " +
            std::to_string(puzzle.Scale) + " selected " + std::to_string(puzzle.Board.SelRow) +
            ',' + std::to_string(puzzle.Board.SelCol) + '\n';
    // Color is written here and not in CellText, which keeps the tints out of PuzzleContent.
    for (const auto& row : puzzle.Board.Cells)
        for (const TRectCell& cell : row)
            text += std::to_string(cell.Color) + ' ';
    text += "\n" + PlaceText(puzzle.Board) + PlaceText(puzzle.AlphabetBar);
    text += "bar " + FieldText(puzzle.AlphabetBar);
    // Reads row 0 without a check, so the bar must have at least one row.
    for (const TRectCell& cell : puzzle.AlphabetBar.Cells[0])
        text += std::to_string(cell.Color) + ' ';
    return text + '\n';
}
