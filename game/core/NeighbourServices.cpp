/*
 * Keeps the answers that higher layers install as plain function pointers in file-level variables.
 * A query tests its pointer, then forwards the call or returns a neutral value, so it can be
 * called before anything is installed. A setter overwrites the previous pointer, so there is one
 * provider at a time and null uninstalls it. The user handle is the exception: a stored number,
 * not a callback.
 */
#include "game/core/NeighbourServices.h"

namespace game::services
{
namespace
{
int32_t s_UserHandle = 0;
int32_t (*s_WaitResponses)() = nullptr;
int32_t (*s_WaitIDs)() = nullptr;
// Only the address is kept, so the installed struct must outlive its use here.
const InventoryInitHooks* s_InventoryHooks = nullptr;
int32_t (*s_HighTextureSeasonLookup)(int32_t) = nullptr;
brask::String* (*s_TextLookup)(brask::String*) = nullptr;
bool (*s_CharacterSoundLookup)(int32_t, CharacterSound&) = nullptr;
bool (*s_HeroineEveSource)() = nullptr;
void (*s_ScenarioLoader)(int32_t) = nullptr;
} // namespace

void LoadScenarioXml(int32_t defaultCard)
{
    if (s_ScenarioLoader != nullptr)
        s_ScenarioLoader(defaultCard);
}
void SetScenarioLoader(void (*load)(int32_t defaultCard))
{
    s_ScenarioLoader = load;
}

bool FindCharacterSound(int32_t charID, CharacterSound& found)
{
    // With no lookup installed the result is false and found keeps what the caller put in it.
    return s_CharacterSoundLookup != nullptr && s_CharacterSoundLookup(charID, found);
}
void SetCharacterSoundLookup(bool (*lookup)(int32_t charID, CharacterSound& found))
{
    s_CharacterSoundLookup = lookup;
}
bool IsHeroineEve()
{
    return s_HeroineEveSource != nullptr && s_HeroineEveSource();
}
void SetHeroineEveSource(bool (*source)())
{
    s_HeroineEveSource = source;
}

brask::String* GetText(brask::String* key)
{
    // A null key never reaches the lookup; it yields the empty string whether or not a table is
    // installed.
    if (s_TextLookup != nullptr && key != nullptr)
        return s_TextLookup(key);
    return key != nullptr ? key : brask::String::Empty();
}
void SetTextLookup(brask::String* (*lookup)(brask::String* key))
{
    s_TextLookup = lookup;
}
int32_t UserHandle()
{
    return s_UserHandle;
}
void SetUserHandle(int32_t handle)
{
    s_UserHandle = handle;
}
int32_t WaitResponseMsgListCount()
{
    return s_WaitResponses != nullptr ? s_WaitResponses() : 0;
}
int32_t WaitIDListCount()
{
    return s_WaitIDs != nullptr ? s_WaitIDs() : 0;
}
void SetWaitCountSource(int32_t (*responses)(), int32_t (*waitIDs)())
{
    // Both counts are replaced together, so passing null for one makes that count 0 again.
    s_WaitResponses = responses;
    s_WaitIDs = waitIDs;
}
bool InventoryIsInit()
{
    // Only the struct pointer is tested, so installed hooks must have their function members
    // filled in.
    return s_InventoryHooks != nullptr && s_InventoryHooks->inventoryIsInit();
}
bool VornStoneInventoryIsInit()
{
    return s_InventoryHooks != nullptr && s_InventoryHooks->stonesIsInit();
}
void SetInventoriesInit(bool loaded)
{
    // Without hooks the value is dropped, not remembered for a later installation.
    if (s_InventoryHooks != nullptr)
        s_InventoryHooks->setBoth(loaded);
}
void SetInventoryInitHooks(const InventoryInitHooks* hooks)
{
    s_InventoryHooks = hooks;
}
int32_t HighTextureSeason(int32_t pictureId)
{
    return s_HighTextureSeasonLookup != nullptr ? s_HighTextureSeasonLookup(pictureId) : 0;
}

void SetHighTextureSeasonLookup(int32_t (*lookup)(int32_t pictureId))
{
    s_HighTextureSeasonLookup = lookup;
}

namespace
{
bool (*s_ProhibitedCheck)(brask::String*, bool, bool) = nullptr;
}

bool IsProhibited(brask::String* text, bool title, bool contents)
{
    return s_ProhibitedCheck != nullptr && s_ProhibitedCheck(text, title, contents);
}

void SetProhibitedCheck(bool (*check)(brask::String* text, bool title, bool contents))
{
    s_ProhibitedCheck = check;
}

void ResetForTests()
{
    // Installed callbacks stay in place; only the handle goes back to 0.
    s_UserHandle = 0;
}
} // namespace game::services
