#pragma once
// MenuCharacter: the character on the lobby's main page, which enters along its position tween
// when the lobby starts on the main page. When the lobby starts on another page its entrance is
// forbidden: the character stands at the tween's `to` at once and the tween stays disabled.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class MenuCharacter : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuCharacter, KestoEngine::ZedaDurerurod)
public:
    bool m_IsForbidAppearMotion;

    bool get_IsForbidAppearMotion() { return m_IsForbidAppearMotion; }
    void set_IsForbidAppearMotion(bool value);
    void Start();
    void open(bool flag);
    void setOpen() { open(true); }
    void setClose() { open(false); }
};
} // namespace game
