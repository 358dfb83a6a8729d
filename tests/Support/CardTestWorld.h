#pragma once
// A small design-data world for card tests: character, position, chain-effect, skill, stone item
// and enchant rows made in code and handed to the rows' lookups (as the data-table manager hands
// its containers), and the player's card holders emptied before and after, as a fresh process
// starts. Header-only; the test program links game_player.
#include "game/player/CharChainManager.h"
#include "game/player/CharSkinManager.h"
#include "game/player/PlayerState.h"
#include "game/player/VornStone.h"
#include "game/tables/TableHolders.h"

namespace card_test
{
using namespace game;

class CardTestWorld
{
public:
    CardTestWorld()
    {
        ResetHolders();
        m_Characters = brask::GCHandle(KeyedRows<Character>::New());
        m_Positions = brask::GCHandle(KeyedRows<Position>::New());
        m_Effects = brask::GCHandle(KeyedRows<EffectDB>::New());
        m_Skills = brask::GCHandle(KeyedRows<Skill>::New());
        m_Items = brask::GCHandle(KeyedRows<Item>::New());
        m_Enchants = brask::GCHandle(KeyedRows<Enchant>::New());
        m_Skins = brask::GCHandle(KeyedRows<CharacterSkin>::New());
        m_Chains = brask::GCHandle(KeyedRows<CharacterCh>::New());
        Install();
    }
    ~CardTestWorld() { ResetHolders(); }
    CardTestWorld(const CardTestWorld&) = delete;
    CardTestWorld& operator=(const CardTestWorld&) = delete;

    // Hands this world's tables to the rows' lookups again (after the data-table manager, when it
    // is made, handed over its own).
    void Install()
    {
        TableHolders::SetCharacters(Rows<Character>(m_Characters));
        TableHolders::SetPositions(Rows<Position>(m_Positions));
        TableHolders::SetEffectDBs(Rows<EffectDB>(m_Effects));
        TableHolders::SetSkills(Rows<Skill>(m_Skills));
        TableHolders::SetItems(Rows<Item>(m_Items));
        TableHolders::SetEnchants(Rows<Enchant>(m_Enchants));
        TableHolders::SetCharacterSkins(Rows<CharacterSkin>(m_Skins));
        TableHolders::SetCharacterChs(Rows<CharacterCh>(m_Chains));
    }

    // A player character of a grade whose four stats share one curve (min at level 1, max at
    // level 60), on expert positions `main` then `other`.
    Character* AddCharacter(int32_t id, int32_t value, int32_t minStat, int32_t maxStat, float growth,
                            eChPosition line = eChPosition::FW, eChExpertPosition main = eChExpertPosition::ST,
                            eChExpertPosition other = eChExpertPosition::NONE)
    {
        Character* c = Character::New();
        c->set_Ch_ID(id);
        c->set_Ch_Number(id);
        c->set_Ch_Value(value);
        c->set_Ch_MinPOW(minStat);
        c->set_Ch_MinTEC(minStat);
        c->set_Ch_MinPHY(minStat);
        c->set_Ch_MinSPD(minStat);
        c->set_Ch_MaxPOW(maxStat);
        c->set_Ch_MaxTEC(maxStat);
        c->set_Ch_MaxPHY(maxStat);
        c->set_Ch_MaxSPD(maxStat);
        c->set_Ch_Growtype(growth);
        c->set_Ch_Position(line);
        c->set_Ch_PositionM(main);
        c->set_Ch_PositionS1(other);
        c->set_Ch_Sorttype(static_cast<int32_t>(eChSortType::PLAYER));
        c->set_Ch_Cost(10);
        Rows<Character>(m_Characters)->set_Item(id, c);
        return c;
    }

    Position* AddPosition(eChExpertPosition pos, eChPosition line, int32_t index, float atk)
    {
        Position* p = Position::New();
        p->set_position(pos);
        p->set_positionH(line);
        p->set_positionW(index);
        p->set_ATK(atk);
        Rows<Position>(m_Positions)->set_Item(pos, p);
        return p;
    }

    EffectDB* AddEffect(eCnEffect type, int32_t condition, float atk)
    {
        EffectDB* e = EffectDB::New();
        e->set_Effect_Type(type);
        e->set_Effect_Condition(condition);
        e->set_ATK(atk);
        Rows<EffectDB>(m_Effects)->set_Item(type, e);
        return e;
    }

    // A skill whose first effect has that value and growths.
    Skill* AddSkill(int32_t id, float value, float levelGrowth, float cardGrowth)
    {
        Skill* s = Skill::New();
        s->set_Sk_ID(id);
        s->set_Sk_Effect_value1(value);
        s->set_Sk_Level_Growth1(levelGrowth);
        s->set_Sk_Card_Growth1(cardGrowth);
        Rows<Skill>(m_Skills)->set_Item(id, s);
        return s;
    }

    Item* AddItem(int32_t id, int32_t value, int32_t rare, int32_t sellingPrice)
    {
        Item* item = Item::New();
        item->set_It_ID(id);
        item->set_It_Value(value);
        item->set_It_rare(rare);
        item->set_It_Selling_Price(sellingPrice);
        Rows<Item>(m_Items)->set_Item(id, item);
        return item;
    }

    Enchant* AddEnchant(int32_t rank, int32_t costGold)
    {
        Enchant* e = Enchant::New();
        e->set_Sp_Rank(rank);
        e->set_Sp_Cost_Gold(costGold);
        Rows<Enchant>(m_Enchants)->set_Item(rank, e);
        return e;
    }

    CharacterSkin* AddSkin(int32_t id, int32_t baseId, int32_t status, int32_t luck)
    {
        CharacterSkin* s = CharacterSkin::New();
        s->set_skin_id(id);
        s->set_base_id(baseId);
        s->set_Ch_status(status);
        s->set_Ch_luck(luck);
        Rows<CharacterSkin>(m_Skins)->set_Item(id, s);
        return s;
    }

    // A chain row; its links are filled through GetMissionInfo.
    CharacterCh* AddChain(int32_t chainId)
    {
        CharacterCh* chain = CharacterCh::New();
        chain->set_Cn_ID(chainId);
        Rows<CharacterCh>(m_Chains)->set_Item(chainId, chain);
        return chain;
    }

    // A server card record.
    static BasicCard Record(int64_t handle, int32_t id, uint16_t lv, int32_t exp, uint16_t skillLv = 1)
    {
        BasicCard card{};
        card.iHandle = handle;
        card.iId = id;
        card.iLv = lv;
        card.iExp = exp;
        card.iSkillLv = skillLv;
        card.iPassiveLv[0] = 1;
        return card;
    }

    // The player's card made from a record.
    static InvenCard* UserCard(const BasicCard& record) { return InvenCard::New(record, eINVENCARD_OWN::USER); }

private:
    template <class Row> static KeyedRows<Row>* Rows(const brask::GCHandle& h)
    {
        return static_cast<KeyedRows<Row>*>(h.Target());
    }
    static void ResetHolders()
    {
        TableHolders::Reset();
        PlayerState::ResetForTests();
        Singleton<VornStoneInventory>::ResetForTests();
        Singleton<CharSkinManager>::ResetForTests();
        Singleton<CharChainManager>::ResetForTests();
    }

    brask::GCHandle m_Characters, m_Positions, m_Effects, m_Skills, m_Items, m_Enchants, m_Skins, m_Chains;
};
} // namespace card_test
