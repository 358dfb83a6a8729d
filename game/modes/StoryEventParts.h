#pragma once
// The story player's loaders and the scene parts they feed. A loader is one component per
// scenario row of a scene, added to the player's "CurObjects" by the class name "SE_" + the row's
// class name; it finds or makes the scene part of its row and hands the row over. The player
// destroys the loaders when the next scene starts; the parts stay until they remove themselves or
// the player clears everything.
#include <cstdint>

#include "game/modes/SP_Common.h"
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class AudioClip;
class AudioSource;
class BoxCollider;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class TypewriterEffect;
class TweenPosition;
class UITexture;
class UISprite;
class UITweener;
class UIDraggablePanel;
} // namespace zunda

namespace game
{
class BGM;
class Caption;
class CCameraShakeLocal;

class SE_Common : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SE_Common, KestoEngine::ZedaDurerurod)
public:
    virtual void SetData(brask::Object* data) {}
    virtual void SetData(brask::Object* data1, int32_t index) {}
};

// The story's title: its two lines, faded out by the prefab's TweenAlphaGroup, whose end starts
// the first scene.
class SP_Title : public SP_Common
{
    BRASK_CLASS(SP_Title, SP_Common)
public:
    static constexpr float c_fDepthZ = -4.0f;
    static constexpr const char* c_strPrefab = "Prefab/StoryEvent/SP_Title";
    brask::Ref<zunda::UILabel> LabelMainTitle;
    brask::Ref<zunda::UILabel> LabelSubTitle;
    void Ctor() {}
    void SetData(brask::Object* data) override;
};

// One caption: the speaker's name and the line, typed in by the typewriter.
class SP_Caption : public SP_Common
{
    BRASK_CLASS(SP_Caption, SP_Common)
public:
    static constexpr float c_fDepthZ = -7.0f;
    static constexpr const char* c_strPrefab = "Prefab/StoryEvent/SP_Caption";
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelCaption;
    brask::Ref<zunda::TypewriterEffect> WriterEffect;
    brask::Ref<Caption> m_CaptionData;
    int32_t Index;
    void Ctor() {}
    void SetData(brask::Object* data1, int32_t index) override;
    // A touch on the caption: completes a caption still typing, else advances the story.
    void CaptionClick();
};

// The scene's background picture, as it is and blurred, under the tint of the row's type.
class SP_Background : public SP_Common
{
    BRASK_CLASS(SP_Background, SP_Common)
public:
    static constexpr float c_fDepthZ = -1.0f;
    static constexpr const char* c_strPrefab = "Prefab/StoryEvent/SP_Background";
    brask::Ref<zunda::UITexture> TexBG1;
    brask::Ref<zunda::UITexture> TexBG2;
    brask::Ref<KestoEngine::Transform> ParetSprBG;
    // The texture last applied; a row of the same texture does not load it again.
    brask::Ref<brask::String> BackgroundName;
    void Ctor() {}
    void SetData(brask::Object* data) override;
};

// Re-targets the one active background part (made when there is none) to its row.
class SE_Background : public SE_Common
{
    BRASK_CLASS(SE_Background, SE_Common)
public:
    void Ctor() {}
    void SetData(brask::Object* data) override;
};

// An extra picture of a scene: a sprite of a story atlas at its depth, faded in or out.
class SP_Addition : public SP_Common
{
    BRASK_CLASS(SP_Addition, SP_Common)
public:
    static constexpr float c_fDepthZ = -6.0f;
    static constexpr const char* c_strPrefab = "Prefab/StoryEvent/SP_Addition";
    brask::Ref<zunda::UISprite> SprTexture;
    void Ctor() {}
    void SetData(brask::Object* data) override;
    // The end of a fade-out: the picture goes.
    void EndFadeOut(zunda::UITweener* tween);
};

// Re-targets the one active addition part (made when there is none) to its row.
class SE_Addition : public SE_Common
{
    BRASK_CLASS(SE_Addition, SE_Common)
public:
    void Ctor() {}
    void SetData(brask::Object* data) override;
};

// A scene's music or sound, on the part's own audio source, played plainly or faded in or out.
class SP_BGM : public SP_Common
{
    BRASK_CLASS(SP_BGM, SP_Common)
public:
    static constexpr const char* c_strPrefab = "Prefab/StoryEvent/SP_BGM";
    // The volume step of a fade, once per frame.
    static constexpr float c_fFadeStep = 0.05f;
    brask::Ref<KestoEngine::AudioSource> m_AudioSource;
    brask::Ref<BGM> m_BGMData;
    void Ctor() {}
    void SetData(brask::Object* data) override;
    void SetBGMSoundPlay();
    void SetBGMPlay(brask::String* filename, KestoEngine::AudioClip* clip);
    void SetEffectSoundPlay();
    brask::Enumerator FadeInBGM();
    brask::Enumerator FadeOutBGM();
    void OnDestroy();
};

// Re-targets the one active music part (made when there is none) to its row.
class SE_BGM : public SE_Common
{
    BRASK_CLASS(SE_BGM, SE_Common)
public:
    void Ctor() {}
    void SetData(brask::Object* data) override;
};

// A whole-scene part (a colour sheet and a shake); no loader makes it, its data is a scene row.
class SP_Scene : public SP_Common
{
    BRASK_CLASS(SP_Scene, SP_Common)
public:
    brask::Ref<zunda::UISprite> m_SprColor;
    brask::Ref<CCameraShakeLocal> m_Shake;
    void Ctor() {}
    // Only checks that the data is a scene row.
    void SetData(brask::Object* data) override;
};

// The loader of a scene row: it does nothing (the player never adds it).
class SE_Scene : public SE_Common
{
    BRASK_CLASS(SE_Scene, SE_Common)
public:
    void Ctor() {}
};

// Re-targets the one active title part (made when there is none) to its row.
class SE_Title : public SE_Common
{
    BRASK_CLASS(SE_Title, SE_Common)
public:
    void Ctor() {}
    void SetData(brask::Object* data) override;
};

// Makes a new caption part for its row and queues it on the story player.
class SE_Caption : public SE_Common
{
    BRASK_CLASS(SE_Caption, SE_Common)
public:
    void Ctor() {}
    void SetData(brask::Object* data1, int32_t index) override;
};

// The menu over a playing story: its log, skip and next buttons.
class StoryEventMenu : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StoryEventMenu, KestoEngine::ZedaDurerurod)
public:
    void Ctor() {}
    void LogBtnClick();
    void SkipBtnClick();
    // Advances as a touch on the caption does, even while the caption still types.
    void NextBtnClick();
};

// The title effect: its centre move (a tween of the prefab) starts the title sequence.
class StoryEventTitleEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StoryEventTitleEffect, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::TweenPosition> CenterTwPos;
    void Ctor() {}
};

// One entry of the caption log: the speaker's thumbnail and name, the line, a separator.
class CaptionListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CaptionListItem, KestoEngine::ZedaDurerurod)
public:
    // The lines an entry of the prefab's size holds, and the height of one line.
    static constexpr int32_t c_nDefaultLine = 4;
    static constexpr int32_t c_nOneLineSizeY = 26;
    brask::Ref<zunda::UISprite> SprThumbnail;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelCaption;
    brask::Ref<zunda::UISprite> SprLine;
    brask::Ref<KestoEngine::BoxCollider> collider;
    void Ctor() {}
    // Fills the entry; its collider gives the entry's height.
    KestoEngine::BoxCollider* SetCaptionListItem(Caption* CaptionData);
    // Makes the entry tall enough for `LineCount` lines.
    void RevisionMaxLine(int32_t LineCount);
};

// The caption log: the captions shown so far under the story's title, the newest in view.
class CaptionListPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CaptionListPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelMainTitle;
    brask::Ref<zunda::UILabel> LabelSubTitle;
    brask::Ref<zunda::UIDraggablePanel> DragPanel;
    brask::Ref<KestoEngine::Transform> ParentChilds;
    brask::Ref<KestoEngine::GameObject> PrefabCaptionListItem;
    bool m_Start;
    // Where the next entry starts; not reset, so a log shown again stacks below the last showing.
    float m_TotalItemBottomPosY;
    void Ctor() { m_TotalItemBottomPosY = 400.0f; }
    void Start();
    void OnEnable();
    void OnDisable();
    void SetPopup();
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }
};

// Registers the loaders and parts (they are found by name only).
void RegisterStoryEventParts();
} // namespace game
