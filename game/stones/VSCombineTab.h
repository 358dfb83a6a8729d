#pragma once
// VSCombineTab, least form: the stone combine tab of the stone management screen, as far as the stone list reaches
// it: while it is the static Instance, a list that has just loaded the player's stones asks it to
// mark them again (OnRefreshFavorite), which this form counts.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class VSCombineTab : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VSCombineTab, KestoEngine::ZedaDurerurod)
public:
    static VSCombineTab* get_Instance() { return s_Instance.Get(); }
    static void set_Instance(VSCombineTab* tab) { s_Instance = tab; }
    void OnRefreshFavorite() { ++m_RefreshFavoriteCnt; }

    int32_t m_RefreshFavoriteCnt;

private:
    static inline brask::Ref<VSCombineTab> s_Instance;
};

inline void VSCombineTab::Register(brask::ClassBuilder<VSCombineTab>& c)
{
    c.Name("", "VSCombineTab").Method("OnRefreshFavorite", &VSCombineTab::OnRefreshFavorite);
}
} // namespace game
