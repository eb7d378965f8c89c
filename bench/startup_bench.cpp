// Headless start-up to the main menu, timed as a whole process: the program runs its start-up
// once per process, so each iteration starts the game with a script that asks it to quit on its
// first main-menu frame (one frame and the exit's config writes are included).
// The game is build/game/glintrow beside this program's folder, or GLINTROW_GAME.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path GamePath()
{
    if (const char* g = std::getenv("GLINTROW_GAME"); g && *g)
        return g;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "game" / "glintrow";
}

// Runs the game once; false when it did not end with exit code 0.
bool RunGame(const fs::path& game, const fs::path& data, const fs::path& script)
{
    const std::string cmd = "cd '" + game.parent_path().string() + "' && GLINTROW_HEADLESS=1 "
                            "GLINTROW_DATA_DIR='" + data.string() + "' GLINTROW_SCRIPT='" +
                            script.string() + "' '" + game.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartupToMainMenu(benchmark::State& state, bool first_run)
{
    const fs::path game = GamePath();
    const fs::path tmp = fs::temp_directory_path() / ("glintrow_bench_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const fs::path script = tmp / "quit.txt";
    std::ofstream(script) << "0 quit\n";
    const fs::path data = tmp / "data";
    if (!first_run && !RunGame(game, data, script)) {       // a data folder from an earlier run
        state.SkipWithError(("cannot run " + game.string()).c_str());
        return;
    }
    for (auto _ : state) {
        if (first_run) {
            state.PauseTiming();
            fs::remove_all(data);
            state.ResumeTiming();
        }
        if (!RunGame(game, data, script)) {
            state.SkipWithError(("cannot run " + game.string()).c_str());
            break;
        }
    }
    fs::remove_all(tmp);
}

void BM_StartupFirstRun(benchmark::State& state) { StartupToMainMenu(state, true); }
void BM_StartupReturning(benchmark::State& state) { StartupToMainMenu(state, false); }

} // namespace

BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupReturning)->Unit(benchmark::kMillisecond)->Iterations(5);
