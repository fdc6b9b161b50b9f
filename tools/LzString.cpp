// lz-string's base64 form, both ways.
#include "tools/LzString.h"

#include <unordered_map>
#include <vector>

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bits into characters, six to a character, the first bit the highest.
class TBitWriter {
  public:
    // `count` bits of `value`, its lowest first.
    void Put(unsigned value, int count) {
        for (int i = 0; i < count; ++i, value >>= 1) {
            bits_ = (bits_ << 1) | (value & 1);
            if (++filled_ == 6) {
                out_ += kBase64[bits_];
                bits_ = 0;
                filled_ = 0;
            }
        }
    }
    // The last character filled with zero bits, a whole character of them when none is open
    // (as lz-string ends its output), then '=' up to a multiple of four.
    std::string Finish() {
        Put(0, 6 - filled_);
        while (out_.size() % 4 != 0)
            out_ += '=';
        return out_;
    }

  private:
    std::string out_;
    unsigned bits_ = 0;
    int filled_ = 0;
};

// The dictionary's growth: the code width grows by one bit each time `left` runs out.
struct TWidth {
    int Bits = 2;
    unsigned Left = 2;
    void Used() {
        if (--Left == 0) {
            Left = 1u << Bits;
            ++Bits;
        }
    }
};

} // namespace

std::string CompressToBase64(const std::string& text) {
    std::unordered_map<std::string, unsigned> dictionary;
    std::unordered_map<std::string, bool> unsent; // single characters not yet written as such
    unsigned next = 3;
    TWidth width;
    TBitWriter out;
    std::string w;
    // The code of `w`, preceded by the character itself the first time it is met.
    auto emit = [&](const std::string& phrase) {
        auto fresh = unsent.find(phrase);
        if (fresh != unsent.end()) {
            out.Put(0, width.Bits);
            out.Put(static_cast<unsigned char>(phrase[0]), 8);
            width.Used();
            unsent.erase(fresh);
        } else {
            out.Put(dictionary[phrase], width.Bits);
        }
        width.Used();
    };
    for (char c : text) {
        const std::string single(1, c);
        if (dictionary.emplace(single, next).second) {
            ++next;
            unsent[single] = true;
        }
        std::string wc = w + c;
        if (dictionary.count(wc) != 0) {
            w = std::move(wc);
            continue;
        }
        emit(w);
        dictionary.emplace(std::move(wc), next++);
        w = single;
    }
    if (!w.empty())
        emit(w);
    out.Put(2, width.Bits);
    return out.Finish();
}

namespace {

class TBitReader {
  public:
    explicit TBitReader(const std::string& base64) : in_(base64) {}
    // `count` bits, the lowest first; false at the end of the input or at a bad character.
    bool Get(int count, unsigned& value, std::string& why) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (mask_ == 0) {
                if (at_ >= in_.size() || in_[at_] == '=') {
                    why = "the compressed text ends without its end mark";
                    return false;
                }
                const char* found = nullptr;
                for (const char* k = kBase64; *k != '\0'; ++k)
                    if (*k == in_[at_])
                        found = k;
                if (found == nullptr) {
                    why = "character " + std::to_string(at_ + 1) + " is not in the base64 alphabet";
                    return false;
                }
                current_ = unsigned(found - kBase64);
                ++at_;
                mask_ = 32;
            }
            if ((current_ & mask_) != 0)
                value |= 1u << i;
            mask_ >>= 1;
        }
        return true;
    }

  private:
    const std::string& in_;
    std::size_t at_ = 0;
    unsigned current_ = 0;
    unsigned mask_ = 0;
};

} // namespace

bool DecompressFromBase64(const std::string& base64, std::string& text, std::string& why,
                          std::size_t largest) {
    TBitReader in(base64);
    std::vector<std::string> dictionary(3);
    std::string out;
    unsigned code = 0;
    // A character given as such: 8 or 16 bits, of which only units below 256 are taken.
    auto literal = [&](unsigned kind, std::string& entry) {
        unsigned unit = 0;
        if (!in.Get(kind == 0 ? 8 : 16, unit, why))
            return false;
        if (unit > 255) {
            why = "a character beyond the 8-bit range";
            return false;
        }
        entry.assign(1, char(unit));
        return true;
    };
    if (!in.Get(2, code, why))
        return false;
    if (code == 2) {
        text.clear();
        return true;
    }
    std::string w;
    if (code > 2 || !literal(code, w)) {
        if (why.empty())
            why = "the compressed text starts with no character";
        return false;
    }
    dictionary.push_back(w);
    out = w;
    // Where the compressor stands after the first character: codes of three bits, four to go.
    TWidth width{3, 4};
    for (;;) {
        if (!in.Get(width.Bits, code, why))
            return false;
        if (code == 2)
            break;
        if (code < 2) {
            std::string single;
            if (!literal(code, single))
                return false;
            dictionary.push_back(single);
            code = unsigned(dictionary.size() - 1);
            width.Used();
        }
        std::string entry;
        if (code < dictionary.size() && code > 2)
            entry = dictionary[code];
        else if (code == dictionary.size())
            entry = w + w[0];
        else {
            why = "a code that no entry of the dictionary has";
            return false;
        }
        out += entry;
        if (out.size() > largest) {
            why = "the text is larger than " + std::to_string(largest) + " bytes";
            return false;
        }
        dictionary.push_back(w + entry[0]);
        width.Used();
        w = std::move(entry);
    }
    text = std::move(out);
    return true;
}
