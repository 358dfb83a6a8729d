/*
 * Runs both ends of a small network game from one behaviour, whose role depends on an environment
 * variable. Start either connects to the port named there or starts a server and then launches
 * this same program with the variable set. From then on Update moves the cube this end owns, and
 * the client also reports its position through ClientAt. The server keeps the child's process id
 * in m_Peer, which Update clears when the child exits and OnDestroy uses to end it.
 */
#include "game/samples/SamplePeers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/network/Network.h"
#include "stand-ins/raknet/BitStream.h"

extern char** environ;

namespace game
{
namespace
{
::GameObject& OwnObject(brask::Object* behaviour)
{
    return static_cast<::Component*>(Scripting::GetCachedPtrFromScriptingWrapper(behaviour))->GetGameObject();
}

::GameObject* FindObject(const char* name)
{
    // Scans every game object on each call and returns the first with this name, or null if there
    // is none.
    std::vector<::Object*> objects;
    ::Object::FindObjectsOfType(ClassID(GameObject), &objects);
    for (::Object* object : objects)
        if (std::string(object->GetName()) == name)
            return static_cast<::GameObject*>(object);
    return nullptr;
}
} // namespace

// Swings between -swing and +swing, one full cycle taking about 3.9 seconds (2 pi / 1.6).
float SamplePeers::ServerX(float time, float swing)
{
    return swing * std::sin(time * 1.6f);
}

// Reaches only 0.6 of the swing and cycles in about 2.7 seconds, so the two cubes do not move in
// step.
float SamplePeers::ClientY(float time, float swing)
{
    return 0.6f * swing * std::sin(time * 2.3f);
}

void SamplePeers::Start()
{
    // Without the variable this process is the server. StartPeer sets it for the child, which
    // keeps the child from starting a server and a further player of its own.
    const char* port = std::getenv(c_PortVariable);
    NetworkManager& manager = GetNetworkManager();
    if (port == nullptr)
    {
        StartServer();
        return;
    }
    if (manager.Connect("127.0.0.1", std::atoi(port), "") != 0)
        std::fprintf(stderr, "SamplePeers: cannot connect to the server on port %s\n", port);
}

void SamplePeers::StartServer()
{
    NetworkManager& manager = GetNetworkManager();
    if (manager.InitializeServer(2, 0, false) != 0)
    {
        std::fprintf(stderr, "SamplePeers: the server cannot start\n");
        return;
    }
    // The port was requested as 0, so the real number can be read only after the server has
    // started.
    StartPeer(manager.GetPort());
}

void SamplePeers::StartPeer(int port)
{
    // Everything the child needs is made before the fork: between fork and exec it only opens its
    // log, asks to end with its parent and runs the program.
    const std::string portValue = std::string(c_PortVariable) + "=" + std::to_string(port);
    mkdir("peer-home", 0755);
    // Allocated by realpath, hence the free below; on failure it is null and the relative name is
    // used instead.
    char* home = realpath("peer-home", nullptr);
    const std::string homeValue = std::string("KESTO_HOME=") + (home != nullptr ? home : "peer-home");
    std::free(home);
    std::vector<std::string> environment = {portValue, homeValue};
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        // Inherited values of the two variables are dropped so that the child finds just one of
        // each. The "=" in the prefix keeps longer names that merely begin the same way.
        if (text.rfind("KESTO_HOME=", 0) != 0 && text.rfind(std::string(c_PortVariable) + "=", 0) != 0)
            environment.push_back(text);
    }
    // These pointers refer to the strings' own buffers, so `environment` must not change between
    // here and execve. The same holds for `arguments` and argv.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string frames = std::to_string(peerFrames);
    char program[] = "/proc/self/exe";
    // The real clock: on the virtual one it would run through its frames long before the server,
    // which writes each of its frames, had drawn a second of them.
    std::vector<std::string> arguments = {"kesto-player", "--frames", frames};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Taken before the fork so that the child can compare it with its own parent.
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0)
    {
        // The death signal covers only a parent that ends after this call. If it ended earlier,
        // the child already has another parent, and the check below makes it quit.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        const int log = open("peer.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0)
        {
            dup2(log, 1);
            dup2(log, 2);
        }
        // Returns only on failure. _exit then leaves without running the exit handlers or flushing
        // the output buffers copied from the parent.
        execve(program, argv.data(), envp.data());
        _exit(127);
    }
    if (child < 0)
        std::fprintf(stderr, "SamplePeers: the second player cannot start\n");
    else
        std::printf("SamplePeers: second player %d started\n", int(child));
    std::fflush(stdout);
    m_Peer = child > 0 ? child : 0;
}

void SamplePeers::Update()
{
    NetworkManager& manager = GetNetworkManager();
    const float time = KestoEngine::Time::get_time();
    // Collects the child without blocking once it has exited. Clearing m_Peer also ends the frame
    // pacing below and keeps OnDestroy from signalling an id that may have been reused.
    if (m_Peer > 0 && waitpid(m_Peer, nullptr, WNOHANG) == m_Peer)
        m_Peer = 0;
    ::GameObject& self = OwnObject(this);
    if (manager.IsServer())
    {
        self.GetTransformPtr()->SetLocalPosition(Vector3f(ServerX(time, swing), 1.5f, 0));
        // On the virtual clock the server would draw its frames faster than the second player
        // starts: until that player has joined, its frames keep to the real clock's pace.
        if (m_Peer > 0 && manager.GetConnectionCount() == 0)
            usleep(1000000 / 60);
        return;
    }
    if (!manager.IsClient() || manager.GetConnectionCount() == 0)
        return;
    ::GameObject* cube = FindObject(c_ClientCube);
    if (cube == nullptr)
        return;
    // Shifted to the left and down by 1.5: with a swing of 1, y runs from -2.1 to -0.9.
    const Vector3f at(-2.5f, ClientY(time, swing) - 1.5f, 0);
    cube->GetTransformPtr()->SetLocalPosition(at);
    if (NetworkView* view = self.QueryComponent<NetworkView>())
    {
        RakNet::BitStream arguments;
        // The order must match the parameters of ClientAt: x first, then y.
        arguments.Write(at.x);
        arguments.Write(at.y);
        view->RPC("ClientAt", 0, arguments);
    }
}

void SamplePeers::ClientAt(float x, float y)
{
    ::GameObject* cube = FindObject(c_ClientCube);
    // The numbers come from the network, so a NaN or infinity is dropped before it can reach the
    // transform.
    if (cube == nullptr || !std::isfinite(x) || !std::isfinite(y))
        return;
    cube->GetTransformPtr()->SetLocalPosition(Vector3f(x, y, 0));
    // At least 1, because 0 stands for "nothing heard yet".
    m_LastHeard = std::max(1, KestoEngine::Time::get_frameCount());
}

void SamplePeers::OnPlayerConnected(int32_t player)
{
    std::printf("SamplePeers: player %d connected\n", player);
    std::fflush(stdout);
}

void SamplePeers::OnConnectedToServer()
{
    std::printf("SamplePeers: connected to the server\n");
    std::fflush(stdout);
}

void SamplePeers::OnGUI()
{
    // Built at the first GUI pass and kept, so later passes reuse one style.
    if (m_Style == nullptr)
    {
        m_Style = KestoEngine::GUIStyle::New();
        m_Style->set_fontSize(28);
        m_Style->get_normal()->set_textColor(KestoEngine::Color(1, 1, 1, 1));
    }
    NetworkManager& manager = GetNetworkManager();
    std::string line;
    if (manager.IsServer())
    {
        const int players = manager.GetConnectionCount();
        const int frame = KestoEngine::Time::get_frameCount();
        // Counts as heard for 60 frames: a report at frame 100 still holds at frame 159 but not at
        // 160, when the line returns to "not heard yet".
        const bool heard = m_LastHeard > 0 && frame - m_LastHeard < 60;
        line = "Server on port " + std::to_string(manager.GetPort()) + ": " + std::to_string(players) +
               " player(s) connected, the client's cube " +
               (heard ? "heard at frame " + std::to_string(m_LastHeard) : std::string("not heard yet"));
    }
    else if (manager.IsClient())
        line = "Client: connected to the server";
    else
        line = "Not connected";
    KestoEngine::GUI::Label(KestoEngine::Rect(20, 20, 1100, 40), brask::String::New(line), m_Style.Get());
}

void SamplePeers::OnDestroy()
{
    if (m_Peer <= 0)
        return;
    // Asks the child to end, then blocks until it has, so that no zombie process is left behind.
    kill(m_Peer, SIGTERM);
    waitpid(m_Peer, nullptr, 0);
    m_Peer = 0;
}

void SamplePeers::Register(brask::ClassBuilder<SamplePeers>& c)
{
    using Self = SamplePeers;
    // "ClientAt" must stay the same as the name passed to RPC in Update.
    c.Name("", "SamplePeers")
        .Field("peerFrames", &Self::peerFrames)
        .Field("swing", &Self::swing)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("OnGUI", &Self::OnGUI)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnPlayerConnected", &Self::OnPlayerConnected)
        .Method("OnConnectedToServer", &Self::OnConnectedToServer)
        .Method("ClientAt", &Self::ClientAt)
        .Attribute(KestoEngine::RPC::StaticClass());
}
} // namespace game
