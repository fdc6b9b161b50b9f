// The line list: splitting text into lines; files read and written through the one reader
// and writer.
#include "platform/LineList.h"

#include "platform/Files.h"

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

const std::string& TLineList::operator[](int i) const {
    static const std::string empty;
    if (i < 0 || i >= Count())
        return empty;
    return lines_[std::size_t(i)];
}

void TLineList::SetText(const std::string& text) {
    lines_ = SplitLines(text);
}

std::string TLineList::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TLineList::LoadFromFile(const std::string& path) {
    SetText(ReadWholeFile(path));
}

void TLineList::SaveToFile(const std::string& path) const {
    ReplaceFile(path, Text());
}
