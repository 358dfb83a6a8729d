#include "game/cards/SkillInfoPopupBehaviour.h"

#include "game/tables/SkillTables.h"

namespace game
{
namespace
{
const char* Flag(bool value)
{
    return value ? "true" : "false";
}
} // namespace

std::vector<std::string>& SkillInfoPopupBehaviour::Calls()
{
    static std::vector<std::string> asked;
    return asked;
}

void SkillInfoPopupBehaviour::Open(Skill* skInfo, uint8_t skLv, uint16_t cardLv, std::optional<float> /*bottomY*/,
                                   System::Action* onClickUseBtnFunc, bool bFlickerVorns, bool isManager,
                                   std::optional<uint8_t> /*skLvForDisplay*/, Skill* /*nextSkInfo*/,
                                   brask::Object* CardInfo)
{
    m_SkillInfo = skInfo;
    m_SkLv = skLv;
    m_CardLv = cardLv;
    m_bFlickerVorns = bFlickerVorns;
    m_OnClickUseBtnFunc = onClickUseBtnFunc;
    m_CardInfo = CardInfo;
    Calls().push_back("Open " + std::to_string(skInfo != nullptr ? skInfo->get_Sk_ID() : 0) + " " +
                      std::to_string(skLv) + " " + std::to_string(cardLv) + " " + Flag(bFlickerVorns) + " " +
                      Flag(isManager));
}

void SkillInfoPopupBehaviour::Use()
{
    if (m_OnClickUseBtnFunc != nullptr)
        m_OnClickUseBtnFunc->Invoke();
}

void SkillInfoPopupBehaviour::Register(brask::ClassBuilder<SkillInfoPopupBehaviour>& c)
{
    c.Name("", "SkillInfoPopupBehaviour").Method("Use", &SkillInfoPopupBehaviour::Use);
}
} // namespace game
