#pragma once
// The characters of a story scene on stage: the card part SP_SceneCard (a character's picture on
// its frame back at the left, the right or the centre, entering and leaving with a fade or a
// slide, shaking, flashing a hit or showing an emotion bubble, and stepping back darkened while
// another character speaks), its loader SE_SceneCard (which card object a row goes to), the
// emotion bubbles (Effect_Base and its four kinds) and the full-screen zoom EffectZoom.
#include <cstdint>

#include "game/modes/SP_Common.h"
#include "game/modes/StoryEventParts.h" // SE_Common
#include "scripting-api/math/Vector.h"

namespace zunda
{
class UISprite;
class UITexture;
class UITweener;
} // namespace zunda

namespace game
{
class CListTween;
class SceneCard;
class UISpriteAnimationInstant;

enum class eSE_SCENECARD_POS : int32_t
{
    LEFT = 0,
    RIGHT = 1,
    CENTER = 2,
    MAX = 3,
};

enum class eSE_SCENECARD_COLOR : int32_t
{
    NONE = 0,
    BLACK = 1,
    WHITE = 2,
    ALPHA = 3,
    DARK = 4,
    MAX = 5,
};

enum class eSE_SCENECARD_FX : int32_t
{
    NONE = 0,
    FADEIN = 1,
    FADEOUT = 2,
    SLIDEIN_LEFT = 3,
    SLIDEOUT_LEFT = 4,
    SLIDEIN_RIGHT = 5,
    SLIDEOUT_RIGHT = 6,
    MAX = 7,
};

enum class eSE_SCENECARD_SHAKE : int32_t
{
    NONE = 0,
    SHAKE1 = 1,
    SHAKE2 = 2,
    SHAKE3 = 3,
    MAX = 4,
};

enum class eSE_SCENECARD_EFFECT : int32_t
{
    NONE = 0,
    HIT1 = 1,
    HIT2 = 2,
    CHAOS = 3,
    SWEAT = 4,
    HEART = 5,
    NOTE = 6,
    MAX = 7,
};

// One character card on stage.
class SP_SceneCard : public SP_Common
{
    BRASK_CLASS(SP_SceneCard, SP_Common)
public:
    static constexpr float c_fStartPosX = 680.0f;
    static constexpr float c_fEndPosX = 248.0f;
    static constexpr float c_fEndPosX2 = 400.0f;
    static constexpr float c_fDisableEndPosX = 278.0f;
    static constexpr float c_fMoveTwPosTime = 0.25f;
    static constexpr float c_fTalkTwPosTime = 0.1f;
    static constexpr float c_fSpringTime = 0.1f;
    static constexpr float c_fAlphaTime = 0.5f;
    static constexpr float c_fDepthZ = -4.0f;
    static constexpr float c_fUpdateTime = 0.2f;
    static constexpr const char* c_strPrefabLeft = "Prefab/StoryEvent/SP_SceneCard_L";
    static constexpr const char* c_strPrefabRight = "Prefab/StoryEvent/SP_SceneCard_R";
    static constexpr const char* c_strPrefabCenter = "Prefab/StoryEvent/SP_SceneCard_C";

    brask::Ref<KestoEngine::Transform> ParentSceneCard;
    brask::Ref<KestoEngine::Transform> ParentReverse;
    brask::Ref<zunda::UITexture> TexCardMain;
    brask::Ref<zunda::UISprite> SprCardBG;
    brask::Ref<zunda::UISprite> SprCardBlack;
    brask::Ref<KestoEngine::Transform> ParentEffect;
    brask::Ref<KestoEngine::Transform> ParentEffectColor;
    float m_fLocalTime;
    eSE_SCENECARD_POS Pos;
    int32_t ShowTime;
    brask::Ref<SceneCard> m_SceneCardData;
    bool IsCaptionSceneCard;
    bool IsNewSceneCard;

    void Ctor();
    // A fresh card for the row.
    void SetData(brask::Object* data) override;
    // The same character with a later row; a row that waits for the caption's typing is applied
    // when the player repeats the call with bForce.
    void UpdateData(brask::Object* data, bool bForce) override;
    // Steps in (the speaker) or back (another speaks); the centre card and waiting cards stay.
    void SetCurrentCaptionSceneCard(bool Enable);
    // Stops a shake that runs until the next caption.
    void InitSceneCardByNextCaption();
    void FixedUpdate();
    void EndEffect();
    // The finished callbacks of the tweens: the card goes; the two halves of the dip.
    void DestroySceneCard(zunda::UITweener* tween);
    void EndSpringDown(zunda::UITweener* tween);
    void EndSpringUp(zunda::UITweener* tween);

    // The stage points of a position: where it stands, where a card coming from the centre goes,
    // where it stands while another speaks, and the outward step of a non-speaker.
    static KestoEngine::Vector3 GetEndPosition(eSE_SCENECARD_POS ePos);
    static KestoEngine::Vector3 GetEndPosition2(eSE_SCENECARD_POS ePos);
    static KestoEngine::Vector3 GetDisablePosition(eSE_SCENECARD_POS ePos);
    KestoEngine::Vector3 GetRevisionPos(eSE_SCENECARD_POS ePos);
    // The card prefab of a position (the left one for any value but RIGHT and CENTER).
    static const char* PrefabOf(int32_t position);

private:
    void ApplyReverse();
    void ChangePosition(eSE_SCENECARD_POS ePrevPosition, eSE_SCENECARD_POS eChangePosition);
    void LoadTextureAndColor(brask::String* CSFileName, eSE_SCENECARD_COLOR eColor);
    void SetFxAndPosition(eSE_SCENECARD_FX eFx, eSE_SCENECARD_POS ePosition);
    void UpdateFxAndPosition(eSE_SCENECARD_FX eFx, eSE_SCENECARD_POS ePosition);
    void SetShake(eSE_SCENECARD_SHAKE eShake);
    void SetEffect(eSE_SCENECARD_EFFECT eEffect);
    void Fade(float from, float to, bool destroyAtEnd);
    void Slide(KestoEngine::Vector3 from, KestoEngine::Vector3 to, bool destroyAtEnd);
    brask::String* CardImageName();
};

// Decides which card object a scene's card row goes to.
class SE_SceneCard : public SE_Common
{
    BRASK_CLASS(SE_SceneCard, SE_Common)
public:
    void Ctor() {}
    void SetData(brask::Object* data) override;
};

// An emotion bubble over a card: it goes when its list of alpha tweens has played.
class Effect_Base : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Effect_Base, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UISprite> SprBubble;
    brask::Ref<CListTween> ListTweenAlpha;
    void Ctor() {}
    void Start();
    // Mirrors the bubble for a right card and moves it right for the centre card.
    virtual void SetEffect(eSE_SCENECARD_POS ePos);
    void DestroyBubble(CListTween* tween);
};

#define KESTO_STORY_BUBBLE(name, path) \
    class name : public Effect_Base \
    { \
        BRASK_CLASS(name, Effect_Base) \
    public: \
        static constexpr const char* c_strPrefab = path; \
        void Ctor() { Effect_Base::Ctor(); } \
    };
KESTO_STORY_BUBBLE(Effect_Chaos, "Prefab/StoryEvent/Effect_Chaos")
KESTO_STORY_BUBBLE(Effect_Sweat, "Prefab/StoryEvent/Effect_Sweat")
KESTO_STORY_BUBBLE(Effect_Heart, "Prefab/StoryEvent/Effect_Heart")
KESTO_STORY_BUBBLE(Effect_Note, "Prefab/StoryEvent/Effect_Note")
#undef KESTO_STORY_BUBBLE

// The full-screen zoom: its sprite animation plays once, then the object goes.
class EffectZoom : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EffectZoom, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UISpriteAnimationInstant> SprAnimInstant;
    void Ctor() {}
    void Start();
    void DestroyZoom();
};

// Registers the card classes (they are found by name only).
void RegisterStoryCardParts();
} // namespace game
BRASK_ENUM(game::eSE_SCENECARD_POS)
BRASK_ENUM(game::eSE_SCENECARD_COLOR)
BRASK_ENUM(game::eSE_SCENECARD_FX)
BRASK_ENUM(game::eSE_SCENECARD_SHAKE)
BRASK_ENUM(game::eSE_SCENECARD_EFFECT)
