#include "game/cards/CardListUIContentCopy.h"

#include <string>

#include "game/player/InvenCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
void CardListUIContentCopy::set_IsFictional(bool value)
{
    m_IsFictional = value;
    if (brask::IsAlive(m_ImgSpr.Get()))
        m_ImgSpr->set_alpha(value ? 0.3f : 1.0f);
}

void CardListUIContentCopy::set_SelectNum(int32_t value)
{
    if (value == m_SelectNum)
        return;
    m_SelectNum = value;
    if (KestoEngine::GameObject* mark = m_SelectNumObj.Get(); brask::IsAlive(mark))
    {
        mark->SetActive(value != 0);
        if (value != 0)
            if (KestoEngine::Transform* child = mark->get_transform()->Find(brask::String::New("Label")))
                if (zunda::UILabel* label =
                        static_cast<KestoEngine::GameObject*>(child->get_gameObject())->GetComponent<zunda::UILabel>())
                    label->set_text(brask::String::New(std::to_string(value)));
    }
    if (InvenCard* card = get_CardInfo(); card != nullptr && card->get_CardListRenderData() != nullptr)
        card->get_CardListRenderData()->set_SelectNum(value);
}

void CardListUIContentCopy::Clear(bool bUnselectOrigin)
{
    InvenCard* card = get_CardInfo();
    if (card != nullptr && bUnselectOrigin && card->get_CardListRenderData() != nullptr)
        card->get_CardListRenderData()->set_IsUsed(false);
    set_CardInfo(nullptr);
}

void CardListUIContentCopy::Register(brask::ClassBuilder<CardListUIContentCopy>& c)
{
    c.Name("", "CardListUIContentCopy");
}
BRASK_REGISTER_AT_STARTUP(CardListUIContentCopy)
} // namespace game
