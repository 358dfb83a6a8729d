#pragma once
// VSSellTab, least form: the stone sell tab of the stone management screen, as far as the stone list reaches
// it: while it is the static Instance, a list that has just loaded the player's stones asks it to
// mark them again (OnRefreshFavorite), which this form counts.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class VSSellTab : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VSSellTab, KestoEngine::ZedaDurerurod)
public:
    static VSSellTab* get_Instance() { return s_Instance.Get(); }
    static void set_Instance(VSSellTab* tab) { s_Instance = tab; }
    void OnRefreshFavorite() { ++m_RefreshFavoriteCnt; }

    int32_t m_RefreshFavoriteCnt;

private:
    static inline brask::Ref<VSSellTab> s_Instance;
};

inline void VSSellTab::Register(brask::ClassBuilder<VSSellTab>& c)
{
    c.Name("", "VSSellTab").Method("OnRefreshFavorite", &VSSellTab::OnRefreshFavorite);
}
} // namespace game
