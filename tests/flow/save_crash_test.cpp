// A save interrupted at any moment: a child process loops the game's own saves of a changing match
// (running or not, its board, config.bin) and logs each one that finished; it is killed with SIGKILL
// at a random moment, and the game's own chooser, loader and cell check must then find the last
// finished save or the one being written, with that save's own board.
#include "tests/flow/flow_fixture.h"

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <chrono>

namespace {

inline constexpr int TRIALS       = 300;
inline constexpr int SAVES_BOUND  = 1000000;   // a child that is never killed ends by itself
inline constexpr int CODE_BASE    = 90;        // tile levels 0..89 carry the save's number
inline constexpr int TEST_LEVEL_W = 10;

// Save number n is written into the tile levels of three cells of the top field row.
void EncodeBoard(int n)
{
    Table[1][1]->background = n % CODE_BASE;
    Table[2][1]->background = n / CODE_BASE % CODE_BASE;
    Table[3][1]->background = n / (CODE_BASE * CODE_BASE) % CODE_BASE;
}
int DecodeBoard()
{
    return Table[1][1]->background + Table[2][1]->background * CODE_BASE +
           Table[3][1]->background * CODE_BASE * CODE_BASE;
}

// The match of save n: its played time and number, the story a step further every seventh save,
// a level running in two saves of three.
void StateOf(int n)
{
    Match_PlayedTime = n;
    Match_Score = n * 10;
    Story_Step = 100 + n / 7;
    Player_LastLevel[0] = n;
    EncodeBoard(n);
}
bool RunningOf(int n) { return n % 3 != 0; }

[[noreturn]] void SaveLoop(int first, const std::string& log)
{
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    for (int n = first; n < first + SAVES_BOUND; ++n) {
        StateOf(n);
        if (Match_SaveCurrent(5, RunningOf(n) ? 1 : 0) != 1) ::_exit(2);
        const std::string line = std::to_string(n) + "\n";
        if (::write(fd, line.data(), line.size()) != (ssize_t)line.size()) ::_exit(3);
    }
    ::_exit(0);
}

int LastLogged(const std::string& log)
{
    const std::string text = Flow_ReadFile(log);
    int last = -1;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) break;   // a line cut by the kill is no finished save
        last = std::atoi(text.substr(at, end - at).c_str());
        at = end + 1;
    }
    return last;
}

using SaveCrash = FlowTest;

TEST_F(SaveCrash, EveryKillLeavesTheLastSaveOrTheOneBeingWritten)
{
    Load();
    const std::string base = (dir / "base.lev").string(), log = (dir / "saves.log").string();
    ASSERT_TRUE(PlatFile_WriteAll(base, LevelFile_Serialize(Test_Level(TEST_LEVEL_W, TEST_LEVEL_W))));
    ASSERT_EQ(LevelLoad(base), 0);
    Match_BoardOwned = 1;
    Game_Mode = GAME_MODE_INGAME;
    Match_MinigameFromLevel = 0;

    std::mt19937 rng(20261217);
    std::uniform_int_distribution<int> delay_us(0, 30000);
    int next = 1, loaded_running = 0, loaded_new = 0, config_before = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        std::fflush(stdout);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null_fd = ::open("/dev/null", O_WRONLY);   // the child's log lines are of no use
            ::dup2(null_fd, 1);
            SaveLoop(next, log);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the save loop ended by itself, status " << status;

        // the last save known whole: logged, or loaded by an earlier trial; 0 none yet
        const int last = std::max(LastLogged(log), next - 1);
        Match_Chosen = 0;
        Match_PlayedTime = -1;
        testing::internal::CaptureStdout();
        const int ok = Match_Load(1);
        const std::string out = testing::internal::GetCapturedStdout();
        if (last == 0 && !ok) continue;                     // killed before any save finished
        ASSERT_EQ(ok, 1) << "trial " << trial << ", last finished save " << last << "\n" << out;
        const int n = Match_PlayedTime;
        ASSERT_TRUE(n == last || n == last + 1) << "trial " << trial << ": loaded save " << n << ", last finished " << last;
        EXPECT_EQ(Match_Score, n * 10);
        EXPECT_EQ(Story_Step, 100 + n / 7);
        EXPECT_EQ(level_is_running, RunningOf(n) ? 1 : 0);
        if (n == last + 1) ++loaded_new;
        if (level_is_running) {
            ++loaded_running;
            ASSERT_EQ(LevelLoad(Match_BoardPath()), 0) << "trial " << trial << ": " << LevelLoad_LastError;
            EXPECT_EQ(Board_CheckCells(), 0);
            EXPECT_EQ(DecodeBoard(), n) << "trial " << trial << ": save " << n << " carries another save's board";
        }
        // config.bin is written last, whole: a save's that is not newer than the record, and never
        // older than the one the last trial found
        ConfigBin_Load();
        ASSERT_EQ(PlatFile_Size(ConfigBin_Path), CONFIG_BIN_BYTES);
        EXPECT_LE(Player_LastLevel[0], n) << "trial " << trial;
        EXPECT_GE(Player_LastLevel[0], config_before) << "trial " << trial;
        config_before = Player_LastLevel[0];
        for (const auto& e : fs::directory_iterator(dir / "player0"))
            if (e.path().filename().string().find(".tmp") != std::string::npos) fs::remove(e.path());
        next = std::max(last, n) + 1;
        Match_BoardOwned = 1;
        Game_Mode = GAME_MODE_INGAME;
        ASSERT_EQ(LevelLoad(base), 0);
    }
    // the kills came at every stage of a save, not only between saves
    EXPECT_GT(loaded_running, TRIALS / 4);
    std::printf("%d trials: %d loaded a running level, %d the save being written\n", TRIALS, loaded_running, loaded_new);
}

} // namespace
