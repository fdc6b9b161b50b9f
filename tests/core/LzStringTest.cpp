// lz-string's base64 form as the browsers' puzzle sites decode it: the known answers below are
// what lz-string 1.5.0's compressToBase64 gives for the same texts.
#include "tools/LzString.h"

#include <gtest/gtest.h>

namespace {

TEST(LzString, CompressesAsLzStringDoesAndBack) {
    const std::pair<const char*, const char*> known[] = {
        {"", "Q==="},
        {"a", "IZA="},
        {"ab", "IYIyA==="},
        {"aaaaaaaaaaaaaaaaaaaa", "IY1/kA=="},
        {"{\"size\":9}", "N4IgzglgXgpiBcBOAvkA"},
        {"abcabcabcabcabcabcabcabcxyz", "IYIwxqHpPXYA8CeAvIA="},
    };
    for (const auto& [text, base64] : known) {
        EXPECT_EQ(CompressToBase64(text), base64) << text;
        std::string back, why;
        EXPECT_TRUE(DecompressFromBase64(base64, back, why)) << base64 << ": " << why;
        EXPECT_EQ(back, text);
    }
    std::string back, why;
    for (const char* bad : {"", "N4Ig!", "N4Ig", "////"}) {
        EXPECT_FALSE(DecompressFromBase64(bad, back, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

} // namespace
