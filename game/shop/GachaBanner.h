#pragma once
// GachaBanner: one banner of a gacha tab: the character's picture, its ace (or first talent) and
// main skills, the colour-bonus line of the rare tab, and the voice button that plays the
// character's lines one after the other (voices off: the voice popup each time, the line still
// asked for). GachaVoiceLine: one entry of the shared voice lists of GachaSceneTab.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class Character;
class IntAction;

// One voice function of the sound manager with its line index, called with a character id.
class GachaVoiceLine : public brask::Object
{
    BRASK_CLASS(GachaVoiceLine, brask::Object)
public:
    enum class eKind : int32_t
    {
        Battle,
        Win,
        Skill,
        Lose,
        Idle,
        Ready,
        Action,
    };
    int32_t m_Kind;
    int32_t m_Line;
    static GachaVoiceLine* New(eKind kind, int32_t line);
    void Play(int32_t charID);
};

struct GachaVoices
{
    using VoiceList = System::Collections::Generic::List<brask::Ref<IntAction>>;
    // Battle 1-3, win 1-3, skill 1-2, lose 1-2.
    static VoiceList* PlayerList();
    // Idle 1-3, ready 1-3, action 1-3.
    static VoiceList* ManagerList();
};

class GachaBanner : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GachaBanner, KestoEngine::ZedaDurerurod)
public:
    using VoiceList = GachaVoices::VoiceList;

    brask::Ref<zunda::UITexture> m_Banner;
    brask::Ref<zunda::UILabel> m_BonusColorLabel;
    brask::Ref<zunda::UILabel> m_BonusColorNoticeLabel;
    brask::Ref<zunda::UILabel> m_AceSkillTitleLabel;
    brask::Ref<zunda::UILabel> m_AceSkillDescLabel;
    brask::Ref<zunda::UILabel> m_ActiveSkillTitleLabel;
    brask::Ref<zunda::UILabel> m_ActiveSkillDescLabel;
    brask::Ref<zunda::UILabel> m_PlayVoiceBtnLabel;
    brask::Ref<zunda::UISprite> m_PlayVoiceBtnBackground;
    int32_t m_PlayVoiceIdx;
    brask::Ref<Character> CharInfo;
    brask::Ref<VoiceList> PlayVoiceFuncList;

    // The voice button's colour of an element; false for an element without one.
    static bool GetPlayVoiceBtnColor(int32_t element, KestoEngine::Color& colour);

    void SetData(int32_t tabType, int32_t charID, brask::String* bannerName);
    void OnClickPlayVoiceBtn();
    int32_t get_PlayVoiceIdx() const { return m_PlayVoiceIdx; }
    void set_PlayVoiceIdx(int32_t value);
};
} // namespace game
