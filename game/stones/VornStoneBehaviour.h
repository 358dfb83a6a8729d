#pragma once
// VornStoneBehaviour: the view of one Vorn stone, as every screen that shows a stone uses it (the
// stone list, the stone screens, a card's stone slots, the reward, mail, shop, chat and result
// boxes): the stone's icon, its rune tinted in its element's colour, the element icon and rarity
// text, the star row, the name, the enchant level, one row per skill it grants (rows 0 and 1 the
// item skills, rows from OPT_INDEX on the option skills, each placed under the last shown one) and
// the glow of rare stones, which plays, pauses a second and plays again.
//
// Children found by name (the prefab's contract): "ElementIcon" and "RarityLabel" under the
// element holder, "SkillText" (with its TweenAlpha) under every skill row and "HillEfect" (with
// its TweenScale) under the option rows, the stars "0", "1", ... under the star grid.
//
// It also owns the rune colours by element that other screens colour their texts with.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIGrid;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class UISpriteAnimationInstant;
class VornStone;
enum class eChElement : int32_t;

class VornStoneBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VornStoneBehaviour, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    // Index in m_StoneSkills of the first option-skill row.
    static constexpr int32_t OPT_INDEX = 2;
    // The vertical gap between two shown skill rows.
    static constexpr float kSkillRowGap = 5.0f;
    // The glow of a rare stone: its sprite's alpha and the pause before each new pass.
    static constexpr float kGlowAlpha = 0.7f;
    static constexpr float kGlowPauseSeconds = 1.0f;

    // Scene references (the icon and the rune are required, the rest optional).
    brask::Ref<zunda::UISprite> m_StoneSpr;
    brask::Ref<zunda::UISprite> m_RuneSpr;
    brask::Ref<zunda::UIGrid> m_RarityStarsGrid;
    brask::Ref<KestoEngine::GameObject> m_RarityElementObj;
    brask::Ref<zunda::UILabel> m_StoneName;
    brask::Ref<zunda::UILabel> m_StoneLv;
    brask::Ref<ObjectList> m_StoneSkills;
    brask::Ref<UISpriteAnimationInstant> m_GlowAni;
    // State: the stone shown, and the option row whose highlight plays.
    brask::Ref<VornStone> m_StoneInfo;
    brask::Ref<KestoEngine::GameObject> m_HighlightRow;

    VornStone* get_StoneInfo() { return m_StoneInfo.Get(); }
    // Keeps the stone; the view's object is active exactly while it has one, which it then draws.
    void set_StoneInfo(VornStone* value);
    // The rune colour of the element (white outside the five elements); the table is filled on
    // first use.
    static KestoEngine::Color GetRuneColor(eChElement element);
    static void ResetRuneColorsForTests();
    // The stars below `rarity` shown and centred on the grid's origin; no star row for a unique
    // stone.
    void SetRarityStar(int32_t rarity, bool isUnique);
    // Shows `newStone` and plays the highlight of its option row `optIdx` (-1: none), whose text
    // fades in when the highlight ends.
    void RefreshOptSkill(VornStone* newStone, int32_t optIdx);
    // Restarts the fade-in of the row's "SkillText" when it has one.
    void StartShowNewOption(KestoEngine::GameObject* skill);
    void Render();

private:
    void RenderSkillRows();
    void RenderGlow(bool rare);
    void OnHighlightFinished(zunda::UITweener* tween);
};
} // namespace game
