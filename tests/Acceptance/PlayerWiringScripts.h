#pragma once
// Engine side of the player-wiring test: a script behaviour that counts what the player's loop and
// services do to it, and the engine-side acts the rows need (neutral header: plain results only).
namespace accept
{
// What the "WiringProbe" behaviour saw so far.
struct WiringCounts
{
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    int coroutineSteps = 0;      // one per resumption of its endless coroutine (a null yield each pass)
    int pauses = 0, resumes = 0; // OnApplicationPause(true) and (false)
    int wireMessages = 0;        // OnWire, sent by native code through the message queue
    // What its last Update read: Input.GetMouseButton(0), Input.touchCount, Input.GetAxis("Fire1")
    // and the GUI events waiting in the queue.
    bool mouseButton0 = false;
    int touchCount = 0;
    float fire1 = 0.0f;
    int guiEvents = 0;
    // Whether the cursor was inside the window when OnApplicationPause(true) came last.
    bool cursorInsideAtPause = true;
};
// Adds the probe to the first scene's "Probe" object; its Start runs in the next pass.
bool AddWiringProbe();
WiringCounts GetWiringCounts();
// Makes `count` script objects that have a finalizer, leaves them unreachable and collects the
// heap; FinalizedObjects counts the finalizers that have run so far.
void DropFinalizableObjects(int count);
int FinalizedObjects();
// Native code queues "OnWire" for the "Probe" object (delivered by a later pass).
void QueueWireMessage();
// A game object made and destroyed from script code (Object.Destroy without delay).
bool MakeDoomedObject();
void DestroyDoomedObjectFromScript();
bool DoomedObjectExists();
// A game object "Carrier" made from script code with a "WiringCarrier" behaviour whose script
// field holds `mark`, copied with Object.Instantiate; what the copy ("Carrier(Clone)") holds
// (-1 when no copy or no behaviour). Both are destroyed at the next pass.
int CloneCarrierFromScript(int mark);
// A full-screen movie starts (as scripts start one) and ends; the player's pause state.
void StartMovie();
void FinishMovie();
bool PlayerPaused();

// Other services of the running engine, read or fed from the test.
// The screen manager's "cursor inside the window" flag, read and set.
bool CursorInsideWindow();
void SetCursorInsideWindow(bool inside);
// Whether the audio manager is paused.
bool AudioPaused();
// GUI events still queued after the pass that ran last.
int QueuedGUIEvents();
// The render-buffer pool's frame count.
int RenderBufferFrames();
// A camera "Watcher" and, 5 units in front of it, a mesh renderer "Seen"; the renderer's
// became-visible and became-invisible notices are counted.
bool AddWatchedRenderer();
// Moves "Seen" behind the camera (out of its view).
void MoveWatchedRendererBehind();
struct RendererNotices
{
    int visible = 0, invisible = 0;
};
RendererNotices WatchedRendererNotices();
void RemoveWatchedRenderer();
// A stored web-stream container of one level, fed whole; the stream decodes on its own thread
// and becomes loadable once a pass updates its progress. False when decoding does not finish.
bool OpenFedWebStream();
bool WebStreamLoadable();
int WebStreamLevelsDone();
void CloseWebStream();
// A game object "Sparks" with a play-on-awake particle system (30 particles a second, each
// living 0.1 s); what it holds; Stop as the script binding calls it; its removal.
bool AddWiringParticles();
struct ParticleWiring
{
    int particles = 0;
    bool listed = false, playing = false;
};
ParticleWiring WiringParticles();
void StopWiringParticles();
void RemoveWiringParticles();
// Application.targetFrameRate as scripts set it.
void SetTargetFrameRateFromScript(int rate);
} // namespace accept
