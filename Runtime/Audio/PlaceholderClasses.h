#pragma once
// The audio module's registration of its classes, in the module's order (the camera texture
// registers with them), and its entry in the module table.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Audio/AudioBehaviour.h"

struct ClassRegistrationContext;
// The Audio module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterAudioClasses(ClassRegistrationContext& context);
void RegisterAudioICallModule();
// Appends the Audio module to the module table.
void RegisterModule_Audio();
