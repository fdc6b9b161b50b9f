// The conversions between numbers and text.
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

TEST(StrToInt, AcceptsTheNumberSyntax) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"170", 170},
        {"  170", 170},
        {"+5", 5},
        {"-12", -12},
        {"0x0000AA", 170},
        {"0x0000aa", 170},
        {" 0x0000AA", 170},
        {"$AA", 170},
        {"xff", 255},
        {"XfF", 255},
        {"0XAA", 170},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"007", 7},
        {"0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsEverythingElseNamingTheText) {
    for (const char* text : {"", " ", "0x0000AA ", "12a", "a", "+", "-", "0x", "$", "2147483648",
                             "-2147483649", "$100000000", "1 2", "\t7", "--1", "0x-1", "*"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(IntToHex, PadsUpperCaseToTheMinimumWidth) {
    EXPECT_EQ(IntToHex(170, 6), "0000AA");
    EXPECT_EQ(IntToHex(0xFF0000, 6), "FF0000");
    EXPECT_EQ(IntToHex(0x1ABCDEF, 6), "1ABCDEF");
    EXPECT_EQ(IntToHex(0, 1), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
}

TEST(CharAt, CountsFromOneAndRejectsPastTheEnd) {
    EXPECT_EQ(CharAt("abc", 1), 'a');
    EXPECT_EQ(CharAt("abc", 3), 'c');
    EXPECT_THROW(CharAt("abc", 4), IndexRangeError);
    EXPECT_THROW(CharAt("", 1), IndexRangeError);
    EXPECT_THROW(CharAt("abc", 0), IndexRangeError);
}
