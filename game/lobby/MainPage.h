#pragma once
// MainPage: the three page roots of the lobby (battle, main, manage), one shown at a time, and the
// tween that slides the whole page area in and out.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class TweenPosition;
}

namespace game
{
class MainPage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainPage, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::TweenPosition> TwPos;
    brask::Ref<KestoEngine::GameObject> page1;
    brask::Ref<KestoEngine::GameObject> page2;
    brask::Ref<KestoEngine::GameObject> page3;

    void Start();
    // 0 shows page1, 1 page2, any other value page3.
    void setPage(int32_t page);
    // Slides the page area in (true) or out, from the start of that direction.
    void SetShow(bool bShow);
};
} // namespace game
