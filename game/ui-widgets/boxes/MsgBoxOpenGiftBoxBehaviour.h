#pragma once
// MsgBoxOpenGiftBoxBehaviour: the player's gift box, a row of slots: the gifts opened so far show
// their rewards, the next one offers its open button once its waiting time has passed, the later
// ones are greyed out. Every LoadInfo redraws all slots from the shop data's gift-box history and
// cooling time; nothing redraws the box while it is closed. Each slot holds one child per reward
// kind (named as the kind, with "RewardIcon" and "RewardLabel") and a child "NONE" for a gift not
// yet opened ("RewardIcon" and "OpenBtn").
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MsgBoxOpenGiftBoxBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxOpenGiftBoxBehaviour, KestoEngine::ZedaDurerurod)
public:
    using Objects = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    static constexpr const char* c_NextGiftSprite = "giftBox_mini_on";
    static constexpr const char* c_LaterGiftSprite = "giftBox_mini_off";

    brask::Ref<Objects> m_RewardObjList;

    void Ctor();
    void Open();
    void LoadInfo();
    // Asks the server to open the next gift; the box stays as it is until the server's update.
    static void OnClickOpenBtn();
    void OnClickCloseBtn();
    void AppBackButtonClick() { OnClickCloseBtn(); }
    void OnEnable();
    void OnDisable();
};
} // namespace game
