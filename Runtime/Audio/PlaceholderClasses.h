#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Graphics/PlaceholderClasses.h"

class AudioManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(AudioManager, GlobalGameManager)

public:
    AudioManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(AudioClip, NamedObject)

public:
    AudioClip(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class WebCamTexture : public Texture
{
    REGISTER_DERIVED_CLASS(WebCamTexture, Texture)

public:
    WebCamTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioReverbZone : public Behaviour
{
    REGISTER_DERIVED_CLASS(AudioReverbZone, Behaviour)

public:
    AudioReverbZone(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioBehaviour : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioBehaviour, Behaviour)

public:
    AudioBehaviour(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioFilter : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioFilter, Behaviour)

public:
    AudioFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioListener : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioListener, AudioBehaviour)

public:
    AudioListener(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AudioSource : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioSource, AudioBehaviour)

public:
    AudioSource(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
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

void RegisterClass_AudioManager();
void RegisterClass_AudioClip();
void RegisterClass_WebCamTexture();
void RegisterClass_AudioReverbZone();
void RegisterClass_AudioBehaviour();
void RegisterClass_AudioFilter();
void RegisterClass_AudioListener();
void RegisterClass_AudioSource();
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
