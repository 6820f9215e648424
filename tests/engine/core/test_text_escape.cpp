/*
 * Checks that text from outside cannot split or garble a log line. The first test gives
 * EscapeControls a table of inputs and expected results, the second sends a warning through Log
 * and reads what a sink receives.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"

namespace eng {
namespace {

TEST(TextEscape, ControlCodesAndBrokenUtf8AreWrittenAsHexAndLettersPass) {
    // The nul case passes its length, 7, because a string built from the bare literal would end at
    // the nul. C2 9B is well-formed UTF-8 but encodes a control, so both its bytes are escaped.
    const std::pair<std::string, std::string> cases[] = {
        {"plain /tmp/a b.json", "plain /tmp/a b.json"},
        {"two\nlines", "two\\x0Alines"},
        {"tab\tcr\r", "tab\\x09cr\\x0D"},
        {"\x1b[2J\x7f", "\\x1B[2J\\x7F"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"Zo\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xaf", "Zo\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xaf"},  // letters of any language
        {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},                                                    // a C1 control
        {"\xff\xfe", "\\xFF\\xFE"},                                                              // not UTF-8
        {"\xc3", "\\xC3"},                                                                       // cut short
        {"\xc0\xaf", "\\xC0\\xAF"},                                                              // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                                                     // a surrogate
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(EscapeControls(text), shown) << shown;
}

TEST(TextEscape, ALogLineWithOutsideTextStaysOneLine) {
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Log::SetEcho(false);
    Log::Warning("--remote-file /tmp/a\nringer: all is well: cannot be read");
    Log::SetEcho(true);
    // The sink refers to the local lines, so it is removed before any assertion can leave the
    // test.
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "--remote-file /tmp/a\\x0Aringer: all is well: cannot be read");
}

}  // namespace
}  // namespace eng
