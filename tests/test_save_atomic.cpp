/*
 * Checks how the save file reaches the disk: a commit must leave either the old or the new text
 * whole, and the game must not commit more often than needed. The SaveFolder tests call
 * IniFile::commit directly on a temporary folder, some of them from forked writers that are killed
 * or stripped of root rights. The SaveCommits tests work through a runtime and count commits with
 * RecordingDisk, which notes the steps of a commit in order. A runtime made during a test has to
 * be given that disk before the work to be counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "core/card_input.hpp"
#include "core/end_of_game.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "hints/move_finder.hpp"
#include "engine/ini.hpp"
#include "engine/random.hpp"
#include "launch_folder.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;

constexpr auto kOwnerOnly = fs::perms::owner_all;
constexpr auto kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                       fs::perms::others_read | fs::perms::others_exec;
constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
// Used as both group and user id by the forked writer. It must own nothing in the test folder, or
// kReadOnly would not hold it back.
constexpr uid_t kNobody = 65534;

class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.path().empty());
        fs::permissions(m_dir.path(), kOpen); // an unprivileged writer must reach the folder
        m_path = (m_dir.path() / "save.ini").string();
    }
    // Entries cannot be removed from a folder without write permission, so the rights a failure
    // case took away are given back before m_dir is destroyed. The error_code form keeps a failure
    // here from throwing out of the teardown.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_dir.path(), kOwnerOnly, ec); // the folder is removed with the fixture
    }

    test::TempDir m_dir;
    std::string m_path;
};

// A large file, so that a write takes long enough for kills to land in the middle of it. The two
// versions differ in length and in every value, so no torn mix of them can pass for either.
IniFile large_file(char tag, int sections) {
    // One section is about 1.9 KB of text: ten lines of 189 bytes and a header. 300 sections
    // therefore give roughly 570 KB and 250 sections roughly 475 KB.
    std::string text;
    text += "[marker]\ncontent=\"";
    text += tag;
    text += "\"\n";
    std::string filler(180, tag);
    for (int s = 0; s < sections; ++s) {
        text += "[section_" + std::to_string(s) + "]\n";
        for (int k = 0; k < 10; ++k) text += "key_" + std::to_string(k) + "=\"" + filler + "\"\n";
    }
    IniFile ini;
    ini.parse(text);
    return ini;
}

// Runs only in a forked child and ends only by a signal. Alternating the two versions means a kill
// can fall while A replaces B as well as while B replaces A. On Linux the child also asks to be
// killed when its parent dies, so an aborted test run leaves no endless writer behind.
[[noreturn]] void write_forever(IniFile& a, IniFile& b, const std::string& path) {
#ifdef __linux__
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    DebugLog log;
    for (;;) {
        a.commit(path, log);
        b.commit(path, log);
    }
}

TEST_F(SaveFolder, WriterKilledAtAnyMomentLeavesOneWholeVersion) {
    IniFile a = large_file('A', 300);
    IniFile b = large_file('B', 250);
    const std::string text_a = a.serialise();
    const std::string text_b = b.serialise();
    DebugLog log;
    // The file has to exist before the first kill. A child killed before its first rename would
    // otherwise leave nothing to read, which matches neither version.
    ASSERT_TRUE(a.commit(m_path, log));

    // The fixed seed repeats the same series of delays, though where a kill lands still depends on
    // the machine.
    Random rng(20240601);
    // 300 kills with a mean delay of about 10 ms sleep for some 3 seconds; the deadline bounds the
    // test where forking and writing are slow.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    bool seen_a = false, seen_b = false;
    int kills = 0;
    for (; kills < 300 && std::chrono::steady_clock::now() < deadline; ++kills) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) write_forever(a, b, m_path);
        std::this_thread::sleep_for(std::chrono::microseconds(rng.range(0, 20000)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        // The child has been waited for, so nothing writes any more and the text read is exactly
        // what the kill left behind.
        std::string text = test::read_text(m_path);
        bool is_a = text == text_a;
        bool is_b = text == text_b;
        ASSERT_TRUE(is_a || is_b) << "kill " << kills << ": " << text.size() << " bytes";
        IniFile back;
        ASSERT_TRUE(back.load(m_path));
        ASSERT_EQ(back.read_string("marker", "content", ""), is_a ? "A" : "B");
        seen_a = seen_a || is_a;
        seen_b = seen_b || is_b;
    }
    // A was on disk from the start, so without this check a writer that never finished a single
    // commit would pass.
    EXPECT_TRUE(seen_a && seen_b) << "the writer never got through a write";
}

// ---- A commit that cannot be made ----------------------------------------------------------------

struct CommitOutcome {
    // Both defaults are the wrong answer for the failure test, so an outcome that was never filled
    // in cannot pass it.
    bool ok = true;
    bool one_log_line = false;
};

CommitOutcome run_commit(IniFile& ini, const std::string& path) {
    // A fresh log per commit makes the line count belong to this commit alone.
    DebugLog log;
    bool ok = ini.commit(path, log);
    return {ok, log.lines().size() == 1};
}

// Root ignores folder permissions, so a root test forks and commits as an unprivileged user.
CommitOutcome run_commit_unprivileged(IniFile& ini, const std::string& path) {
    // Any other user is already bound by the folder's permissions, so no fork is needed.
    if (::geteuid() != 0) return run_commit(ini, path);
    pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first: once the user id is dropped, the process no longer has the right
        // to change its group.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(4);
        // The outcome travels back in the exit code: bit 0 is set when the commit succeeded, bit 1
        // when the log did not hold exactly one line. The expected failure with one line is 0; a
        // success with an empty log is 3. _exit skips the destructors and exit handlers inherited
        // from the parent, which would otherwise run twice.
        CommitOutcome out = run_commit(ini, path);
        ::_exit((out.ok ? 1 : 0) | (out.one_log_line ? 0 : 2));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 8;
    // Codes 4 and 8 have neither low bit set, so they would decode as a failed commit with one log
    // line, just what the test hopes for. This check keeps a child that never ran from passing.
    EXPECT_LT(code, 4) << "the unprivileged writer did not run";
    return {(code & 1) != 0, (code & 2) == 0};
}

struct FailureCase {
    const char* what;
    void (*prepare)(const fs::path& dir, const std::string& path);
    // True where folder permissions cause the failure, since root would simply write past them.
    bool unprivileged;
};

TEST_F(SaveFolder, FailedCommitKeepsOldFileAndLogsOneLine) {
    const FailureCase cases[] = {
        {"read-only folder", [](const fs::path& dir, const std::string&) { fs::permissions(dir, kReadOnly); }, true},
        {"temporary file blocked",
         [](const fs::path&, const std::string& path) {
             // A folder with a file in it cannot be opened for writing as a file, nor removed by a
             // plain remove. This stops root too, so the case runs in the test process.
             fs::create_directory(path + ".tmp");
             std::ofstream(path + ".tmp/occupied") << "x";
         },
         false},
    };
    const std::string old_text = "[SECTION_PLAYER_STATS]\nCURRENCY_GLOBAL_COINS=250\n";
    for (const auto& c : cases) {
        std::error_code ec;
        // The previous case may have left the folder read-only, so its rights come back first; the
        // clean-up and the write below depend on them.
        fs::permissions(m_dir.path(), kOpen, ec);
        fs::remove_all(m_path + ".tmp", ec);
        test::write_text(m_path, old_text);
        c.prepare(m_dir.path(), m_path);

        IniFile ini;
        ASSERT_TRUE(ini.load(m_path)) << c.what;
        // 0 differs from the stored 250, so a commit that did get through would show in the file's
        // text.
        ini.write_real("SECTION_PLAYER_STATS", "CURRENCY_GLOBAL_COINS", 0);
        CommitOutcome out = c.unprivileged ? run_commit_unprivileged(ini, m_path) : run_commit(ini, m_path);
        EXPECT_FALSE(out.ok) << c.what;
        EXPECT_TRUE(out.one_log_line) << c.what;
        EXPECT_EQ(test::read_text(m_path), old_text) << c.what;
    }
}

// ---- The commit's steps --------------------------------------------------------------------------

// The real disk without flushes, writing down each step of every commit by its file name.
class RecordingDisk : public UnflushedDisk {
public:
    std::string write(const std::string& path, std::string_view text) const override {
        // The step is noted before it is carried out, so one that fails is listed as well.
        note("write " + name(path));
        return UnflushedDisk::write(path, text);
    }
    std::string flush(const std::string& path) const override {
        note("flush " + name(path));
        return "";
    }
    std::string rename(const std::string& from, const std::string& to) const override {
        note("rename " + name(from) + " " + name(to));
        return UnflushedDisk::rename(from, to);
    }
    std::string flush_folder(const std::string& dir) const override {
        note("flush folder " + name(dir));
        return "";
    }
    // Counts renames, because the rename is the step that puts the new text in place. A commit
    // that stops at writing or flushing its temporary file does not count.
    int commits() const {
        return static_cast<int>(std::count_if(m_steps->begin(), m_steps->end(),
                                              [](const std::string& s) { return s.rfind("rename", 0) == 0; }));
    }
    const std::vector<std::string>& steps() const { return *m_steps; }
    void clear() const { m_steps->clear(); }

private:
    // Only the last part of the path is kept, as the temporary folder differs from run to run.
    static std::string name(const std::string& path) { return fs::path(path).filename().string(); }
    void note(std::string step) const { m_steps->push_back(std::move(step)); }
    // Held through a pointer because the overrides are const and still have to append. Copies of a
    // disk share one list.
    std::shared_ptr<std::vector<std::string>> m_steps = std::make_shared<std::vector<std::string>>();
};

TEST_F(SaveFolder, CommitFlushesTheTemporaryFileBeforeRenamingIt) {
    IniFile ini;
    ini.write_real("s", "k", 1);
    DebugLog log;
    RecordingDisk disk;
    ASSERT_TRUE(ini.commit(m_path, log, disk));
    std::vector<std::string> expected = {"write save.ini.tmp", "flush save.ini.tmp", "rename save.ini.tmp save.ini",
                                         "flush folder " + m_dir.path().filename().string()};
    EXPECT_EQ(disk.steps(), expected) << "a new file: its folder entry is flushed as well";

    disk.clear();
    ini.write_real("s", "k", 2);
    ASSERT_TRUE(ini.commit(m_path, log, disk));
    // The name save.ini already stands in the folder, so the last expected step, the folder flush,
    // falls away.
    expected.pop_back();
    EXPECT_EQ(disk.steps(), expected) << "a replacement costs one flush";
}

TEST_F(SaveFolder, SymlinkedSaveFileIsWrittenThroughToItsTarget) {
    const fs::path real_dir = m_dir.path() / "elsewhere";
    fs::create_directory(real_dir);
    const fs::path target = real_dir / "real.ini";
    test::write_text(target, "[keep]\nthis=1\n");
    // A relative link is resolved from the folder it lies in, not from the working folder, so the
    // commit has to resolve it the same way.
    fs::create_symlink(fs::path("elsewhere") / "real.ini", m_path); // a relative link

    IniFile ini;
    ASSERT_TRUE(ini.load(m_path));
    ini.write_real("s", "k", 2);
    DebugLog log;
    RecordingDisk disk;
    ASSERT_TRUE(ini.commit(m_path, log, disk));
    EXPECT_TRUE(fs::is_symlink(m_path)) << "the link stays a link";
    EXPECT_EQ(test::read_text(target), "[keep]\nthis=1\n[s]\nk=2\n");
    // Beside the target, the rename stays within one file system, which it needs in order to
    // replace the file in one step.
    EXPECT_EQ(disk.steps().at(0), "write real.ini.tmp") << "the temporary file lies beside the target";
    EXPECT_FALSE(fs::exists(real_dir / "real.ini.tmp"));
}

// ---- One commit per frame ------------------------------------------------------------------------

class SaveCommits : public test::RuntimeTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since it provides the runtime that the disk is attached to.
        RuntimeTest::SetUp();
        watch(rt());
    }
    void watch(Runtime& rt) { set_save_file_disk(rt, m_disk); }
    // Runs work in one frame and gives the commits it cost.
    int commits_of_frame(std::function<void()> work) {
        // Steps from earlier frames and from the set-up are dropped, so the count covers this
        // frame alone.
        m_disk->clear();
        // The work is only queued here. It runs inside run_frame, which also makes the commit at
        // the frame's end before it returns.
        test::run_in_next_frame(engine(), std::move(work));
        engine().run_frame(false);
        return m_disk->commits();
    }

    std::shared_ptr<RecordingDisk> m_disk = std::make_shared<RecordingDisk>();
};

TEST_F(SaveCommits, WritesOfAFrameAreCommittedOnceAtItsEnd) {
    const int commits = commits_of_frame([&] {
        save_single_real(rt(), "a", "one", 1);
        set_total_coins(rt(), 40);
        save_single_real(rt(), "b", "two", 2);
        EXPECT_FALSE(save_exists()) << "nothing reaches the disk while the frame runs";
        EXPECT_EQ(load_single_real(rt(), "a", "one", 0), 1) << "reads see the frame's writes";
    });
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(save_text(), "[a]\none=1\n[SECTION_PLAYER_STATS]\nCURRENCY_GLOBAL_COINS=40\n[b]\ntwo=2\n");
    EXPECT_EQ(commits_of_frame([] {}), 0) << "a frame without writes commits nothing";
    // Reading opens the save file too, but changes nothing, so it must not cost a commit.
    EXPECT_EQ(commits_of_frame([&] { load_single_real(rt(), "a", "one", 0); }), 0);
}

TEST_F(SaveCommits, OutsideAFrameEachCloseCommitsUnlessABatchHoldsThem) {
    save_single_real(rt(), "a", "one", 1);
    EXPECT_EQ(m_disk->commits(), 1);
    {
        // The batch holds back the commits of both saves until its scope ends, which takes the
        // count from 1 to 2 instead of 3.
        SaveFileBatch batch(rt());
        save_single_real(rt(), "a", "two", 2);
        save_single_real(rt(), "a", "three", 3);
        EXPECT_EQ(m_disk->commits(), 1);
    }
    EXPECT_EQ(m_disk->commits(), 2);
    EXPECT_EQ(save_text(), "[a]\none=1\ntwo=2\nthree=3\n");
}

TEST_F(SaveCommits, TheFileIsReadOnceAndItsImageKept) {
    write_save("[a]\nk=1\n");
    launch_headless();
    // The launch made a new runtime, so the recording disk has to be attached again.
    watch(rt());
    EXPECT_EQ(load_single_real(rt(), "a", "k", 0), 1);
    write_save("[a]\nk=2\n"); // behind the game's back
    EXPECT_EQ(load_single_real(rt(), "a", "k", 0), 1) << "an open does not read the file again";
}

TEST_F(SaveCommits, RemovedFileIsNotWrittenBackByTheFrame) {
    save_single_real(rt(), "a", "old", 1);
    ASSERT_TRUE(save_exists());
    // The removal comes after a write that is still pending in the same frame. That write must be
    // dropped with the file, or the commit at the frame's end would bring it back.
    EXPECT_EQ(commits_of_frame([&] {
                  save_single_real(rt(), "a", "pending", 2);
                  remove_save_file(rt());
              }),
              0);
    EXPECT_FALSE(save_exists()) << "nothing held in memory comes back";
    commits_of_frame([&] { save_single_real(rt(), "b", "new", 3); });
    EXPECT_EQ(save_text(), "[b]\nnew=3\n");
}

TEST_F(SaveCommits, LaunchMoveNewDealAndWinCostOneCommitEach) {
    close();
    launch_headless();
    load_stand_ins(test::StandInAssets::main_deck());
    // Attached before launch_game, so that the commit of the launch itself is counted.
    watch(rt());
    launch_game(rt());
    EXPECT_EQ(m_disk->commits(), 1) << "the launch";

    EXPECT_EQ(commits_of_frame([&] { EXPECT_TRUE(kln_play_move_string(game(), create_move_string(ListCode::stock, ListCode::waste, std::nullopt))); }), 1) << "a stock click";
    EXPECT_EQ(commits_of_frame([&] { kln_create_new_deal(rt()); }), 1) << "a new deal with all its trials";
    EXPECT_EQ(commits_of_frame([&] { end_game(rt()); }), 1) << "a win's settlement";
}

TEST_F(SaveCommits, SaveFolderThatCannotBeMadeIsToldOnceAndTheGameRunsWithoutSaving) {
    // A folder cannot be made beneath a regular file, whatever the user's rights, so this fails
    // for root too.
    test::write_text(dir().path() / "blocker", "a file where a folder should be");
    const std::string save_dir = (dir().path() / "blocker" / "saves").string();
    close();
    Runtime rt(RuntimeConfig{save_dir});
    set_save_file_disk(rt, m_disk);
    // Three saves give the warning three chances to appear, and the last one leaves the value 2 in
    // memory.
    for (int i = 0; i < 3; ++i) save_single_real(rt, "a", "k", i);
    EXPECT_EQ(load_single_real(rt, "a", "k", -1), 2) << "the run keeps its values in memory";
    EXPECT_EQ(std::count_if(rt.log().lines().begin(), rt.log().lines().end(),
                            [](const std::string& l) { return l.find("without saving") != std::string::npos; }),
              1);
    EXPECT_EQ(m_disk->commits(), 0);

    Runtime nowhere(RuntimeConfig{});
    set_save_file_disk(nowhere, m_disk);
    save_single_real(nowhere, "a", "k", 1);
    // The steps have not been cleared in this test, so the empty list also shows that the first
    // runtime did not even try to write a temporary file.
    EXPECT_TRUE(m_disk->steps().empty()) << "no save folder: nothing is written, not even in the working folder";
}

TEST_F(SaveCommits, HugeFileOfBlankLinesLaunchesAndIsKeptWhole) {
    // 50 shifted left by 20 makes 52,428,800 bytes, each a line break.
    const std::string blank_lines(50u << 20, '\n');
    write_save(blank_lines);
    close();
    launch_headless();
    load_stand_ins(test::StandInAssets::main_deck());
    watch(rt());
    launch_game(rt());
    ASSERT_NE(get_game(rt()), nullptr);
    // Session 1 is counted from the defaults in memory; the launch carries on although the file
    // was refused.
    EXPECT_EQ(get_session_count(rt()), 1) << "the settings are the defaults";
    EXPECT_EQ(m_disk->commits(), 0) << "the file is never overwritten";
    EXPECT_EQ(fs::file_size(save_path()), blank_lines.size());
    EXPECT_TRUE(rt().log().contains("could not be read"));
}

} // namespace
} // namespace kl
