#pragma once
// CharacterTypeInfoPopupBehaviour: the small popup that explains one character type: its title,
// speciality, description ("ui_character_type_info_{type}" with "_spec" and "_expl", the type's
// name in lower case) and icon. It closes itself on its cancel button.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
enum class eChType : int32_t;

class CharacterTypeInfoPopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CharacterTypeInfoPopupBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_TitleLabel;
    brask::Ref<zunda::UILabel> m_SubTitleLabel;
    brask::Ref<zunda::UILabel> m_DescLabel;
    brask::Ref<zunda::UISprite> m_Icon;

    void Open(eChType chType);
    void Close();
    void OnClickCacelBtn() { Close(); }
};
} // namespace game
