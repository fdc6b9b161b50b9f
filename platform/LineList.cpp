// The line list: splitting text into lines; files read and written through the one reader
// and writer.
#include "platform/LineList.h"

#include "platform/Files.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The number of lines a text splits into, so that their ends are kept without regrowing.
std::size_t LineCount(const std::string& text) {
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        ++count;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return count + (start < text.size() ? 1 : 0);
}

} // namespace

std::vector<std::string> SplitLines(const std::string& text) {
    TLineList lines;
    lines.SetText(text);
    return lines.Lines();
}

void TLineList::Clear() {
    text_.clear();
    ends_.clear();
}

void TLineList::Add(const std::string& line) {
    if (line.size() > std::numeric_limits<std::uint32_t>::max() - text_.size())
        throw std::length_error("a line list of more than 4 GiB");
    text_ += line;
    ends_.push_back(std::uint32_t(text_.size()));
}

std::string TLineList::operator[](int i) const {
    if (i < 0 || i >= Count())
        return std::string();
    const std::size_t start = i == 0 ? 0 : ends_[std::size_t(i) - 1];
    return text_.substr(start, ends_[std::size_t(i)] - start);
}

void TLineList::SetText(std::string text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a text of more than 4 GiB");
    ends_.clear();
    ends_.shrink_to_fit();
    ends_.reserve(LineCount(text));
    // The line ends are taken out of the text in place: what is kept never runs ahead of what
    // is read.
    std::size_t kept = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            ends_.push_back(std::uint32_t(kept));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else {
            text[kept++] = c;
            ++i;
        }
    }
    if (kept > (ends_.empty() ? 0 : ends_.back()))
        ends_.push_back(std::uint32_t(kept));
    text.resize(kept);
    text_ = std::move(text);
}

std::string TLineList::Text() const {
    std::string text;
    text.reserve(text_.size() + 2 * ends_.size());
    std::size_t start = 0;
    for (const std::uint32_t end : ends_) {
        text.append(text_, start, end - start);
        text += "\r\n";
        start = end;
    }
    return text;
}

std::vector<std::string> TLineList::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(ends_.size());
    for (int i = 0; i < Count(); ++i)
        lines.push_back((*this)[i]);
    return lines;
}

void TLineList::LoadFromFile(const std::string& path) {
    SetText(ReadWholeFile(path));
}

void TLineList::SaveToFile(const std::string& path) const {
    ReplaceFile(path, Text());
}
