#pragma once
// Script code of the scripting-interface acceptance (neutral header: plain results only).
#include <string>

namespace accept
{
// What the driver behaviour's Start found, run by the player's loop.
struct ScriptApiReport
{
    bool ran = false;
    std::string newObjectName;
    bool newObjectHasTransform = false;
    bool addedWithEnginePrefix = false;
    bool addedWithoutPrefix = false;
    int boxColliders = 0;
    int getIntOnAString = 0;
    int platform = -1;
    // A behaviour destroyed with DestroyImmediate, through the reference script code held.
    bool destroyedEqualsNull = false;
    int destroyedFieldRead = 0;    // the field as set before destruction
    int destroyedFieldWritten = 0; // the field after writing it once destroyed
    bool destroyedKeptItsId = false;
    std::string destroyedText;
    std::string destroyedNameRaised; // "type: message"
    // Second script objects made for one instance id.
    bool gameObjectTwinEqualsIt = false;
    bool behaviourTwinEqualsNull = false;
};
// Adds the driver behaviour (script class "ScriptApiDriver") to the first scene's "Probe"
// object; its Start, run by the next pass, starts the timeline coroutine (yield null,
// WaitForSeconds(0.5), then a Coroutine that has finished) and makes its checks.
bool AddScriptApiDriver();
ScriptApiReport GetScriptApiReport();
} // namespace accept
