// Standard output through our own buffer, written with write(2), so its errors are known.
#include "cli/Output.h"

#include "platform/Errors.h"

#include <cerrno>
#include <iostream>
#include <streambuf>
#include <unistd.h>

namespace {

class TCheckedOutput : public std::streambuf {
  public:
    TCheckedOutput() { setp(buffer_, buffer_ + sizeof buffer_); }

    int Error() const { return error_; }
    unsigned long long Written() const { return written_; }
    void Flush() { Drain(); }

  protected:
    int_type overflow(int_type c) override {
        Drain();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        Drain();
        return 0;
    }

  private:
    // Writes what is buffered; after a failure nothing more goes out.
    void Drain() {
        const char* at = pbase();
        while (error_ == 0 && at < pptr()) {
            const ssize_t n = ::write(STDOUT_FILENO, at, std::size_t(pptr() - at));
            if (n < 0 && errno != EINTR)
                error_ = errno;
            else if (n > 0) {
                at += n;
                written_ += std::size_t(n);
            }
        }
        setp(buffer_, buffer_ + sizeof buffer_);
    }

    char buffer_[1 << 16];
    int error_ = 0;
    unsigned long long written_ = 0;
};

// Never destroyed: std::cout is flushed once more when the program ends, after the statics
// made since it are gone.
TCheckedOutput& Output() {
    static TCheckedOutput& output = *new TCheckedOutput();
    return output;
}

} // namespace

void CheckStandardOutput() {
    std::cout.rdbuf(&Output());
}

std::string StandardOutputError() {
    std::cout.flush();
    Output().Flush();
    return Output().Error() == 0 ? "" : SystemReason(Output().Error());
}

unsigned long long StandardOutputBytes() {
    return Output().Written();
}

bool StandardOutputFailed() {
    return Output().Error() != 0;
}
