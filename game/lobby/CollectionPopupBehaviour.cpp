/*
 * Fills the yes/no box with one collection and hangs the leader's picture on it. Open stores the
 * row and the evolved flag, then hands the title and story to the base box. Render later reads
 * both fields, works out the leader's character and asks the bundle manager to load that card's
 * image into the texture. The load is only started here, so the texture stays switched off until
 * the loader has the picture.
 */
#include "game/lobby/CollectionPopupBehaviour.h"

#include "game/core/AssetBundleManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/CollectionsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaTools.h"

namespace game
{
void CollectionPopupBehaviour::Ctor()
{
    MsgBoxYNBehaviour::Ctor();
}

void CollectionPopupBehaviour::Open(Collection* info, bool isEvolutioned)
{
    // Both fields are set ahead of the base Open, so they are ready for Render. A null row still
    // replaces the old one, and the box is then not opened.
    m_CollectionInfo = info;
    m_IsEvolutioned = isEvolutioned;
    if (info == nullptr)
        return;
    MsgBoxYNBehaviour::Open(nullptr, info->get_Col_Team_Id(), info->get_Col_Team_Story());
}

void CollectionPopupBehaviour::Render()
{
    MsgBoxYNBehaviour::Render();
    // A box inside a scroll view opens at the view's origin.
    if (auto* scroll = zunda::ZundaTools::FindInParents<zunda::UIDraggablePanel>(get_gameObject());
        brask::IsAlive(scroll))
        scroll->ResetPositionOrigin();
    if (!brask::IsAlive(m_CharImgTexture.Get()) || m_CollectionInfo == nullptr)
        return;
    // The loader shows the texture once the picture is on it.
    m_CharImgTexture->set_enabled(false);
    // Both ids come from the same row, and the flag alone picks between them.
    const int32_t leader =
        m_IsEvolutioned ? m_CollectionInfo->get_Col_Player1_E() : m_CollectionInfo->get_Col_Player1_N();
    Character* character = TableHolders::GetCharacter(leader);
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    // With either one missing, the texture stays off and no picture from an earlier collection
    // shows.
    if (character == nullptr || !brask::IsAlive(bundles))
        return;
    bundles->ExecutePlayTextureAssetLoad(
        m_CharImgTexture->get_gameObject(), ResourceManager::get_Instance()->GetCardImageCSName(character, 0, 0),
        KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
}

void CollectionPopupBehaviour::Register(brask::ClassBuilder<CollectionPopupBehaviour>& c)
{
    using Self = CollectionPopupBehaviour;
    c.Name("", "CollectionPopupBehaviour")
        .Constructor(&Self::Ctor)
        .Field("m_CharImgTexture", &Self::m_CharImgTexture)
        .Field("m_IsEvolutioned", &Self::m_IsEvolutioned, BRASK_FIELD_PRIVATE)
        .Field("m_CollectionInfo", &Self::m_CollectionInfo, BRASK_FIELD_PRIVATE);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCollectionPopupBehaviourClasses()
{
    brask::ClassOf<CollectionPopupBehaviour>();
}
} // namespace game
