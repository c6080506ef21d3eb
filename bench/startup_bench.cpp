// Start-up as a player meets it: the lanesplit executable (beside this benchmark's binary) started
// afresh each iteration, so nothing made once per process (meshes, textures, sounds) is cached.
//
//   BM_StartupHeadless   `--headless --seconds 1/60`: start, build the race, ride one frame, exit;
//                        the wall time of the whole process
//   BM_StartupWindowed   a window on SDL's offscreen driver with a GL context, `--dev --verbose`, until the
//                        game logs "first frame drawn after N ms" (read through stdbuf, line by
//                        line); counter first_frame_ms is that N, and the process is ended then.
//                        Fails where no window can be opened or no frame comes within 30 s.
// Each run gets a fresh data directory, so no saved progress is read or written.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path executable() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "lanesplit";
}

// Starts the executable with its stdout on a pipe; returns the pid (or -1) and the read end. With
// lineBuffered it runs under stdbuf, so that a line reaches the pipe when printed, not at exit.
pid_t start(const std::vector<std::string>& args, int& readEnd, bool lineBuffered = false) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    const std::string exe = executable().string();
    std::string stdbuf = "/usr/bin/stdbuf", lines = "-oL";
    if (lineBuffered) {
        argv.push_back(stdbuf.data());
        argv.push_back(lines.data());
    }
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

struct DataDir {
    fs::path path = fs::temp_directory_path() / ("lanesplit_startup_" + std::to_string(getpid()));
    DataDir() { fs::create_directories(path); }
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_StartupHeadless(benchmark::State& state) {
    if (!fs::exists(executable())) {
        state.SkipWithError("lanesplit is not built beside the benchmarks");
        return;
    }
    DataDir data;
    for (auto _ : state) {
        int out = -1;
        const pid_t pid = start(
            {"--headless", "--seconds", "0.0167", "--seed", "4", "--data-dir", data.path.string()}, out);
        if (pid < 0) {
            state.SkipWithError("could not start lanesplit");
            return;
        }
        char buffer[4096];
        while (read(out, buffer, sizeof(buffer)) > 0) {
        }
        close(out);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("lanesplit failed");
            return;
        }
    }
}
BENCHMARK(BM_StartupHeadless)->Iterations(15)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StartupWindowed(benchmark::State& state) {
    if (!fs::exists(executable())) {
        state.SkipWithError("lanesplit is not built beside the benchmarks");
        return;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    DataDir data;
    double firstFrameMs = 0.0;
    for (auto _ : state) {
        int out = -1;
        const pid_t pid =
            start({"--dev", "--verbose", "--seed", "4", "--data-dir", data.path.string()}, out, true);
        if (pid < 0) {
            state.SkipWithError("could not start lanesplit");
            return;
        }
        std::string text;
        char buffer[4096];
        const std::string marker = "first frame drawn after ";
        int ms = -1;
        // At most 30 s of waiting for the line: a window that never draws fails the run, not the machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        pollfd wait{out, POLLIN, 0};
        for (ssize_t n;
             ms < 0 && std::chrono::steady_clock::now() < deadline && poll(&wait, 1, 1000) >= 0 &&
             (!(wait.revents & (POLLIN | POLLHUP)) || (n = read(out, buffer, sizeof(buffer))) > 0);) {
            if (!(wait.revents & (POLLIN | POLLHUP))) continue;
            text.append(buffer, static_cast<size_t>(n));
            if (const auto at = text.find(marker);
                at != std::string::npos && text.find(" ms", at) != std::string::npos)
                ms = std::stoi(text.substr(at + marker.size()));
        }
        kill(pid, SIGTERM);
        close(out);
        int status = 0;
        waitpid(pid, &status, 0);
        if (ms < 0) {
            state.SkipWithError("no window: the game drew no frame");
            return;
        }
        firstFrameMs += ms;
    }
    state.counters["first_frame_ms"] = firstFrameMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartupWindowed)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
