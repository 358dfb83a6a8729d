/*
 * Shows one mission reward, with a class for each kind of reward view. Every SetReward takes a
 * single number, but its meaning depends on the class: the plain label kinds print it as it is,
 * while the card and box kinds use it as a key to look up a row in DBManager. Child lookups go
 * through Tr() in the base class, whereas the ST, Globe and Item kinds work on references held in
 * their own fields.
 */
#include "game/shop/CRewardType.h"

#include "game/dbmanager/DBManager.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/MissionViews.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/BoxesRows.gen.h"
#include "game/tables/CharactersRows.gen.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace mv = missionviews;

// Fetches the transform on first use, so SetReward also works on a view whose Awake has not run
// yet.
KestoEngine::Transform* CRewardType::Tr()
{
    if (m_transform == nullptr)
        m_transform = get_transform();
    return m_transform.Get();
}

void CRewardType::Awake()
{
    m_transform = get_transform();
}

// The name is looked up below this view's own transform, so it has to match a child in the prefab.
void CRewardType::ShowOnChild(const char* name, const std::string& text)
{
    mv::SetText(mv::LabelOf(Tr(), name), text);
}

// From here to CRewardTypeStone the classes differ only in the child they write to. SetReward(250)
// here puts "250" on LabelGold, with no separators or unit.
void CRewardTypeGold::SetReward(int32_t RewardRate)
{
    ShowOnChild("LabelGold", std::to_string(RewardRate));
}
void CRewardTypeBP::SetReward(int32_t RewardRate)
{
    ShowOnChild("LabelBP", std::to_string(RewardRate));
}
void CRewardTypeExp::SetReward(int32_t RewardRate)
{
    ShowOnChild("LabelExp", std::to_string(RewardRate));
}
void CRewardTypeGP::SetReward(int32_t RewardRate)
{
    ShowOnChild("LabelGP", std::to_string(RewardRate));
}
void CRewardTypeFP::SetReward(int32_t RewardRate)
{
    ShowOnChild("LabelFP", std::to_string(RewardRate));
}
void CRewardTypeLP::SetReward(int32_t RewardRate)
{
    ShowOnChild("LabelLP", std::to_string(RewardRate));
}
void CRewardTypeTicket::SetReward(int32_t RewardRate)
{
    ShowOnChild("LabelTicket", std::to_string(RewardRate));
}
void CRewardTypeStone::SetReward(int32_t RewardRate)
{
    ShowOnChild("LabelStone", std::to_string(RewardRate));
}

// Writes to the label held in the LabelST field instead of searching by child name, so renaming
// that child does no harm.
void CRewardTypeST::SetReward(int32_t RewardRate)
{
    mv::SetText(LabelST.Get(), std::to_string(RewardRate));
}

// The asterisk is put in front of the number, so 3 is shown as "*3".
void CRewardTypeGlobe::SetReward(int32_t RewardRate)
{
    mv::SetText(LabelGlobe.Get(), "*" + std::to_string(RewardRate));
}

// RewardRate is a character's id here, not an amount. The picture goes on the sprite of the child
// named Card, and the view stays as it was if that child, the database, the sprite or the
// character is missing.
void CRewardTypeCard::SetReward(int32_t RewardRate)
{
    KestoEngine::Transform* card = mv::Child(Tr(), "Card");
    DBManager* db = DBManager::get_Instance();
    if (card == nullptr || !brask::IsAlive(db))
        return;
    zunda::UISprite* sprite =
        brask::Ref<KestoEngine::GameObject>(card->get_gameObject())->GetComponent<zunda::UISprite>();
    Character* character = db->GetCharacter(RewardRate);
    if (brask::IsAlive(sprite) && character != nullptr)
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(sprite, character, 0, true, nullptr, 0, 0);
}

// RewardRate picks a box row, and the row's own id builds the text key: a row with id 7 gives
// "box_name_character_7", which mv::Text turns into the label's text. An unknown id leaves the
// label unchanged.
void CRewardTypeCARDBOX::SetReward(int32_t RewardRate)
{
    DBManager* db = DBManager::get_Instance();
    Box* box = brask::IsAlive(db) ? db->GetBox(RewardRate) : nullptr;
    if (box != nullptr)
        mv::SetText(mv::LabelOf(Tr(), "Label"), mv::Text(FormatValues("box_name_character_{0}", box->get_Box_id())));
}

// Works like the card box but reads the separate item box table with its own key prefix, so the
// same number can stand for a different box in each class.
void CRewardTypeITEMBOX::SetReward(int32_t RewardRate)
{
    DBManager* db = DBManager::get_Instance();
    Boxitem* box = brask::IsAlive(db) ? db->GetBoxItem(RewardRate) : nullptr;
    if (box != nullptr)
        mv::SetText(mv::LabelOf(Tr(), "Label"), mv::Text(FormatValues("box_name_item_{0}", box->get_Box_id())));
}

// Wraps RewardRate in a newly made VornStone and leaves the display to m_Stone; when that field is
// not set, nothing happens.
void CRewardTypeItem::SetReward(int32_t RewardRate)
{
    if (m_Stone != nullptr)
        m_Stone->set_StoneInfo(VornStone::New(0, RewardRate, 1, false));
}

// Awake and SetReward are registered on the base alone; the classes below add their name and, for
// three of them, the one field they need.
void CRewardType::Register(brask::ClassBuilder<CRewardType>& c)
{
    c.Name("", "CRewardType")
        .Field("m_transform", &CRewardType::m_transform)
        .Method("Awake", &CRewardType::Awake)
        .Method("SetReward", &CRewardType::SetReward);
}

// For the kinds without fields of their own. A kind that gains a field needs a written-out
// Register like the three below the macro list.
#define KESTO_CREWARD_REGISTER(Class) \
    void Class::Register(brask::ClassBuilder<Class>& c) \
    { \
        c.Name("", #Class); \
    }
KESTO_CREWARD_REGISTER(CRewardTypeGold)
KESTO_CREWARD_REGISTER(CRewardTypeBP)
KESTO_CREWARD_REGISTER(CRewardTypeExp)
KESTO_CREWARD_REGISTER(CRewardTypeGP)
KESTO_CREWARD_REGISTER(CRewardTypeFP)
KESTO_CREWARD_REGISTER(CRewardTypeLP)
KESTO_CREWARD_REGISTER(CRewardTypeTicket)
KESTO_CREWARD_REGISTER(CRewardTypeStone)
KESTO_CREWARD_REGISTER(CRewardTypeCard)
KESTO_CREWARD_REGISTER(CRewardTypeCARDBOX)
KESTO_CREWARD_REGISTER(CRewardTypeITEMBOX)
#undef KESTO_CREWARD_REGISTER

void CRewardTypeST::Register(brask::ClassBuilder<CRewardTypeST>& c)
{
    c.Name("", "CRewardTypeST").Field("LabelST", &CRewardTypeST::LabelST);
}
void CRewardTypeGlobe::Register(brask::ClassBuilder<CRewardTypeGlobe>& c)
{
    c.Name("", "CRewardTypeGlobe").Field("LabelGlobe", &CRewardTypeGlobe::LabelGlobe);
}
void CRewardTypeItem::Register(brask::ClassBuilder<CRewardTypeItem>& c)
{
    c.Name("", "CRewardTypeItem").Field("m_Stone", &CRewardTypeItem::m_Stone);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCRewardTypeClasses()
{
    brask::ClassOf<CRewardType>();
    brask::ClassOf<CRewardTypeGold>();
    brask::ClassOf<CRewardTypeBP>();
    brask::ClassOf<CRewardTypeExp>();
    brask::ClassOf<CRewardTypeGP>();
    brask::ClassOf<CRewardTypeFP>();
    brask::ClassOf<CRewardTypeLP>();
    brask::ClassOf<CRewardTypeTicket>();
    brask::ClassOf<CRewardTypeStone>();
    brask::ClassOf<CRewardTypeCard>();
    brask::ClassOf<CRewardTypeCARDBOX>();
    brask::ClassOf<CRewardTypeITEMBOX>();
    brask::ClassOf<CRewardTypeST>();
    brask::ClassOf<CRewardTypeGlobe>();
    brask::ClassOf<CRewardTypeItem>();
}
} // namespace game
