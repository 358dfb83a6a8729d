/*
 * Writes console lines that show which script callbacks ran and which touches arrived.
 * FixedUpdate, Update and LateUpdate each count their calls in a field of their own and stop
 * printing once it passes kReportedFrames, while Update goes on reporting touches every frame.
 * Start is a coroutine, so its later lines appear only as it is resumed.
 */
#include "tools/playdata/probe/PlayProbe.h"

#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/input/Input.h"

namespace game
{
namespace
{
// Per-frame methods report their first calls only, so the log stays short.
const int32_t kReportedFrames = 3;
} // namespace

void PlayProbe::Awake()
{
    printf_console("PlayProbe: Awake\n");
}

void PlayProbe::OnEnable()
{
    printf_console("PlayProbe: OnEnable\n");
}

brask::Enumerator PlayProbe::Start()
{
    printf_console("PlayProbe: Start\n");
    co_yield nullptr;
    printf_console("PlayProbe: coroutine resumed after a null yield\n");
    co_yield KestoEngine::WaitForSeconds::New(0.1F);
    printf_console("PlayProbe: coroutine resumed after WaitForSeconds(0.1)\n");
}

void PlayProbe::FixedUpdate()
{
    // The test sees the count before the increment and the print sees it after, so the lines read
    // 1, 2 and 3; the fourth call compares 3 < 3 and prints nothing.
    if (m_FixedUpdates++ < kReportedFrames)
        printf_console("PlayProbe: FixedUpdate %d\n", m_FixedUpdates);
}

void PlayProbe::Update()
{
    if (m_Updates++ < kReportedFrames)
        printf_console("PlayProbe: Update %d\n", m_Updates);
    // Every touch that began, moved or ended this frame (a still finger is not repeated).
    static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    const int32_t count = KestoEngine::Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const KestoEngine::Touch touch = KestoEngine::Input::GetTouch(i);
        const int phase = static_cast<int>(touch.phase());
        // Phase 2 is Stationary. The range test must come before kPhases is indexed, since the
        // table holds names for 0 to 4 only; Canceled (4) passes and is reported too.
        if (phase == 2 || phase < 0 || phase > 4)
            continue;
        printf_console("PlayProbe: touch %d %s at (%.1f, %.1f)\n", touch.fingerId(), kPhases[phase], touch.position().x,
                       touch.position().y);
    }
}

void PlayProbe::LateUpdate()
{
    if (m_LateUpdates++ < kReportedFrames)
        printf_console("PlayProbe: LateUpdate %d\n", m_LateUpdates);
}

void PlayProbe::OnApplicationQuit()
{
    printf_console("PlayProbe: OnApplicationQuit\n");
}

void PlayProbe::Register(brask::ClassBuilder<PlayProbe>& c)
{
    c.Name("", "PlayProbe")
        .Field("m_FixedUpdates", &PlayProbe::m_FixedUpdates, BRASK_FIELD_PRIVATE)
        .Field("m_Updates", &PlayProbe::m_Updates, BRASK_FIELD_PRIVATE)
        .Field("m_LateUpdates", &PlayProbe::m_LateUpdates, BRASK_FIELD_PRIVATE)
        .Method("Awake", &PlayProbe::Awake)
        .Method("OnEnable", &PlayProbe::OnEnable)
        .Method("Start", &PlayProbe::Start)
        .Method("FixedUpdate", &PlayProbe::FixedUpdate)
        .Method("Update", &PlayProbe::Update)
        .Method("LateUpdate", &PlayProbe::LateUpdate)
        .Method("OnApplicationQuit", &PlayProbe::OnApplicationQuit);
}

void RegisterPlayProbe()
{
    // Start creates a WaitForSeconds, so its class is asked for here along with the probe's own.
    KestoEngine::WaitForSeconds::StaticClass();
    PlayProbe::StaticClass();
}
} // namespace game
