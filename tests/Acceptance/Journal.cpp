// The engine side of the acceptance harness: the console journal and the pass markers.
#include "tests/Acceptance/PlayerHarness.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace accept
{
namespace
{
FILE* gJournal = nullptr;
char* gBuffer = nullptr;
size_t gSize = 0;
int gPasses = 0;

// The markers sit in slots of the loop at the points they stand for. The player may fill those
// slots itself, so each marker first calls what the slot held when the markers went in.
typedef void (*Slot)();
Slot gPassBegins = nullptr, gFirstDelayedCallsDone = nullptr, gUpdateBegins = nullptr, gUpdateDone = nullptr,
     gLateUpdateDone = nullptr;

void Chain(Slot held)
{
    if (held != nullptr)
        held();
}
void PassBegins()
{
    Chain(gPassBegins);
    printf_console("== pass %d\n", ++gPasses);
}
void FirstDelayedCallsDone()
{
    Chain(gFirstDelayedCallsDone);
    printf_console("-- time %.17g\n", GetTimeManager().GetCurTime());
}
void UpdateBegins()
{
    Chain(gUpdateBegins);
    printf_console("-- before Update\n");
}
void UpdateDone()
{
    Chain(gUpdateDone);
    printf_console("-- after Update\n");
}
void LateUpdateDone()
{
    Chain(gLateUpdateDone);
    printf_console("-- after LateUpdate\n");
}

void Install(Slot& slot, Slot& held, Slot marker)
{
    held = slot;
    slot = marker;
}
} // namespace

void StartJournal()
{
    gJournal = open_memstream(&gBuffer, &gSize);
    SetConsoleFile(gJournal);
}

void KeepEngineLinesInTheJournal()
{
    // With standard output on a pipe the process entry hands engine lines to the platform log
    // instead of the console; the journal is the console, so that hand-over is taken back.
    SetLogEntryHandler(nullptr);
}

void InstallPassMarkers()
{
    Install(gPlayerLoopServices.updateSubstances, gPassBegins, &PassBegins); // step 3
    Install(gPlayerLoopServices.deliverPlatformEvents, gFirstDelayedCallsDone,
            &FirstDelayedCallsDone);                                           // step 13, after the mask-4 run
    Install(gPlayerLoopCallbacks.NavMeshUpdate, gUpdateBegins, &UpdateBegins); // step 18, right before Update
    Install(gPlayerLoopServices.beginParticleUpdate, gUpdateDone,
            &UpdateDone); // step 22, after Update and its delayed calls
    Install(gPlayerLoopServices.audioUpdate, gLateUpdateDone,
            &LateUpdateDone); // step 25, after LateUpdate and its delayed calls
}

std::vector<std::string> JournalLines()
{
    std::vector<std::string> lines;
    if (gJournal == nullptr)
        return lines;
    fflush(gJournal);
    std::istringstream in(std::string(gBuffer, gSize));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int FindLine(const std::vector<std::string>& lines, const std::string& line, int from, bool prefix)
{
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines.size()); ++i)
    {
        if (prefix ? lines[i].compare(0, line.size(), line) == 0 : lines[i] == line)
            return i;
    }
    return -1;
}

int PassOfLine(const std::vector<std::string>& lines, int index)
{
    for (int i = index; i >= 0; --i)
    {
        if (lines[i].compare(0, 8, "== pass ") == 0)
            return std::atoi(lines[i].c_str() + 8);
    }
    return 0;
}

double TimeOfPass(const std::vector<std::string>& lines, int pass)
{
    const int begin = FindLine(lines, "== pass " + std::to_string(pass));
    const int time = begin < 0 ? -1 : FindLine(lines, "-- time ", begin, true);
    return time < 0 ? -1.0 : std::atof(lines[time].c_str() + 8);
}

int PassCount()
{
    return gPasses;
}
void LoadScene(const std::string& path)
{
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel(path, "", 1, PreloadLevelOperation::kLoadLevel, true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    if (operation != nullptr)
        operation->Release();
}
} // namespace accept
