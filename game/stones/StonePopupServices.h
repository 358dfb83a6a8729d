#pragma once
// What the stone enchant popup uses of the areas above it: the message-box manager's yes/no and
// notice boxes, the enchant result effect and the stone reveal, the stone management screen, and
// the guaranteed enchant's step rows and character thumbnails.
// Those areas link the stone views, so the popup reaches them through these slots, which the
// start-up fills (InstallStonePopupServices, game/stones/StonePopupHooks.h). An empty slot does
// nothing.
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class ZedaDurerurod;
}

namespace zunda
{
class UISprite;
}

namespace game
{
class Item;
class Justenc;
class VornStone;

struct StonePopupServices
{
    // The shared yes/no box with a full text; a null caption key keeps the box's default.
    void (*openYesNo)(System::Action* onYes, const char* titleKey, brask::String* text, const char* yesKey,
                      const char* noKey) = nullptr;
    // The shared notice box with a title key and a text key.
    void (*openNotice)(const char* titleKey, const char* textKey) = nullptr;
    // The shared notice box for a shortage of gold, followed by the yes/no box to the gold shop.
    void (*openShortageGoldNotice)(const char* titleKey, const char* textKey) = nullptr;
    // The enchant result effect (VSEvolEffect) on `effect`: reset, then started.
    void (*playEnchantEffect)(KestoEngine::ZedaDurerurod* effect, VornStone* stone, bool success,
                              brask::String* optionText, System::Action* onRefresh, System::Action* onEnd) = nullptr;
    // The stone reveal (ShowEffect.StartStoneAni) on `show`.
    void (*playStoneReveal)(KestoEngine::ZedaDurerurod* show, Item* item, System::Action* onEnd) = nullptr;
    // The stone management screen, when it exists, marks its active tab's list again.
    void (*refreshStoneScreenFavorite)() = nullptr;
    // A guaranteed-enchant step row (DefiniteEnchantItem.SetData): hidden without a step.
    void (*showDefiniteRow)(KestoEngine::ZedaDurerurod* row, Justenc* step, int32_t colorInd) = nullptr;
    // The thumbnail of a level-1 card of the character, with its rarity stars.
    void (*showCharThumbnail)(zunda::UISprite* sprite, int32_t characterId) = nullptr;
};

StonePopupServices& StonePopups();
} // namespace game
