#include <gtest/gtest.h>

#include <chrono>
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

#include "engine/ini.hpp"
#include "engine/random.hpp"
#include "launch_folder.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;

constexpr auto kOwnerOnly = fs::perms::owner_all;
constexpr auto kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                       fs::perms::others_read | fs::perms::others_exec;
constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr uid_t kNobody = 65534;

class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.path().empty());
        fs::permissions(m_dir.path(), kOpen); // an unprivileged writer must reach the folder
        m_path = (m_dir.path() / "save.ini").string();
    }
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
    ASSERT_TRUE(a.commit(m_path, log));

    Random rng(20240601);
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
    EXPECT_TRUE(seen_a && seen_b) << "the writer never got through a write";
}

// ---- A commit that cannot be made ----------------------------------------------------------------

struct CommitOutcome {
    bool ok = true;
    bool one_log_line = false;
};

CommitOutcome run_commit(IniFile& ini, const std::string& path) {
    DebugLog log;
    bool ok = ini.commit(path, log);
    return {ok, log.lines().size() == 1};
}

// Root ignores folder permissions, so a root test forks and commits as an unprivileged user.
CommitOutcome run_commit_unprivileged(IniFile& ini, const std::string& path) {
    if (::geteuid() != 0) return run_commit(ini, path);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(4);
        CommitOutcome out = run_commit(ini, path);
        ::_exit((out.ok ? 1 : 0) | (out.one_log_line ? 0 : 2));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 8;
    EXPECT_LT(code, 4) << "the unprivileged writer did not run";
    return {(code & 1) != 0, (code & 2) == 0};
}

struct FailureCase {
    const char* what;
    void (*prepare)(const fs::path& dir, const std::string& path);
    bool unprivileged;
};

TEST_F(SaveFolder, FailedCommitKeepsOldFileAndLogsOneLine) {
    const FailureCase cases[] = {
        {"read-only folder", [](const fs::path& dir, const std::string&) { fs::permissions(dir, kReadOnly); }, true},
        {"temporary file blocked",
         [](const fs::path&, const std::string& path) {
             fs::create_directory(path + ".tmp");
             std::ofstream(path + ".tmp/occupied") << "x";
         },
         false},
    };
    const std::string old_text = "[SECTION_PLAYER_STATS]\nCURRENCY_GLOBAL_COINS=250\n";
    for (const auto& c : cases) {
        std::error_code ec;
        fs::permissions(m_dir.path(), kOpen, ec);
        fs::remove_all(m_path + ".tmp", ec);
        test::write_text(m_path, old_text);
        c.prepare(m_dir.path(), m_path);

        IniFile ini;
        ASSERT_TRUE(ini.load(m_path)) << c.what;
        ini.write_real("SECTION_PLAYER_STATS", "CURRENCY_GLOBAL_COINS", 0);
        CommitOutcome out = c.unprivileged ? run_commit_unprivileged(ini, m_path) : run_commit(ini, m_path);
        EXPECT_FALSE(out.ok) << c.what;
        EXPECT_TRUE(out.one_log_line) << c.what;
        EXPECT_EQ(test::read_text(m_path), old_text) << c.what;
    }
}

} // namespace
} // namespace kl
