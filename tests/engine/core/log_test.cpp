/*
 * Drives the in-memory log, its terminal echo and the file writer, checking each against the text
 * that really came out. One Log call feeds the terminal, a live Log::Capture and every open
 * LogFile, so the file tests read back only after flush() or once the LogFile's scope has ended.
 * Slot names, rotation and failure reports depend on what the folder already holds, which is why
 * the file tests start with none.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder name joins the process id and the test's name, so test processes running side by side
// never share log slots.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lanesplit-log-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left. The folder stays absent, so most tests
        // also show that LogFile creates it.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The log files in the folder, the hidden slot locks left out.
    std::vector<std::string> logFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string()[0] != '.') names.push_back(e.path().filename().string());
        // directory_iterator promises no order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

TEST(LogTest, TheTerminalShowsResultsWarningsAndErrorsAndDetailsOnlyWhenVerbose) {
    // The echo switch is shared by the whole process, so it is put back at the end for later
    // tests.
    const bool echo = Log::echoToStdout();
    Log::setEchoToStdout(true);
    const struct {
        bool verbose;
        std::string out, err;
    } cases[] = {{false, "result\n", "warning\nerror\n"}, {true, "detail\nresult\n", "warning\nerror\n"}};
    for (const auto& c : cases) {
        Log::setVerbose(c.verbose);
        // Made anew for each case, so lines() holds just these four lines and not those of the
        // case before.
        Log::Capture capture;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        Log::line("detail");
        Log::result("result");
        Log::warning("warning");
        Log::error("error");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err) << "verbose " << c.verbose;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.out) << "verbose " << c.verbose;
        // The engine log keeps every line as written, whatever the terminal shows.
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"detail", "result", "warning", "error"}));
    }
    Log::setVerbose(false);
    Log::setEchoToStdout(echo);
}

TEST_F(LogFileTest, KeepsEveryLineAndThePreviousGamesFileOfTheSlot) {
    {
        LogFile file(dir);
        ASSERT_EQ(file.path(), dir / "lanesplit.log");
        Log::line("Awake");
        Log::error("first game");
    }
    // Nothing flushed the first file, so this text shows that closing a LogFile writes out what it
    // still held.
    EXPECT_EQ(readFile(dir / "lanesplit.log"), "Awake\nfirst game\n");
    {
        LogFile file(dir);
        Log::result("second game");
        file.flush();
        EXPECT_EQ(readFile(dir / "lanesplit.log"), "second game\n");
        EXPECT_EQ(readFile(dir / "lanesplit.log.1"), "Awake\nfirst game\n");
    }
    {
        LogFile file(dir);
        Log::line("third game");
    }
    EXPECT_EQ(readFile(dir / "lanesplit.log.1"), "second game\n") << "only the last game before is kept";
    EXPECT_EQ(logFiles(), (std::vector<std::string>{"lanesplit.log", "lanesplit.log.1"}));
}

TEST_F(LogFileTest, AFullFileRotatesSoTheSlotHoldsAtMostTwoFilesOfTheLimit) {
    constexpr std::uintmax_t kLimit = 100;
    {
        LogFile file(dir, kLimit);
        // Ten lines of 7 bytes and thirty of 8 make 310 bytes, so a limit of 100 forces several
        // rotations and the oldest lines are dropped.
        for (int i = 0; i < 40; ++i) Log::line("line " + std::to_string(i));  // about 300 bytes
    }
    EXPECT_EQ(logFiles(), (std::vector<std::string>{"lanesplit.log", "lanesplit.log.1"}));
    const std::string last = readFile(dir / "lanesplit.log"), before = readFile(dir / "lanesplit.log.1");
    EXPECT_LE(last.size(), kLimit);
    EXPECT_LE(before.size(), kLimit);
    EXPECT_NE(last.find("line 39\n"), std::string::npos) << "the newest lines are in the file being written";
    // The two files run on from each other: the kept one ends just before the current one starts.
    const int firstOfLast = std::stoi(last.substr(5));
    EXPECT_NE(before.find("line " + std::to_string(firstOfLast - 1) + "\n"), std::string::npos);
}

TEST_F(LogFileTest, TwoGamesRunningOnOneFolderWriteTheirOwnFiles) {
    LogFile first(dir);
    // Opened while the first still holds its slot, so it must take the next number.
    LogFile second(dir);
    EXPECT_EQ(first.path(), dir / "lanesplit.log");
    EXPECT_EQ(second.path(), dir / "lanesplit-2.log");
    Log::line("both");
    first.flush();
    second.flush();
    EXPECT_EQ(readFile(first.path()), "both\n");
    EXPECT_EQ(readFile(second.path()), "both\n");
}

TEST_F(LogFileTest, AFailingWriteIsReportedOnceAndTheGameGoesOn) {
    // A file whose writes all fail (a full disk): the log goes on in memory and on the terminal.
    fs::create_directories(dir);
    // /dev/full opens normally but fails each write with "no space left", so the trouble shows
    // when text is written, not at opening.
    fs::create_symlink("/dev/full", dir / "lanesplit.log");
    ::testing::internal::CaptureStderr();
    {
        LogFile file(dir);
        Log::Capture capture;
        for (int i = 0; i < 5; ++i) Log::line("lost " + std::to_string(i));
        file.flush();
        Log::line("after the failure");
        // A second flush with new text after the failure, which would bring a second report if the
        // first were not remembered.
        file.flush();
        EXPECT_EQ(capture.lines().size(), 6u);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("lanesplit.log could not be written"), std::string::npos) << err;
    // First and last match coincide only when the text occurs once; the check above rules out both
    // being npos.
    EXPECT_EQ(err.find("could not be written"), err.rfind("could not be written"))
        << "reported once: " << err;
}

TEST_F(LogFileTest, AFolderThatCannotHoldTheLogIsReportedOnce) {
    // A plain file where the folder should be: nothing can be created inside it.
    std::ofstream(dir.string()) << "not a folder";
    ::testing::internal::CaptureStderr();
    {
        LogFile file(dir);
        // An empty path is how a LogFile says it has no file; logging and flushing must still work
        // on it.
        EXPECT_TRUE(file.path().empty());
        Log::line("kept in memory only");
        file.flush();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no log file in " + dir.string()), std::string::npos) << err;
    fs::remove(dir);
}

}  // namespace
}  // namespace engine
