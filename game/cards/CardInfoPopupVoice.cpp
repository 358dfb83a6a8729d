// The card detail's speaker: the character's voice lines one after another, each press the next,
// with the subtitle bubble of the line over the illustration.
#include <string>

#include "game/cards/CCardInfoSpeechBubble.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h" // StringAction
#include "game/core/OptionManager.h"
#include "game/player/InvenCard.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
namespace
{
// How long further presses are ignored after one that was accepted.
constexpr float kVoicePressSeconds = 1.0f;

// One voice line; the format and the number are handed to PlayCharSound separately and are not
// joined here.
struct VoiceLine
{
    const char* format;
    int32_t number;
};
// A player card's ten lines and a manager card's nine, in the order the speaker plays them.
constexpr VoiceLine kPlayerLines[] = {{CSoundManager::c_SndBattle, 1}, {CSoundManager::c_SndBattle, 2},
                                      {CSoundManager::c_SndBattle, 3}, {CSoundManager::c_SndWin, 1},
                                      {CSoundManager::c_SndWin, 2},    {CSoundManager::c_SndWin, 3},
                                      {CSoundManager::c_SndSkill, 1},  {CSoundManager::c_SndSkill, 2},
                                      {CSoundManager::c_SndLose, 1},   {CSoundManager::c_SndLose, 2}};
// One line shorter than the player table, so an index must be checked against the table of the
// card at hand.
constexpr VoiceLine kManagerLines[] = {
    {CSoundManager::c_SndIdle, 1},   {CSoundManager::c_SndIdle, 2},   {CSoundManager::c_SndIdle, 3},
    {CSoundManager::c_SndReady, 1},  {CSoundManager::c_SndReady, 2},  {CSoundManager::c_SndReady, 3},
    {CSoundManager::c_SndAction, 1}, {CSoundManager::c_SndAction, 2}, {CSoundManager::c_SndAction, 3}};

// The prefab must not be null; both callers test it first. The result can be null when the copy
// has no such component.
template <class T> T* Instantiated(KestoEngine::GameObject* prefab, KestoEngine::Transform* parent, float z)
{
    auto* go = static_cast<KestoEngine::GameObject*>(KestoEngine::Object::Instantiate(prefab));
    auto* t = static_cast<KestoEngine::Transform*>(go->get_transform());
    // The parent is set before the position, rotation and scale, so those count relative to it.
    t->set_parent(parent);
    t->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, z));
    t->set_localRotation(KestoEngine::Quaternion::identity());
    t->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    go->SetActive(true);
    return go->GetComponent<T>();
}
} // namespace

void CardInfoPopup::OnClickPlayVoiceBtn()
{
    if (m_NullSound || m_Card == nullptr)
        return;
    // Tested before the press delay, so a muted card answers each press with the notice.
    if (m_VoiceMuted)
    {
        // A card not in the collection: the notice says so.
        if (CardScreens().openNotice != nullptr)
            CardScreens().openNotice("ui_collection_none_card_title", "ui_collection_none_card");
        return;
    }
    if (!m_PossiblePlayMentSound)
        return;
    OptionManager* options = OptionManager::get_Instance();
    // Tells the player that voices are switched off, unless they chose not to see it again. The
    // press still goes on from here: the delay starts and the next line is chosen.
    if (brask::IsAlive(options) && !options->get_SndMentOn() && !options->get_IsDontShowMentSoundPopupLastSee() &&
        PrefabMentSoundPopup != nullptr)
        Instantiated<KestoEngine::Transform>(PrefabMentSoundPopup.Get(),
                                             static_cast<KestoEngine::Transform*>(get_transform()), -100.0f);
    // Closes the gate that the check above reads; the coroutine opens it again.
    m_PossiblePlayMentSound = false;
    StartCoroutine(PossiblePlaySoundDelay());
    const bool manager = m_Card->get_IsManager();
    const VoiceLine* lines = manager ? kManagerLines : kPlayerLines;
    const int32_t count =
        manager ? static_cast<int32_t>(std::size(kManagerLines)) : static_cast<int32_t>(std::size(kPlayerLines));
    // An index left from the other table can be out of range: 9 is the last player line, but with
    // a manager's nine lines it falls back to 0.
    const int32_t index = m_PlayVoiceIdx >= 0 && m_PlayVoiceIdx < count ? m_PlayVoiceIdx : 0;
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlayCharSound(m_Card->get_SoundID(), brask::String::New(lines[index].format), lines[index].number, true,
                             StringAction::Create(this, "CardInfoSpeechBubble"), !manager);
    // Moves on even when there was no sound manager to play the line. After the tenth player line,
    // index 9, the next is 0 again.
    m_PlayVoiceIdx = index + 1 < count ? index + 1 : 0;
}

// Runs beside the press that started it, so the button handler returns at once and the wait is
// spent here.
brask::Enumerator CardInfoPopup::PossiblePlaySoundDelay()
{
    co_yield KestoEngine::WaitForSeconds::New(kVoicePressSeconds);
    m_PossiblePlayMentSound = true;
}

// Draws nothing when bubbles are switched off in the options, or when the speech name, the prefab
// or the full size card is missing.
void CardInfoPopup::CreateCardInfoSpeechBubble(brask::String* strSpeech)
{
    OptionManager* options = OptionManager::get_Instance();
    if (!brask::IsAlive(options) || !options->SpeechBubble || strSpeech == nullptr || PrefabSpeechBubble == nullptr ||
        m_FullSizeCard == nullptr)
        return;
    // A speech name "abc" is looked up as "subtitles_abc".
    const std::string key = "subtitles_" + strSpeech->ToUTF8();
    brask::Ref<brask::String> text = TableHolders::GetText(brask::String::New(key));
    // A lookup that hands back the key itself counts as a miss too; otherwise the bubble would
    // show the raw key.
    if (text == nullptr || text->ToUTF8() == key)
        return; // the line has no subtitle
    // Placed under the full size card's transform, so it belongs to the illustration and not to
    // the popup's root.
    if (CCardInfoSpeechBubble* bubble = Instantiated<CCardInfoSpeechBubble>(
            PrefabSpeechBubble.Get(), static_cast<KestoEngine::Transform*>(m_FullSizeCard->get_transform()), -1.0f))
        bubble->SetSpeechBubble(text.Get());
}
} // namespace game
