#pragma once
// CardSkill: one skill acting in a match: a skill row bound to the card that owns it and the side
// it plays for, with its life and uses, one target object and one effect object per non-empty
// effect slot of the row. The skill manager fills one whenever a skill takes effect and runs its
// effect objects; the entries it leaves keep it alive through their condition objects.
#include "game/tables/SkillTables.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Card;
class User;
class SK_Tar_Base;
class SK_Eff_Base;
class ActiveCountExeSkill;

enum class eSELECT_BATTLECARD : int32_t
{
    NOTHING = 0,
    MAIN = 1,
    SUB = 2,
    BACKUP = 3,
    AUTOBACKUP_READY = 4,
    ROTATE = 5,
    AIBACKUP = 6,
    AIMAIN = 7,
    AISUB = 8,
};

class CardSkill : public brask::Object
{
    BRASK_CLASS(CardSkill, brask::Object)
public:
    using EffectObjects = System::Collections::Generic::List<brask::Ref<SK_Eff_Base>>;
    using EffectKinds = System::Collections::Generic::List<eSKEFFECT>;

    // The life of a skill without end (the largest int).
    static constexpr int32_t c_nATBCountAce = 2147483647;
    static constexpr int32_t c_nATBCountPassive = 2147483647;

    // Empty lists, uses without limit, every other field 0 or none.
    static CardSkill* New();

    // The ten fills. Each sets the card, the row's id, the side and the card's level, makes the
    // target object and the effect objects, the life (the row's game minutes in clock ticks) and
    // the uses, and marks the card as having made a skill; the differences are the ace's endless
    // life, the stone's item id, the count-executed skill's zero life, the weather skill's lack
    // of card and side, and the weather immunity's clearing of the card's mark.
    void CreateActiveSkill(Card* CardData, Skill* SkillData, User* OwnUser);
    void CreateAceSkill(Card* CardData, Skill* SkillData, User* OwnUser);
    void CreatePassiveSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser);
    void CreateVornStoneSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser, int32_t itemid);
    void CreateJobSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser);
    void CreateTeamAffectionSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser);
    void CreateArenaBuffSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser);
    void CreateActiveEffectCountExecuteSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser,
                                             ActiveCountExeSkill* ActiveCountExeSkillInfo);
    void CreateWeatherSkill(Skill* SkillData);
    void CreateWeatherImmunitySkill(Card* _CardInfo, Skill* SkillData, User* OwnUser);

    // Whether the skill plays for the player's side (false for a weather skill).
    bool IsSkillOwnerUserPlayer();

    User* get_Owner() { return m_Owner.Get(); }
    void set_Owner(User* value) { m_Owner = value; }
    Card* get_CardInfo() { return m_CardInfo.Get(); }
    void set_CardInfo(Card* value) { m_CardInfo = value; }
    int32_t get_SkillId() { return m_SkillId; }
    void set_SkillId(int32_t value) { m_SkillId = value; }
    eSELECT_BATTLECARD get_eSelectState() { return m_eSelectState; }
    void set_eSelectState(eSELECT_BATTLECARD value) { m_eSelectState = value; }
    int32_t get_CardLevel() { return m_CardLevel; }
    void set_CardLevel(int32_t value) { m_CardLevel = value; }

    brask::Ref<SK_Tar_Base> SkillTarget;
    brask::Ref<EffectObjects> SkillEffectList;
    brask::Ref<EffectKinds> eEffectTypeList;
    int32_t LivedATB;
    int32_t EffectCount;
    int32_t ItemID;

private:
    // What every fill shares: the card, id, side and level, the objects, and when `timed` the
    // life and uses.
    void Fill(Card* card, Skill* row, User* side, bool timed);

    brask::Ref<User> m_Owner;
    brask::Ref<Card> m_CardInfo;
    int32_t m_SkillId;
    eSELECT_BATTLECARD m_eSelectState;
    int32_t m_CardLevel;
};
} // namespace game
BRASK_ENUM(game::eSELECT_BATTLECARD)
