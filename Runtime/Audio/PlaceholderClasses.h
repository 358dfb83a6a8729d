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

void RegisterClass_WebCamTexture();

struct ClassRegistrationContext;
// The Audio module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterAudioClasses(ClassRegistrationContext& context);
void RegisterAudioICallModule();
// Appends the Audio module to the module table.
void RegisterModule_Audio();
