#include "game/cards/SpecializeSlotBehaviour.h"

#include "game/tables/SkillTables.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
std::string NameOf(KestoEngine::Component* component)
{
    return brask::Ref<brask::String>(brask::Ref<KestoEngine::GameObject>(component->get_gameObject())->get_name())
        ->ToUTF8();
}
} // namespace

std::vector<std::string>& SpecializeSlotBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void SpecializeSlotBehaviour::SetData(Skill* skillInfo, uint8_t skLv, uint16_t cardLv, bool isManager,
                                      std::optional<uint8_t> skLvForDisplay, Skill* nextSkillInfo)
{
    m_SkillInfo = skillInfo;
    std::string line = NameOf(this) + " SetData " +
                       (skillInfo != nullptr ? std::to_string(skillInfo->get_Key()) : "none") + " " +
                       std::to_string(skLv) + " " + std::to_string(cardLv) + (isManager ? " manager" : " card");
    if (skLvForDisplay)
        line += " shown " + std::to_string(*skLvForDisplay);
    if (nextSkillInfo != nullptr)
        line += " next " + std::to_string(nextSkillInfo->get_Key());
    Calls().push_back(line);
}

void SpecializeSlotBehaviour::StartEff()
{
    Calls().push_back(NameOf(this) + " StartEff");
}

void SpecializeSlotBehaviour::Register(brask::ClassBuilder<SpecializeSlotBehaviour>& c)
{
    c.Name("", "SpecializeSlotBehaviour").Method("StartEff", &SpecializeSlotBehaviour::StartEff);
}
BRASK_REGISTER_AT_STARTUP(SpecializeSlotBehaviour)
} // namespace game
