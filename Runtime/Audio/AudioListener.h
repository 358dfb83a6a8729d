#pragma once
// The ear of the audio kit: while enabled on an active game object the listener is registered
// with the audio manager, and once per frame (or per fixed step, under a rigid body) it hands the
// kit its game object's position, velocity and orientation. Sources read the position it last
// stored to compute their distance-based values.
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/BaseClasses/GameObject.h" // ListNode

class AudioListener : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioListener, AudioBehaviour)

public:
    AudioListener(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_Node(this) {}
    ~AudioListener() override;
    static void InitializeClass();
    static void CleanupClass() {}

    ListNode<AudioListener>& GetNode() { return m_Node; }
    // Where the listener last stored its position: at registration or at its last update.
    const Vector3f& GetPosition() const { return m_Position; }
    void SetPosition(const Vector3f& position) { m_Position = position; }

    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override;
    void FixedUpdate() override;
    // Hands the kit the game object's position, velocity, forward and up directions.
    void DoUpdate();
    // Routes the units of the game object's filters into "FX_IgnoreVol".
    void ApplyFilters();
    // Releases those units (the kit is closing); they are made again on demand.
    void Cleanup();

private:
    Vector3f CurrentPosition() const;

    Vector3f m_Position;
    int m_UpdateMode = 0; // 0 not decided yet, 1 in the fixed step, 2 in the frame
    ListNode<AudioListener> m_Node;
};

void RegisterClass_AudioListener();
