#include "game/shop/RewardRenderers.h"

#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/MissionViews.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace mv = missionviews;

void BUFFRewardBehaviour::SetData(int32_t nValue)
{
    DBManager* db = DBManager::get_Instance();
    BuffItem* buff = brask::IsAlive(db) ? db->GetBuffItem(nValue) : nullptr;
    KestoEngine::Transform* types = mv::Child(get_transform(), "Type");
    if (buff == nullptr || types == nullptr)
        return;
    mv::SetActive(types, true);
    KestoEngine::Transform* shown = UIUtil::ActivateChildWithName(types, mv::S(std::to_string(buff->get_buff_type())));
    if (!brask::IsAlive(shown))
        return;
    mv::SetText(mv::LabelOf(shown, "LabelValue"), FormatValues("*{0}", buff->get_buff_multiple()));
}

void SkinRewardBehaviour::SetData(int32_t nValue)
{
    DBManager* db = DBManager::get_Instance();
    CharacterSkin* skin = brask::IsAlive(db) ? db->GetCharacterSkin(nValue) : nullptr;
    if (skin == nullptr)
        return;
    Character* character = db->GetCharacter(skin->get_base_id());
    if (character == nullptr || m_CharImg == nullptr)
        return;
    const int32_t position = character->GetSkinIdx(skin->get_skin_id());
    ResourceManager::get_Instance()->SetCharThumbnailImgSpr(m_CharImg.Get(), character, 0, false, nullptr, 0,
                                                            static_cast<uint8_t>(position));
}

#define KESTO_REWARD_RENDERER_REGISTER(Class) \
    void Class::Register(brask::ClassBuilder<Class>& c) \
    { \
        c.Name("", #Class); \
    }
KESTO_REWARD_RENDERER_REGISTER(CRYRewardBehaviour)
KESTO_REWARD_RENDERER_REGISTER(TICKETRewardBehaviour)
KESTO_REWARD_RENDERER_REGISTER(VSTONERewardBehaviour)
KESTO_REWARD_RENDERER_REGISTER(PVPGLOBERewardBehaviour)
KESTO_REWARD_RENDERER_REGISTER(BUFFRewardBehaviour)
KESTO_REWARD_RENDERER_REGISTER(STAMINARewardBehaviour)
#undef KESTO_REWARD_RENDERER_REGISTER

void SkinRewardBehaviour::Register(brask::ClassBuilder<SkinRewardBehaviour>& c)
{
    c.Name("", "SkinRewardBehaviour").Field("m_CharImg", &SkinRewardBehaviour::m_CharImg);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterRewardRenderersClasses()
{
    brask::ClassOf<CRYRewardBehaviour>();
    brask::ClassOf<TICKETRewardBehaviour>();
    brask::ClassOf<VSTONERewardBehaviour>();
    brask::ClassOf<PVPGLOBERewardBehaviour>();
    brask::ClassOf<BUFFRewardBehaviour>();
    brask::ClassOf<STAMINARewardBehaviour>();
    brask::ClassOf<SkinRewardBehaviour>();
}
} // namespace game
