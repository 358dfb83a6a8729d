#pragma once
// BattleEnterCard: one card of a side's line-up, shown in the entry row when a match starts: the
// frame and back of the card's main element (the back's grade by the character's value), the
// level-60 frame when the card has reached it, the card's picture and its element icon. Awake
// binds the parts by their child names; SetCardInfo fills them over three frames.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class Card;
class User;

class BattleEnterCard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleEnterCard, KestoEngine::ZedaDurerurod)
public:
    // The back's grade: characters above this value take the second back.
    static constexpr int32_t c_nHighBackValue = 4;

    void Awake();
    brask::Enumerator SetCardInfo(Card* CardInfo, User* UserInfo);

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_Elements;
    brask::Ref<User> m_Owner;
    brask::Ref<zunda::UISprite> m_SprFrame;
    brask::Ref<zunda::UISprite> m_SprBack;
    brask::Ref<zunda::UITexture> m_TexCard;
    brask::Ref<KestoEngine::Transform> ParentFrame60;
    brask::Ref<zunda::UISprite> SprFrame60L;
    brask::Ref<zunda::UISprite> SprFrame60R;
};
} // namespace game
