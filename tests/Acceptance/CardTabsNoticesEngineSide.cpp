/*
 * Reads and drives the running game's card detail, shared reward box and achievement notices on
 * behalf of the acceptance tests, handing back only plain strings, numbers and bools so that no
 * engine type reaches the caller. Single popups are reached through the message box manager, while
 * presentations and notices are found by searching the scene for shown objects of their class.
 * Nothing is cached between calls, so each answer reflects the moment it is asked for.
 */
#include "tests/Acceptance/CardTabsNoticesEngineSide.h"

#include <algorithm>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CharChainAchievementPopup.h"
#include "game/cards/CharChainPopupBehaviour.h"
#include "game/core/CSoundManager.h"
#include "game/core/Util.h" // eRewardType
#include "game/shop/AchievementPopup.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Support/GameSounds.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace cardtabsaccept
{
namespace
{
// Null when the box manager is not alive; PressSpeaker turns a null into "no detail".
game::CardInfoPopup* Detail()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
}

// The live, shown objects of a script class (prefabs stay inactive and are skipped).
template <class T> std::vector<T*> Standing()
{
    std::vector<T*> found;
    brask::Ref<brask::Array<brask::Ref<KestoEngine::Object>>> all =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<T>());
    // The liveness test comes before get_gameObject so that a destroyed object is never asked for
    // its game object.
    for (uintptr_t i = 0; i < all->Length(); ++i)
        if (T* item = brask::Cast<T>((*all)[i].Get());
            brask::IsAlive(item) && item->get_gameObject()->get_activeInHierarchy())
            found.push_back(item);
    return found;
}

// A null engine string becomes "", since a std::string must not be built from a null pointer.
std::string Utf8(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : "";
}
} // namespace

void RegisterSounds(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        testsupport::RegisterSoundBundle(name.c_str());
}

std::string PressSpeaker()
{
    game::CardInfoPopup* popup = Detail();
    if (popup == nullptr)
        return "no detail";
    lobbytaps::TapNamed(popup, "PlayVoiceBtn");
    game::CSoundManager* sound = game::CSoundManager::get_Instance();
    const std::vector<std::string> played =
        brask::IsAlive(sound) ? testsupport::PlayedOn(sound->GetMentSource()) : std::vector<std::string>();
    // An empty answer means that no voice line is playing or that the sound manager is not alive,
    // which keeps it distinct from "no detail".
    return played.empty() ? "" : played.back();
}

double Now()
{
    return KestoEngine::Time::get_time();
}

int QueuedNotices()
{
    return static_cast<int>(game::MissionRewardManager::MissionIdList().size());
}

bool OpenAndCloseARewardBox()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxReward.Get()))
        return false;
    boxes->MsgBoxReward->OpenGiftResult(game::eRewardType::GOLD, 100, nullptr);
    // Without this check a box that never opened would look closed at the end and count as a
    // success.
    if (!boxes->MsgBoxReward->get_gameObject()->get_activeInHierarchy())
        return false;
    accept::RunPasses(10);
    lobbytaps::TapNamed(boxes->MsgBoxReward.Get(), "BtnConfirm");
    return !boxes->MsgBoxReward->get_gameObject()->get_activeInHierarchy();
}

bool ChainAchievementShown()
{
    return !Standing<game::CharChainAchievementPopup>().empty();
}

std::string ChainAchievementIcon()
{
    const std::vector<game::CharChainAchievementPopup*> shown = Standing<game::CharChainAchievementPopup>();
    // "none" covers both no presentation standing and one without a body; when several stand, only
    // the first found is read.
    if (shown.empty() || shown[0]->m_CharChainPopup == nullptr)
        return "none";
    game::CharChainPopupBehaviour* body = shown[0]->m_CharChainPopup.Get();
    const bool stars = body->m_StarSpread != nullptr && body->m_StarSpread->get_activeInHierarchy();
    return Utf8(body->m_TopEffectIcon->get_spriteName()) + " " + (stars ? "yes" : "no");
}

int EffectPlays(const std::string& name)
{
    const std::vector<std::string> played = testsupport::PlayedByTheSoundManager();
    // Whole names are compared and repeats add up: with "a", "b", "a" played, asking for "a" gives
    // 2.
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

std::vector<std::string> GeneralNotices()
{
    std::vector<std::string> infos;
    for (game::AchievementPopup* notice : Standing<game::AchievementPopup>())
    {
        KestoEngine::Transform* info = notice->m_ParentGroupFlag->Find(brask::String::New("LabelInfo"));
        zunda::UILabel* label =
            info != nullptr
                ? brask::Ref<KestoEngine::GameObject>(info->get_gameObject())->GetComponent<zunda::UILabel>()
                : nullptr;
        // A notice without the label still adds an empty entry, so the result's size equals the
        // number of notices standing.
        infos.push_back(label != nullptr ? Utf8(label->get_text()) : "");
    }
    return infos;
}

std::string DesignText(const std::string& key)
{
    return Utf8(game::TableHolders::GetText(brask::String::New(key)));
}
} // namespace cardtabsaccept
