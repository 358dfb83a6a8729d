/*
 * Fills a banner from a character row and steps through that character's voice lines on button
 * clicks. SetData looks the row up, writes the labels, picks the voice list for a manager or a
 * player and rewinds the voice index; OnClickPlayVoiceBtn then plays the entry at that index and
 * moves it on. A list entry is an action bound to a GachaVoiceLine, so invoking it with a
 * character id ends in GachaVoiceLine::Play, which chooses the sound manager call. The banner
 * takes its lists from GachaSceneTab. Until SetData has found a character, a click does nothing.
 */
#include "game/shop/GachaBanner.h"

#include <string>

#include "game/core/AsClass.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h"
#include "game/core/OptionManager.h"
#include "game/shop/GachaScenePanel.h"
#include "game/shop/GachaSceneTab.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/SkillsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

// A null text blanks the label instead of leaving it alone, so a character without a skill does
// not keep the previous character's text.
void SetText(zunda::UILabel* label, brask::String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text != nullptr ? text : Str(""));
}

// A skill's name and its description at card level 1 and skill level 1; empty without the skill.
void ShowSkill(zunda::UILabel* title, zunda::UILabel* desc, int32_t skillID)
{
    // Id 0 means no skill and skips the table lookup; an id the table does not know ends the same
    // way, with both labels blank.
    Skill* skill = skillID != 0 ? TableHolders::GetSkill(skillID) : nullptr;
    SetText(title, skill != nullptr ? skill->get_Sk_na_id() : nullptr);
    SetText(desc, skill != nullptr ? skill->GetDescStr(1, 1) : nullptr);
}

// Binds each line to its Play method by name, so "Play" must stay the name given in Register. The
// order of the entries is the order in which the banner plays them.
GachaVoices::VoiceList* ListOf(std::initializer_list<std::pair<GachaVoiceLine::eKind, int32_t>> lines)
{
    auto* list = GachaVoices::VoiceList::New();
    for (const auto& [kind, line] : lines)
        list->Add(IntAction::Create(GachaVoiceLine::New(kind, line), "Play"));
    return list;
}
} // namespace

// ---- The voice lines

GachaVoiceLine* GachaVoiceLine::New(eKind kind, int32_t line)
{
    auto* voice = brask::NewObject<GachaVoiceLine>();
    voice->m_Kind = static_cast<int32_t>(kind);
    voice->m_Line = line;
    return voice;
}

// A kind outside the enum falls through the switch and plays nothing. The line number is passed on
// unchecked, so the lists must hold valid ones.
void GachaVoiceLine::Play(int32_t charID)
{
    CSoundManager* sound = CSoundManager::get_Instance();
    if (sound == nullptr)
        return;
    switch (static_cast<eKind>(m_Kind))
    {
        case eKind::Battle: sound->PlayCharBattleSound(charID, m_Line, true, nullptr, false); break;
        case eKind::Win: sound->PlayCharWinSound(charID, m_Line, true, nullptr, false); break;
        case eKind::Skill: sound->PlayCharSkillSound(charID, m_Line, true, nullptr, false); break;
        case eKind::Lose: sound->PlayCharLoseSound(charID, m_Line, true, nullptr, false); break;
        case eKind::Idle: sound->PlayCharIdleSound(charID, m_Line, true, nullptr, false); break;
        case eKind::Ready: sound->PlayCharReadySound(charID, m_Line, true, nullptr, false); break;
        case eKind::Action: sound->PlayCharActionSound(charID, m_Line, true, nullptr, false); break;
    }
}

void GachaVoiceLine::Register(brask::ClassBuilder<GachaVoiceLine>& c)
{
    c.Name("", "GachaVoiceLine")
        .Field("m_Kind", &GachaVoiceLine::m_Kind)
        .Field("m_Line", &GachaVoiceLine::m_Line)
        .Method("Play", &GachaVoiceLine::Play);
}

GachaVoices::VoiceList* GachaVoices::PlayerList()
{
    using K = GachaVoiceLine::eKind;
    return ListOf({{K::Battle, 1},
                   {K::Battle, 2},
                   {K::Battle, 3},
                   {K::Win, 1},
                   {K::Win, 2},
                   {K::Win, 3},
                   {K::Skill, 1},
                   {K::Skill, 2},
                   {K::Lose, 1},
                   {K::Lose, 2}});
}

GachaVoices::VoiceList* GachaVoices::ManagerList()
{
    using K = GachaVoiceLine::eKind;
    return ListOf({{K::Idle, 1},
                   {K::Idle, 2},
                   {K::Idle, 3},
                   {K::Ready, 1},
                   {K::Ready, 2},
                   {K::Ready, 3},
                   {K::Action, 1},
                   {K::Action, 2},
                   {K::Action, 3}});
}

// ---- The banner

bool GachaBanner::GetPlayVoiceBtnColor(int32_t element, KestoEngine::Color& colour)
{
    struct Entry
    {
        eChElement element;
        float r, g, b;
    };
    // Channels are written as 0 to 255 and scaled on return; fire's 255, 102, 66 becomes about
    // 1.0, 0.4, 0.26 with full alpha.
    static const Entry kColours[] = {
        {eChElement::fire, 255, 102, 66},  {eChElement::electric, 106, 172, 255}, {eChElement::wind, 172, 237, 46},
        {eChElement::light, 255, 187, 81}, {eChElement::darkness, 160, 122, 255},
    };
    for (const Entry& e : kColours)
        if (static_cast<int32_t>(e.element) == element)
        {
            colour = KestoEngine::Color(e.r / 255.0f, e.g / 255.0f, e.b / 255.0f, 1.0f);
            return true;
        }
    // The caller's colour is left untouched here, so it must not be used after a false result.
    return false;
}

// The tab type affects just the bonus texts and the button colour; skills, voices and picture are
// set for any tab. Without a character row the skill labels, button text and voice list keep their
// earlier contents, which is why the click handler checks CharInfo as well as the list.
void GachaBanner::SetData(int32_t tabType, int32_t charID, brask::String* bannerName)
{
    CharInfo = TableHolders::GetCharacter(charID);
    if (tabType == static_cast<int32_t>(GachaSceneTab::eTabType::RARE))
    {
        // Starts empty so that a missing character clears both bonus labels.
        brask::String* bonus = Str("");
        if (CharInfo != nullptr)
            bonus = Str(FormatValues(boxes::Text(Str("Gachaelementalc"))->ToUTF8(),
                                     std::string_view(boxes::Text(CharInfo->get_Ch_Name_ID())->ToUTF8())));
        if (m_BonusColorLabel != nullptr)
            SetText(m_BonusColorLabel.Get(), bonus);
        // The notice belongs to the bonus line and goes blank together with it.
        if (m_BonusColorNoticeLabel != nullptr)
            SetText(m_BonusColorNoticeLabel.Get(),
                    bonus->Length() > 0 ? boxes::Text(Str("Gacha_info_Notice3")) : Str(""));
        KestoEngine::Color colour;
        // An element without a colour leaves the button as it was, so the colour of an earlier
        // character can remain.
        if (CharInfo != nullptr && m_PlayVoiceBtnBackground != nullptr &&
            GetPlayVoiceBtnColor(static_cast<int32_t>(CharInfo->get_Ch_Element()), colour))
            m_PlayVoiceBtnBackground->set_color(colour);
    }
    if (CharInfo != nullptr)
    {
        // Managers have no ace skill shown: their first talent takes over the same two labels, and
        // their voice list has idle, ready and action lines in place of match lines.
        if (eChPositionExt::IsManager(CharInfo->get_Ch_Position()))
        {
            ShowSkill(m_AceSkillTitleLabel.Get(), m_AceSkillDescLabel.Get(), CharInfo->get_Skill_Talant_ID1());
            PlayVoiceFuncList = GachaSceneTab::PlayManagerVoiceFuncList();
        }
        else
        {
            ShowSkill(m_AceSkillTitleLabel.Get(), m_AceSkillDescLabel.Get(), CharInfo->get_Skill_Ace_ID());
            PlayVoiceFuncList = GachaSceneTab::PlayPlayerVoiceFuncList();
        }
        ShowSkill(m_ActiveSkillTitleLabel.Get(), m_ActiveSkillDescLabel.Get(), CharInfo->get_Skill_Main_ID());
        SetText(m_PlayVoiceBtnLabel.Get(), boxes::Text(CharInfo->get_Ch_Name_ID()));
        // Comes after the new list is in place, so the new character starts with its first line
        // and not at the index reached for the previous one.
        set_PlayVoiceIdx(0);
    }
    // Stands outside the character check: the picture is requested by banner name even when the id
    // has no row.
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    if (m_Banner != nullptr && brask::IsAlive(bundles))
        bundles->ExecutePlayTextureAssetLoad(m_Banner->get_gameObject(), bannerName,
                                             KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                             eASSETSHADER::NONE);
}

void GachaBanner::set_PlayVoiceIdx(int32_t value)
{
    // Out-of-range values wrap to the start and are not clamped to the end. With ten lines,
    // stepping on from 9 asks for 10 and gives 0; a null list or a negative value also gives 0.
    const bool inList = PlayVoiceFuncList != nullptr && value >= 0 && value < PlayVoiceFuncList->get_Count();
    m_PlayVoiceIdx = inList ? value : 0;
}

void GachaBanner::OnClickPlayVoiceBtn()
{
    if (PlayVoiceFuncList == nullptr || PlayVoiceFuncList->get_Count() == 0 || CharInfo == nullptr)
        return;
    OptionManager* options = OptionManager::get_Instance();
    GachaScenePanel* screen = GachaScenePanel::get_Instance();
    // The popup needs all of these: voices switched off, the player not having opted out of the
    // popup, and a live panel with a prefab to copy.
    if (options != nullptr && !options->get_SndMentOn() && !options->get_IsDontShowMentSoundPopupLastSee() &&
        screen != nullptr && screen->PrefabMentSoundPopup != nullptr)
    {
        brask::Ref<KestoEngine::GameObject> popup = As<KestoEngine::GameObject>(KestoEngine::Object::Instantiate(
            reinterpret_cast<KestoEngine::Object*>(screen->PrefabMentSoundPopup.Get())));
        if (popup != nullptr)
        {
            brask::Ref<KestoEngine::Transform> at = popup->get_transform();
            // The parent is set first because the scale and position below are local to it;
            // setting them earlier would let the change of parent alter them.
            at->set_parent(screen->get_transform());
            at->set_localScale(KestoEngine::Vector3(1, 1, 1));
            at->set_localPosition(KestoEngine::Vector3(0, 0, -100));
        }
    }
    // The index is in range here: the setter bounds it against the list, SetData resets it when
    // the list changes, and the empty list was turned away above.
    brask::Ref<IntAction> line = PlayVoiceFuncList->get_Item(m_PlayVoiceIdx);
    if (line != nullptr)
        line->Invoke(CharInfo->get_Ch_ID());
    // Moves on even if the entry was null, so one gap in the list cannot block the lines after it.
    set_PlayVoiceIdx(m_PlayVoiceIdx + 1);
}

void GachaBanner::Register(brask::ClassBuilder<GachaBanner>& c)
{
    using Self = GachaBanner;
    c.Name("", "GachaBanner")
        .Field("m_Banner", &Self::m_Banner)
        .Field("m_BonusColorLabel", &Self::m_BonusColorLabel)
        .Field("m_BonusColorNoticeLabel", &Self::m_BonusColorNoticeLabel)
        .Field("m_AceSkillTitleLabel", &Self::m_AceSkillTitleLabel)
        .Field("m_AceSkillDescLabel", &Self::m_AceSkillDescLabel)
        .Field("m_ActiveSkillTitleLabel", &Self::m_ActiveSkillTitleLabel)
        .Field("m_ActiveSkillDescLabel", &Self::m_ActiveSkillDescLabel)
        .Field("m_PlayVoiceBtnLabel", &Self::m_PlayVoiceBtnLabel)
        .Field("m_PlayVoiceBtnBackground", &Self::m_PlayVoiceBtnBackground)
        .Field("m_PlayVoiceIdx", &Self::m_PlayVoiceIdx)
        .Field("CharInfo", &Self::CharInfo)
        .Field("PlayVoiceFuncList", &Self::PlayVoiceFuncList)
        .Method("SetData", &Self::SetData)
        .Method("OnClickPlayVoiceBtn", &Self::OnClickPlayVoiceBtn)
        .Method("get_PlayVoiceIdx", &Self::get_PlayVoiceIdx)
        .Method("set_PlayVoiceIdx", &Self::set_PlayVoiceIdx);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGachaBannerClasses()
{
    brask::ClassOf<GachaVoiceLine>();
    brask::ClassOf<GachaBanner>();
}
} // namespace game
