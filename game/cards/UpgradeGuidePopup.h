#pragma once
// UpgradeGuidePopup: the upgrade tab's guide, shown on a user's first visit and by its button: four
// items, one per grade, each showing the card of that grade on top and bottom and the cards of the
// grade below between, faintly. The back key and the close button hide it.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class UpgradeGuideItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UpgradeGuideItem, KestoEngine::ZedaDurerurod)
public:
    using SpriteArray = brask::Array<brask::Ref<zunda::UISprite>>;

    brask::Ref<zunda::UISprite> SprThumbTop;
    brask::Ref<zunda::UISprite> SprThumbBottom;
    brask::Ref<SpriteArray> arSprThumbMiddle;
    brask::Ref<zunda::UILabel> LabelGrade;

    // The grade's caption; the main character's thumbnail on top and bottom, the sub character's
    // in the middle; every thumbnail at alpha 0.5.
    void SetItem(int32_t nGrade, int32_t MainThumbId, int32_t SubThumbId);
};

class UpgradeGuidePopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UpgradeGuidePopup, KestoEngine::ZedaDurerurod)
public:
    using ItemArray = brask::Array<brask::Ref<UpgradeGuideItem>>;
    static constexpr int32_t kItemCnt = 4;

    brask::Ref<ItemArray> arGuideItems;

    void Ctor();
    // Fills the four items: grades 2 to 5 with their example characters.
    void Awake();
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick() { UpgradeCloseBtnClick(); }
    void UpgradeCloseBtnClick();
};
} // namespace game
