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
};
// Adds the probe to the first scene's "Probe" object; its Start runs in the next pass.
bool AddWiringProbe();
WiringCounts GetWiringCounts();
// Native code queues "OnWire" for the "Probe" object (delivered by a later pass).
void QueueWireMessage();
// A game object made and destroyed from script code (Object.Destroy without delay).
bool MakeDoomedObject();
void DestroyDoomedObjectFromScript();
bool DoomedObjectExists();
// A full-screen movie starts (as scripts start one) and ends; the player's pause state.
void StartMovie();
void FinishMovie();
bool PlayerPaused();
} // namespace accept
