/*
 * Sets up one content button from a single init call. init merges the caller's lock with the
 * home-level rule into isLock, switches lockObj, leaves the matching child of UnlockGroup active
 * and passes that child's name to SetShowLockByRank, which picks its locked or open look. The two
 * locks stay apart: lockObj follows either lock, while the look inside the group follows the home
 * level alone.
 */
#include "game/modes/MenuContent.h"

#include <string>

#include "game/modes/LobbyNames.h"
#include "game/player/PlayerAssetManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
namespace
{
// Does nothing for a null parent or a missing child, so a group that lacks one of the two looks,
// or is not found at all, is passed over.
void ShowChild(KestoEngine::Transform* parent, const char* name, bool show)
{
    if (parent == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> child = parent->Find(brask::String::New(name));
    if (child != nullptr)
        brask::Ref<KestoEngine::GameObject>(child->get_gameObject())->SetActive(show);
}
} // namespace

bool MenuContent::IsLockedByLevel(eCONTENT content, int32_t homeLevel)
{
    // The levels are inclusive: at home level 8 the colosseum is open (8 < 8 is false) while PVP
    // stays locked until 10. Contents without a case are never locked by level.
    switch (content)
    {
        case eCONTENT::SPECIAL: return homeLevel < c_SpecialOpenLevel;
        case eCONTENT::COLOSSEUM: return homeLevel < c_ColosseumOpenLevel;
        case eCONTENT::PVP: return homeLevel < c_LeagueOpenLevel;
        default: return false;
    }
}

void MenuContent::init(bool bLock, eCONTENT content)
{
    isLock = bLock;
    set_ContentType(content);
    const bool levelLock = IsLockedByLevel(content, PlayerAssetManager::get_Instance().AssetInfo().HomeLv);
    // The level can only add a lock; one asked for by the caller stays even at a high level.
    if (levelLock)
        isLock = true;
    if (brask::IsAlive(lockObj.Get()))
        lockObj->SetActive(isLock);
    const std::string name = std::string("Group") + lobbynames::ContentName(content);
    if (brask::IsAlive(UnlockGroup.Get()))
    {
        brask::Ref<KestoEngine::Transform> groups = UnlockGroup->get_transform();
        for (int32_t i = 0; i < groups->get_childCount(); ++i)
        {
            brask::Ref<KestoEngine::GameObject> group =
                brask::Ref<KestoEngine::Transform>(groups->GetChild(i))->get_gameObject();
            // The names must match exactly. Siblings go off in the same pass, and a name without a
            // match leaves no child active.
            group->SetActive(brask::Ref<brask::String>(group->get_name())->ToUTF8() == name);
        }
    }
    SetShowLockByRank(brask::String::New(name), levelLock);
}

void MenuContent::SetShowLockByRank(brask::String* childName, bool bLock)
{
    if (!brask::IsAlive(UnlockGroup.Get()))
        return;
    brask::Ref<KestoEngine::Transform> group =
        brask::Ref<KestoEngine::Transform>(UnlockGroup->get_transform())->Find(childName);
    ShowChild(group.Get(), "Lock", bLock);
    ShowChild(group.Get(), "UnLock", !bLock);
}

brask::Enumerator MenuContent::StartLeagueEffectRoutine()
{
    co_yield nullptr;
}

void MenuContent::Register(brask::ClassBuilder<MenuContent>& c)
{
    using Self = MenuContent;
    c.Name("", "MenuContent")
        .Field("lockObj", &Self::lockObj)
        .Field("UnlockGroup", &Self::UnlockGroup)
        .Field("GroupNormal", &Self::GroupNormal)
        .Field("GroupSpecial", &Self::GroupSpecial)
        .Field("GroupStory", &Self::GroupStory)
        .Field("GroupLeague", &Self::GroupLeague)
        .Field("GroupColosseum", &Self::GroupColosseum)
        .Field("isLock", &Self::isLock)
        .Field("m_ContentType", &Self::m_ContentType, BRASK_FIELD_PRIVATE)
        .Method("get_ContentType", &Self::get_ContentType)
        .Method("set_ContentType", &Self::set_ContentType)
        .Method("init", &Self::init)
        .Method("SetShowLockByRank", &Self::SetShowLockByRank)
        .Method("Start", &Self::Start)
        .Method("StartLeagueEffectRoutine", &Self::StartLeagueEffectRoutine);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuContentClasses()
{
    brask::ClassOf<MenuContent>();
}
} // namespace game
