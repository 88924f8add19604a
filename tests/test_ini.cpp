/*
 * Exercises IniFile, an ini store that is parsed from text, changed key by key and written back.
 * The tests mainly work in memory: parsed() builds a file from a string, writes or deletes follow,
 * and serialise() gives the text to compare. A change touches only its own lines and marks the
 * file dirty. The disk tests go through load() and commit(); once a load or parse finds the input
 * unreadable, later commits are refused, so a file that could not be read is not replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ini.hpp"
#include "launch_folder.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;

IniFile parsed(const std::string& text) {
    IniFile ini;
    ini.parse(text);
    return ini;
}

// A file as another build or a hand edit might leave it: comments, odd spacing, a line that is no
// entry, foreign sections, and no line break at the end.
const std::string kFixture =
    "; kept by hand\n"
    "[SECTION_SETTING_GLOBAL]\n"
    "SETTING_GLOBAL_SOUND = 0\n"
    "  this line is no entry\n"
    "SETTING_GLOBAL_THEME_DECK_ID=\"roses\"   \n"
    "\n"
    "[foreign]\n"
    "keep=me ; not a comment here\n"
    "# hash comment\n"
    "[klondike]\n"
    "saved_game_exists=1";

// ---- Numbers -------------------------------------------------------------------------------------

struct RealCase {
    double value;
    const char* text; // expected stored text, or nullptr when only the round trip matters
};

TEST(IniNumbers, EveryNumberReadsBackExactly) {
    const RealCase cases[] = {
        {999999999999.0, "999999999999"},
        {-999999999999.0, "-999999999999"},
        {-52, "-52"},
        {0, "0"},
        {234650000, "234650000"},
        {0.5, "0.5"},
        {45000.123456789, "45000.123456789"},
        {1e-7, nullptr},
        {0.1, "0.1"},
        {45123.999988425926, nullptr}, // a date-time one second before midnight
        {1e300, nullptr},
        {-2.5e-300, nullptr},
        {1e18, nullptr},
    };
    for (const auto& c : cases) {
        IniFile ini;
        ini.write_real("s", "k", c.value);
        std::string text = ini.serialise();
        if (c.text != nullptr) {
            EXPECT_EQ(text, std::string("[s]\nk=") + c.text + "\n");
        }
        // No case has the value -1, so a failed read shows up as a mismatch. The comparison is
        // exact, with no tolerance.
        double back = parsed(text).read_real("s", "k", -1);
        EXPECT_EQ(back, c.value) << text;
        // == holds between 0 and -0, so the sign is checked apart.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << text;
    }
}

TEST(IniNumbers, ToIntegerRoundsClampsAndRefusesWhatIsNoNumber) {
    struct Case {
        double value;
        std::int64_t expected;
    };
    // Finite values are rounded to the nearest integer and clamped to -10..10, so 2.6 gives 3 and
    // 1e300 gives 10. NaN and the infinities give the fallback 7 instead of a bound.
    const Case cases[] = {
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {1e300, 10}, {-1e300, -10}, {10.4, 10}, {-0.0, 0},
        {std::nan(""), 7}, {INFINITY, 7}, {-INFINITY, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(ini_to_integer(c.value, -10, 10, 7), c.expected) << c.value;
    // The limits have to be checked before converting, as a double outside the 64-bit range has no
    // defined integer conversion. 9.3e18 lies just above the maximum of about 9.22e18 and must
    // give INT64_MAX.
    EXPECT_EQ(ini_to_integer(1e300, INT64_MIN, INT64_MAX, 0), INT64_MAX);
    EXPECT_EQ(ini_to_integer(-1e300, INT64_MIN, INT64_MAX, 0), INT64_MIN);
    EXPECT_EQ(ini_to_integer(9.3e18, INT64_MIN, INT64_MAX, 0), INT64_MAX);
}

TEST(IniNumbers, TextThatIsNoNumberReadsAsDefault) {
    // The whole text must be a decimal number: 12abc does not read as 12, and 1e400 is too large
    // for a double.
    const char* stored[] = {"abc", "12abc", "", "\"\"", "nan", "inf", "-inf", "0x10", "1e400", "1 2", "--1"};
    for (const char* s : stored) {
        IniFile ini = parsed(std::string("[s]\nk=") + s + "\n");
        EXPECT_EQ(ini.read_real("s", "k", 7.25), 7.25) << s;
        EXPECT_TRUE(ini.key_exists("s", "k")) << s;
    }
}

TEST(IniNumbers, QuotedAndPaddedNumbersRead) {
    IniFile ini = parsed("[s]\na = 12 \nb=\"-3.5\"\n");
    EXPECT_EQ(ini.read_real("s", "a", 0), 12);
    EXPECT_EQ(ini.read_real("s", "b", 0), -3.5);
    EXPECT_EQ(ini.read_string("s", "a", ""), "12");
}

// ---- Texts ---------------------------------------------------------------------------------------

TEST(IniTexts, AnyTextRoundTripsAndCannotInjectLines) {
    const std::string values[] = {
        "main",
        "",
        "  padded  ",
        "say \"hi\"",
        "back\\slash\\",
        "\\n is not a break",
        "line one\nline two",
        "cr\rlf\r\n",
        "\n[evil]\nSETTING_GLOBAL_SOUND=1",
        "k=v; # [x]",
        "\"",
        "12|34|a|y",
        "{\"from_list_code\":\"T0\",\"to_list_code\":\"F1\",\"card_id_code\":\"12\"}",
    };
    for (const auto& v : values) {
        IniFile ini = parsed("[s]\nother=1\n");
        ini.write_string("s", "k", v);
        std::string text = ini.serialise();
        IniFile back = parsed(text);
        // Quotes, backslashes and line breaks must all be written so that they can be told apart
        // again: a backslash followed by n comes back as two characters, not as a line break.
        EXPECT_EQ(back.read_string("s", "k", "default"), v) << text;
        EXPECT_FALSE(back.section_exists("evil")) << text;
        EXPECT_FALSE(back.key_exists("s", "SETTING_GLOBAL_SOUND")) << text;
        EXPECT_EQ(back.read_real("s", "other", 0), 1) << text;
        // Three line breaks: the section line, other and k. A fourth would mean that a break in
        // the value got out as a line of its own.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    }
}

TEST(IniTexts, ReadingRules) {
    IniFile ini = parsed(
        "stray=before any section\n"
        "[a]\n"
        "  plain =   some text  \n"
        "quoted=\"  kept  \" trailing\n"
        "open=\"never closed\n"
        "dup=first\n"
        "dup=second\n"
        "[b]\r\n"
        "x=1\r\n"
        "[a]\n"
        "later=yes\n");
    EXPECT_EQ(ini.read_string("a", "plain", ""), "some text");
    EXPECT_EQ(ini.read_string("a", "quoted", ""), "  kept  ");
    EXPECT_EQ(ini.read_string("a", "open", ""), "\"never closed");
    EXPECT_EQ(ini.read_string("a", "dup", ""), "first");
    // A section named again further down adds to the first one, so later is found under a.
    EXPECT_EQ(ini.read_string("a", "later", ""), "yes");
    EXPECT_EQ(ini.read_string("b", "x", ""), "1");
    // A line before the first section header belongs to no section, not to one with an empty name.
    EXPECT_FALSE(ini.key_exists("", "stray"));
    EXPECT_EQ(ini.read_string("a", "absent", "def"), "def");
    EXPECT_EQ(ini.read_string("absent", "plain", "def"), "def");
    EXPECT_EQ(ini.read_real("absent", "x", -52), -52);
    EXPECT_FALSE(ini.section_exists("A"));
}

// ---- Changes keep every other byte ---------------------------------------------------------------

struct EditCase {
    const char* what;
    std::function<void(IniFile&)> edit;
    std::string expected;
};

TEST(IniEdits, OneChangeLeavesEveryOtherByte) {
    const std::string f = kFixture;
    auto replace = [&](const std::string& from, const std::string& to) {
        // Expected texts come from the fixture by one substitution, so the bytes around it stay
        // unchanged. A from text that is not found would make std::string::replace throw.
        std::string s = f;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // A rewritten entry loses its old spacing, so the blanks around = go when the sound setting is
    // replaced. A new key goes after the section's last entry, ahead of the blank line, and the
    // last line, which has no break, is given one before anything follows it. Deleting a section
    // takes its comments along.
    const EditCase cases[] = {
        {"replace a number", [](IniFile& i) { i.write_real("SECTION_SETTING_GLOBAL", "SETTING_GLOBAL_SOUND", 1); },
         replace("SETTING_GLOBAL_SOUND = 0", "SETTING_GLOBAL_SOUND=1")},
        {"replace a text",
         [](IniFile& i) { i.write_string("SECTION_SETTING_GLOBAL", "SETTING_GLOBAL_THEME_DECK_ID", "main"); },
         replace("SETTING_GLOBAL_THEME_DECK_ID=\"roses\"   ", "SETTING_GLOBAL_THEME_DECK_ID=\"main\"")},
        {"add to a section", [](IniFile& i) { i.write_real("SECTION_SETTING_GLOBAL", "NEW", 5); },
         replace("\"roses\"   \n", "\"roses\"   \nNEW=5\n")},
        {"add to the last section", [](IniFile& i) { i.write_real("klondike", "game_time", 1500000); },
         f + "\ngame_time=1500000\n"},
        {"add a section", [](IniFile& i) { i.write_string("klondike_replay", "board", "x"); },
         f + "\n[klondike_replay]\nboard=\"x\"\n"},
        {"delete a key", [](IniFile& i) { i.key_delete("foreign", "keep"); },
         replace("keep=me ; not a comment here\n", "")},
        {"delete a section", [](IniFile& i) { i.section_delete("foreign"); },
         replace("[foreign]\nkeep=me ; not a comment here\n# hash comment\n", "")},
        {"delete what is absent", [](IniFile& i) { i.key_delete("foreign", "nope"); i.section_delete("nope"); }, f},
    };
    for (const auto& c : cases) {
        IniFile ini = parsed(f);
        EXPECT_EQ(ini.serialise(), f);
        c.edit(ini);
        EXPECT_EQ(ini.serialise(), c.expected) << c.what;
    }
}

TEST(IniEdits, CrLfFileKeepsItsLineBreaks) {
    IniFile ini = parsed("[a]\r\nx=1\r\n");
    // New lines use the break found in the file, in an added section too.
    ini.write_real("a", "y", 2);
    ini.write_real("b", "z", 3);
    EXPECT_EQ(ini.serialise(), "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
}

TEST(IniEdits, NamesThatCannotReadBackAreRefused) {
    // Each name would be lost or changed on reading: blanks at the ends are trimmed, a=b would
    // split at the first = into key a, and a line break would start a new line.
    const std::pair<const char*, const char*> bad[] = {
        {"s", ""}, {"s", " k"}, {"s", "k "}, {"s", "a=b"}, {"s", "a\nb"}, {"s", ";k"}, {"s", "[k"},
        {"", "k"}, {"a]b", "k"}, {"a\n[b", "k"}, {" s", "k"},
    };
    for (const auto& [section, key] : bad) {
        IniFile ini = parsed("[s]\n");
        ini.write_real(section, key, 1);
        ini.write_string(section, key, "v");
        EXPECT_EQ(ini.serialise(), "[s]\n") << section << " / " << key;
        EXPECT_FALSE(ini.dirty());
    }
}

// Runs of blank lines share one record, so a long one costs its bytes and no more; a write still changes
// only its own key.
TEST(IniLimits, LongRunsOfBlankLinesStayAsTheyAre) {
    // 3 << 20 is 3,145,728 line breaks, and the text holds that run twice.
    const std::string blank_lines(3u << 20, '\n');
    const std::string text = "[a]\nk=1\n" + blank_lines + "[b]\nk=2\n" + blank_lines;
    IniFile ini = parsed(text);
    ASSERT_FALSE(ini.unreadable());
    EXPECT_EQ(ini.read_real("b", "k", 0), 2);
    ini.write_real("a", "k", 5);
    ini.write_real("b", "new", 6);
    // The new key lands right below k=2, before the blank run.
    EXPECT_EQ(ini.serialise(), "[a]\nk=5\n" + blank_lines + "[b]\nk=2\nnew=6\n" + blank_lines);
}

TEST(IniLimits, TooLargeOrTooManyEntriesReadsAsUnreadable) {
    std::string many = "[s]\n";
    // The section line counts as a record too, so this is one over the limit; cutting the last
    // four characters, one k=1 line, brings it back to the limit.
    for (std::size_t i = 0; i < kIniMaxRecords; ++i) many += "k=1\n";
    const std::string cases[] = {std::string(kIniMaxFileBytes + 1, ' '), many};
    for (const std::string& text : cases) {
        IniFile ini = parsed(text);
        EXPECT_TRUE(ini.unreadable()) << text.size();
        EXPECT_EQ(ini.serialise(), "") << "nothing of it is held";
        DebugLog log;
        ini.write_real("s", "k", 2);
        EXPECT_FALSE(ini.commit("/nonexistent/never/save.ini", log));
        EXPECT_EQ(ini.last_failure(), CommitFailure::unreadable);
    }
    EXPECT_FALSE(parsed(many.substr(0, many.size() - 4)).unreadable()) << "one entry fewer reads";
}

TEST(IniEdits, DirtyOnlyAfterAChange) {
    IniFile ini = parsed(kFixture);
    EXPECT_FALSE(ini.dirty());
    ini.read_real("klondike", "saved_game_exists", 0);
    ini.key_delete("klondike", "absent");
    ini.section_delete("absent");
    EXPECT_FALSE(ini.dirty());
    // Writing the value already stored still counts as a change.
    ini.write_real("klondike", "saved_game_exists", 1);
    EXPECT_TRUE(ini.dirty());
}

// ---- Files ---------------------------------------------------------------------------------------

class IniFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.path().empty()); }
    std::string path(const std::string& name) const { return (m_dir.path() / name).string(); }

    test::TempDir m_dir;
    // gtest builds a new fixture for each test, so the count of log lines starts from 0.
    DebugLog m_log;
};

TEST_F(IniFileOnDisk, MissingFileIsEmptyAndCommitCreatesFolderAndFile) {
    IniFile ini;
    std::string target = path("new/folder/save.ini");
    // A missing file loads as an empty one and counts as success, unlike one that exists but
    // cannot be read. Loading creates nothing.
    EXPECT_TRUE(ini.load(target));
    EXPECT_EQ(ini.serialise(), "");
    EXPECT_FALSE(fs::exists(target));
    ini.write_real("s", "k", 45000.5);
    EXPECT_TRUE(ini.commit(target, m_log));
    EXPECT_FALSE(ini.dirty());
    EXPECT_EQ(test::read_text(target), "[s]\nk=45000.5\n");
    EXPECT_FALSE(fs::exists(target + ".tmp"));

    IniFile again;
    EXPECT_TRUE(again.load(target));
    EXPECT_EQ(again.read_real("s", "k", 0), 45000.5);
}

TEST_F(IniFileOnDisk, FileBeyondTheLimitIsNotReadAndKeptWhole) {
    std::string target = path("save.ini");
    // Eight bytes of entries and then the full limit in line breaks: 8 bytes too long.
    const std::string text = "[s]\nk=1\n" + std::string(kIniMaxFileBytes, '\n');
    test::write_text(target, text);
    IniFile ini;
    EXPECT_FALSE(ini.load(target));
    ini.write_real("s", "k", 2);
    EXPECT_FALSE(ini.commit(target, m_log));
    EXPECT_EQ(fs::file_size(target), text.size());
}

TEST_F(IniFileOnDisk, UnreadableFileIsNeverOverwritten) {
    std::string target = path("save.ini");
    fs::create_directory(target); // exists, but cannot be read as a file
    IniFile ini;
    EXPECT_FALSE(ini.load(target));
    ini.write_real("s", "k", 1);
    EXPECT_FALSE(ini.commit(target, m_log));
    // load() takes no log, so the single line comes from the refused commit.
    EXPECT_EQ(m_log.lines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(target));
}

} // namespace
} // namespace kl
