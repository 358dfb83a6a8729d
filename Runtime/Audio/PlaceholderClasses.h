#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Audio/AudioBehaviour.h"

class WebCamTexture : public Texture
{
    REGISTER_DERIVED_CLASS(WebCamTexture, Texture)

public:
    WebCamTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

// Registers nothing yet; the manager's reverb-zone list takes its node.
class AudioReverbZone : public Behaviour
{
    REGISTER_DERIVED_CLASS(AudioReverbZone, Behaviour)

public:
    AudioReverbZone(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_Node(this) {}
    ListNode<AudioReverbZone>& GetNode() { return m_Node; }

private:
    ListNode<AudioReverbZone> m_Node;
};

class AudioFilter : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioFilter, Behaviour)

public:
    AudioFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioReverbFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioReverbFilter, AudioFilter)

public:
    AudioReverbFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioHighPassFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioHighPassFilter, AudioFilter)

public:
    AudioHighPassFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioChorusFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioChorusFilter, AudioFilter)

public:
    AudioChorusFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioEchoFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioEchoFilter, AudioFilter)

public:
    AudioEchoFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioLowPassFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioLowPassFilter, AudioFilter)

public:
    AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioDistortionFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioDistortionFilter, AudioFilter)

public:
    AudioDistortionFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_WebCamTexture();
void RegisterClass_AudioReverbZone();
void RegisterClass_AudioFilter();
void RegisterClass_AudioReverbFilter();
void RegisterClass_AudioHighPassFilter();
void RegisterClass_AudioChorusFilter();
void RegisterClass_AudioEchoFilter();
void RegisterClass_AudioLowPassFilter();
void RegisterClass_AudioDistortionFilter();

struct ClassRegistrationContext;
// The Audio module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterAudioClasses(ClassRegistrationContext& context);
void RegisterAudioICallModule();
// Appends the Audio module to the module table.
void RegisterModule_Audio();
