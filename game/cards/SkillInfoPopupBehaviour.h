#pragma once
// SkillInfoPopupBehaviour: the skill popup with a use button. Built so far: what it is opened
// with, kept on the component (the skill, its level, the card's level, the use action, whether the
// Vorn cost flickers and the card) and written as one line to Calls, until the popup's widgets
// exist; Use runs the use action as the popup's use button does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Skill;

class SkillInfoPopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkillInfoPopupBehaviour, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "Open <skill id> <skill level> <card level> <flicker true|false> <manager
    // true|false>".
    void Open(Skill* skInfo, uint8_t skLv, uint16_t cardLv, std::optional<float> bottomY,
              System::Action* onClickUseBtnFunc, bool bFlickerVorns, bool isManager,
              std::optional<uint8_t> skLvForDisplay, Skill* nextSkInfo, brask::Object* CardInfo);
    // The use button: the use action given to Open, when there is one.
    void Use();
    static std::vector<std::string>& Calls();

    brask::Ref<Skill> m_SkillInfo;
    uint8_t m_SkLv;
    uint16_t m_CardLv;
    bool m_bFlickerVorns;
    brask::Ref<System::Action> m_OnClickUseBtnFunc;
    brask::Ref<brask::Object> m_CardInfo;
};
} // namespace game
