// Start-up of the whole game process, timed from launch: the program runs its start-up once per
// process, so each iteration starts the game with a script that asks it to quit. Each run reports
// its start-up timeline (the GLINTROW_TIMELINE seam: launch -> first presented frame -> main-menu
// mode), its peak resident memory and its processor time:
//   BM_StartupFirstRun / BM_StartupReturning   headless, to the first main-menu frame
//   BM_StartupOpenGL                           the OpenGL driver, when a display ($DISPLAY) exists
//   BM_BusyLevelMemory                         headless, level 100 played for 300 frames
// The game is build/game/glintrow beside this program's folder, or GLINTROW_GAME.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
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

long long MonotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Run {
    bool   ok = false;
    double first_frame_ms = 0, main_menu_ms = 0, total_ms = 0;
    double peak_mib = 0, cpu_ms = 0;
};

// Runs the game once with extra environment; ok when it ended with exit code 0.
Run RunGame(const fs::path& game, const std::vector<std::string>& env_extra, const fs::path& timeline)
{
    Run r;
    fs::remove(timeline);
    const long long t0 = MonotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(game.parent_path().c_str()) != 0) _exit(127);
        for (const std::string& kv : env_extra) putenv(const_cast<char*>(kv.c_str()));
        setenv("GLINTROW_TIMELINE", timeline.c_str(), 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(game.c_str(), game.c_str(), (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    if (pid < 0 || wait4(pid, &status, 0, &ru) != pid) return r;
    r.total_ms = (MonotonicNs() - t0) / 1e6;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peak_mib = ru.ru_maxrss / 1024.0;
    r.cpu_ms = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    std::ifstream in(timeline);
    std::string what;
    long long ns = 0;
    while (in >> what >> ns) {
        if (what == "first_frame") r.first_frame_ms = (ns - t0) / 1e6;
        if (what == "main_menu") r.main_menu_ms = (ns - t0) / 1e6;
    }
    return r;
}

void Report(benchmark::State& state, const std::vector<Run>& runs)
{
    if (runs.empty()) return;
    Run sum;
    for (const Run& r : runs) {
        sum.first_frame_ms += r.first_frame_ms;
        sum.main_menu_ms += r.main_menu_ms;
        sum.peak_mib += r.peak_mib;
        sum.cpu_ms += r.cpu_ms;
    }
    const double n = (double)runs.size();
    state.counters["first_frame_ms"] = sum.first_frame_ms / n;
    state.counters["main_menu_ms"] = sum.main_menu_ms / n;
    state.counters["peak_MiB"] = sum.peak_mib / n;
    state.counters["cpu_ms"] = sum.cpu_ms / n;
}

// Runs the game per iteration with a script; first_run starts each from an empty data folder.
void TimedRuns(benchmark::State& state, const std::string& script_text, std::vector<std::string> env, bool first_run)
{
    const fs::path game = GamePath();
    const fs::path tmp = fs::temp_directory_path() / ("glintrow_bench_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const fs::path script = tmp / "script.txt";
    std::ofstream(script) << script_text;
    const fs::path data = tmp / "data";
    env.push_back("GLINTROW_DATA_DIR=" + data.string());
    env.push_back("GLINTROW_SCRIPT=" + script.string());
    env.push_back("GLINTROW_SEED=7");
    const fs::path timeline = tmp / "timeline.txt";
    if (!first_run && !RunGame(game, env, timeline).ok) {       // a data folder from an earlier run
        state.SkipWithError(("cannot run " + game.string()).c_str());
        return;
    }
    std::vector<Run> runs;
    for (auto _ : state) {
        if (first_run) {
            state.PauseTiming();
            fs::remove_all(data);
            state.ResumeTiming();
        }
        Run r = RunGame(game, env, timeline);
        if (!r.ok) {
            state.SkipWithError(("cannot run " + game.string()).c_str());
            break;
        }
        runs.push_back(r);
    }
    Report(state, runs);
    fs::remove_all(tmp);
}

const char* const QUIT_AT_MENU = "0 quit\n";

void BM_StartupFirstRun(benchmark::State& state) { TimedRuns(state, QUIT_AT_MENU, {"GLINTROW_HEADLESS=1"}, true); }
void BM_StartupReturning(benchmark::State& state) { TimedRuns(state, QUIT_AT_MENU, {"GLINTROW_HEADLESS=1"}, false); }

void BM_StartupOpenGL(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: set DISPLAY (an Xvfb server will do)");
        return;
    }
    TimedRuns(state, QUIT_AT_MENU, {}, false);
}

void BM_BusyLevelMemory(benchmark::State& state)
{
    TimedRuns(state, "300 quit\n", {"GLINTROW_HEADLESS=1", "GLINTROW_LEVEL=100", "GLINTROW_AUTOPLAY=1"}, false);
}

} // namespace

BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupReturning)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupOpenGL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BusyLevelMemory)->Unit(benchmark::kMillisecond)->Iterations(2);
