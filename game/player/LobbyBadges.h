#pragma once
// Least forms of two lobby widgets the asset view drives, until the lobby's own screens exist:
//   - CUpdateGlobe: the Globe icons of the top bar; icon i is shown exactly when i <= n;
//   - CMainBuffItemList: the lobby's buff list; counts the refreshes of its remaining times.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h" // ZedaDurerurod
#include "stand-ins/brask/ClassLibrary.h"        // List

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class CUpdateGlobe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CUpdateGlobe, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    // The Globe icons in order.
    brask::Ref<ObjectList> Globe;
    void UpdateEnableGlobe(int32_t nGlobe);
};

class CMainBuffItemList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CMainBuffItemList, KestoEngine::ZedaDurerurod)
public:
    // Hands each of the first four buffs its time left (counted here).
    void UpdateBuffItemRemainTime() { ++m_RemainTimeUpdates; }
    // Rebuilds the list from the player's buffs (counted here).
    void UpdateMainBuffItemList() { ++m_ListUpdates; }
    int32_t m_RemainTimeUpdates;
    int32_t m_ListUpdates;
};
} // namespace game
