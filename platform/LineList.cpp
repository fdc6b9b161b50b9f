// The line list: splitting text into lines, reading a file and saving it atomically.
#include "platform/LineList.h"

#include "platform/Errors.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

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
    // Only regular files of a sane size are text files here: a device or a pipe could be read
    // for ever, and a huge file is no puzzle or settings file.
    constexpr std::uintmax_t kLargest = std::uintmax_t(16) << 20;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        std::uintmax_t(info.st_size) > kLargest)
        throw FileOpenError(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileOpenError(path);
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        throw FileOpenError(path);
    SetText(content.str());
}

namespace {

// The file to replace: a link is followed, so saving through it keeps the link.
std::string ResolveTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return path;
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

} // namespace

void TLineList::SaveToFile(const std::string& path) const {
    const std::string target = ResolveTarget(path);
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0)
        throw FileCreateError(path);

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat info {};
    mode_t mode = 0666;
    if (::stat(target.c_str(), &info) == 0)
        mode = info.st_mode & 07777;
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }

    const bool written = WriteAll(fd, Text()) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw FileCreateError(path);
    }
}
