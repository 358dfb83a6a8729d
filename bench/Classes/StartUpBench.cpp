// The player's start-up, split where its costs lie, and launched whole against a peer engine.
// Run with LIBGL_ALWAYS_SOFTWARE=1 EGL_PLATFORM=surfaceless.
// - BM_DriverThenEngineStartUp, in this process: first the driver's share, a GLES 3 context made
//   current, one trivial GLSL program compiled and linked, and one cleared and finished frame
//   before anything of the engine runs (driver_load_ms: Mesa's EGL and GL libraries, the llvmpipe
//   driver and LLVM loaded and set up, and the shader compiler's one-time set-up, which whatever
//   program compiles first in a process pays, whoever it belongs to, while a context of the
//   process lives: that context stays until the player has started); then the player started as
//   main starts it, from the preparation to the first presented frame, on that driver
//   (engine_start_up_ms, goal at most 40: the engine's own part, the compiling and linking of
//   every shader the engine needs included, at what each compile costs once the compiler is up).
// - BM_LaunchAgainstGodot3: whole processes, launched in turns over several rounds (best of each):
//   kesto-player on the generated play data with "--frames 1 --virtual-clock" (launch, first
//   presented frame, quit), the same with eager symbol binding (LD_BIND_NOW=1: what binding every
//   symbol at load changes against the default lazy binding), and godot3-server on an empty project
//   with "--quit" (launch, first idle frame, quit). player_vs_godot3 is the first against the last
//   (goal at most 1.3: the whole start to the first frame, against a peer engine that draws nothing).
#include <benchmark/benchmark.h>
#include <fcntl.h> // O_WRONLY
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Support/BenchFolder.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/StartedPlayer.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

extern char** environ;

namespace
{
using benchplayer::Clock;
using benchplayer::Seconds;

// Compiles and links a program of one trivial vertex and fragment shader on the current context
// and deletes it: the driver's shader compiler set up once for the process. False when the driver
// refused it.
bool CompileTrivialProgram()
{
    static const char* const vertexSource = "#version 300 es\n"
                                            "in vec4 position;\n"
                                            "void main() { gl_Position = position; }\n";
    static const char* const fragmentSource = "#version 300 es\n"
                                              "precision mediump float;\n"
                                              "out vec4 colour;\n"
                                              "void main() { colour = vec4(1.0); }\n";
    const GLuint program = gGL.CreateProgram();
    const GLuint shaders[] = {gGL.CreateShader(GL_VERTEX_SHADER), gGL.CreateShader(GL_FRAGMENT_SHADER)};
    const char* const sources[] = {vertexSource, fragmentSource};
    for (int i = 0; i < 2; ++i)
    {
        gGL.ShaderSource(shaders[i], 1, &sources[i], nullptr);
        gGL.CompileShader(shaders[i]);
        gGL.AttachShader(program, shaders[i]);
    }
    gGL.LinkProgram(program);
    GLint linked = GL_FALSE;
    gGL.GetProgramiv(program, GL_LINK_STATUS, &linked);
    for (GLuint shader : shaders)
        gGL.DeleteShader(shader);
    gGL.DeleteProgram(program);
    return linked == GL_TRUE;
}

void BM_DriverThenEngineStartUp(benchmark::State& state)
{
    double driverSeconds = 0;
    bool driverReady = false;
    // The driver's context outlives the player's start-up (not current): Mesa lets go of its shader
    // compiler's set-up (the built-in functions and types) when its last context is destroyed, and
    // the player's first compile would then pay that set-up again, the driver's share counted as the
    // engine's.
    std::shared_ptr<EAGLContext> context;
    {
        const auto start = Clock::now();
        context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
        if (context != nullptr && EAGLContext::setCurrentContext(context) && CompileTrivialProgram())
        {
            gGL.ClearColor(0, 0, 0, 1);
            gGL.Clear(GL_COLOR_BUFFER_BIT);
            gGL.Finish();
            driverReady = true;
            EAGLContext::setCurrentContext(nullptr);
        }
        driverSeconds = Seconds(start);
    }
    if (!driverReady)
    {
        state.SkipWithError("no GLES 3 context that compiles a trivial program");
        return;
    }
    benchplayer::Options options;
    options.makePlayData = KESTO_MAKE_PLAY_DATA;
    const benchplayer::Player& player = benchplayer::StartOnce(options);
    if (!player.started)
    {
        state.SkipWithError("the player did not present a frame");
        return;
    }
    for (auto _ : state)
    {
    }
    state.counters["driver_load_ms"] = driverSeconds * 1e3;
    ReportGoal(state, "engine_start_up_ms", player.startUpSeconds * 1e3, Goal::AtMost, 40);
}
BENCHMARK(BM_DriverThenEngineStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

// Seconds from the launch of `argv` in `folder` (with the extra environment entries) until it
// exits; negative when it could not be launched or did not exit with 0.
double LaunchSeconds(const std::vector<std::string>& argv, const std::string& folder,
                     const std::vector<std::string>& extraEnvironment)
{
    std::vector<std::string> environment(extraEnvironment);
    for (char** e = environ; *e != nullptr; ++e)
        environment.emplace_back(*e);
    std::vector<char*> envp, args;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvCopy(argv);
    for (std::string& a : argvCopy)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    const double seconds = Seconds(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_LaunchAgainstGodot3(benchmark::State& state)
{
    // The play data (make-play-data into a bundle folder), a home of the player's own, and an
    // empty project for the peer engine with a home of its own (it writes its settings there).
    const std::string bundle = benchfolder::Path("launch-bundle");
    if (std::system((std::string(KESTO_MAKE_PLAY_DATA) + " " + bundle + " > /dev/null").c_str()) != 0)
    {
        state.SkipWithError("make-play-data failed");
        return;
    }
    const std::string project = benchfolder::Path("godot-project");
    std::system(("mkdir -p " + project + " " + project + "-home").c_str());
    // The peer engine runs a project only with a main scene: one empty node.
    std::ofstream(project + "/project.godot")
        << "config_version=4\n\n[application]\n\nrun/main_scene=\"res://main.tscn\"\n";
    std::ofstream(project + "/main.tscn") << "[gd_scene format=2]\n\n[node name=\"Main\" type=\"Node\"]\n";
    const std::vector<std::string> player = {KESTO_PLAYER, "--frames", "1", "--virtual-clock"};
    const std::vector<std::string> godot = {"/usr/bin/godot3-server", "--path", project, "--quit"};
    const std::vector<std::string> playerEnv = {"KESTO_HOME=" + benchfolder::Path("launch-home")};
    std::vector<std::string> bindNowEnv = playerEnv;
    bindNowEnv.push_back("LD_BIND_NOW=1");
    const std::vector<std::string> godotEnv = {"HOME=" + project + "-home"};

    const int rounds = IsBenchmarkSmokeRun() ? 1 : 7;
    double bestPlayer = 1e9, bestBindNow = 1e9, bestGodot = 1e9;
    bool failed = false;
    for (auto _ : state)
        for (int round = 0; round < rounds; ++round)
        {
            const double p = LaunchSeconds(player, bundle, playerEnv);
            const double b = LaunchSeconds(player, bundle, bindNowEnv);
            const double g = LaunchSeconds(godot, project, godotEnv);
            failed = failed || p < 0 || b < 0 || g < 0;
            bestPlayer = std::min(bestPlayer, p);
            bestBindNow = std::min(bestBindNow, b);
            bestGodot = std::min(bestGodot, g);
        }
    if (failed)
    {
        state.SkipWithError("a launch failed (is godot3-server installed by scripts/deps?)");
        return;
    }
    state.counters["player_launch_ms"] = bestPlayer * 1e3;
    state.counters["player_bind_now_launch_ms"] = bestBindNow * 1e3;
    state.counters["godot3_launch_ms"] = bestGodot * 1e3;
    ReportGoal(state, "player_vs_godot3", bestPlayer / bestGodot, Goal::AtMost, 1.3);
}
BENCHMARK(BM_LaunchAgainstGodot3)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return benchplayer::RunBenchmarksThenQuit(argc, argv);
}
