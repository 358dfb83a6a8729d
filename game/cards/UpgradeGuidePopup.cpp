/*
 * Fills a static guide of four example rows and hides it on request. Awake walks kRows and the
 * item array side by side and gives each item its grade and two character ids; SetItem turns these
 * into a caption and faded thumbnails. OnEnable and OnDisable keep the popup in the back button
 * manager's list while it is enabled.
 */
#include "game/cards/UpgradeGuidePopup.h"

#include "game/core/AppBackButtonManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
constexpr float kThumbAlpha = 0.5f;

// One guide item: the grade for the caption, the character for the top and bottom thumbnails, and
// the one for the middle.
struct GuideRow
{
    int32_t grade, mainId, subId;
};
// Row i fills item i. The array is sized by kItemCnt, so raising that constant without adding rows
// would leave rows of zeros.
constexpr GuideRow kRows[UpgradeGuidePopup::kItemCnt] = {
    {2, 12109, 11218}, {3, 13116, 14106}, {4, 14212, 10103}, {5, 11201, 13123}};

void Thumb(zunda::UISprite* sprite, int32_t charId)
{
    if (!brask::IsAlive(sprite))
        return;
    ResourceManager* resources = ResourceManager::get_Instance();
    // Without a resource manager the sprite keeps its picture, but the fading below still applies.
    if (brask::IsAlive(resources))
        resources->SetCharThumbnailImgSpr(sprite, TableHolders::GetCharacter(charId), 0, false, nullptr, 0, 0);
    sprite->set_alpha(kThumbAlpha);
}
} // namespace

void UpgradeGuideItem::SetItem(int32_t nGrade, int32_t MainThumbId, int32_t SubThumbId)
{
    // The caption is a text from the table with a placeholder that receives the grade.
    if (brask::IsAlive(LabelGrade.Get()))
        LabelGrade->set_text(brask::String::New(
            FormatValues(brask::Ref<brask::String>(
                             TableHolders::GetText(brask::String::New("ui_guide_special_training_advice_grade")))
                             ->ToUTF8(),
                         nGrade)));
    Thumb(SprThumbTop.Get(), MainThumbId);
    Thumb(SprThumbBottom.Get(), MainThumbId);
    if (arSprThumbMiddle != nullptr)
        for (const brask::Ref<zunda::UISprite>& sprite : *arSprThumbMiddle)
            Thumb(sprite.Get(), SubThumbId);
}

void UpgradeGuidePopup::Ctor()
{
    // Creates the array with empty places; Awake skips those that hold no live item.
    arGuideItems = ItemArray::New(kItemCnt);
}

void UpgradeGuidePopup::Awake()
{
    // The array is a registered field and may be replaced by one of another length, so the loop
    // stops at the shorter of it and kItemCnt.
    for (int32_t i = 0; i < kItemCnt && arGuideItems != nullptr && static_cast<uintptr_t>(i) < arGuideItems->Length();
         ++i)
        if (UpgradeGuideItem* item = (*arGuideItems)[i].Get(); brask::IsAlive(item))
            item->SetItem(kRows[i].grade, kRows[i].mainId, kRows[i].subId);
}

void UpgradeGuidePopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void UpgradeGuidePopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void UpgradeGuidePopup::UpgradeCloseBtnClick()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void UpgradeGuideItem::Register(brask::ClassBuilder<UpgradeGuideItem>& c)
{
    using Self = UpgradeGuideItem;
    c.Name("", "UpgradeGuideItem")
        .Field("SprThumbTop", &Self::SprThumbTop)
        .Field("SprThumbBottom", &Self::SprThumbBottom)
        .Field("arSprThumbMiddle", &Self::arSprThumbMiddle)
        .Field("LabelGrade", &Self::LabelGrade);
}

void UpgradeGuidePopup::Register(brask::ClassBuilder<UpgradeGuidePopup>& c)
{
    using Self = UpgradeGuidePopup;
    c.Name("", "UpgradeGuidePopup")
        .Field("arGuideItems", &Self::arGuideItems)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("UpgradeCloseBtnClick", &Self::UpgradeCloseBtnClick);
}
} // namespace game
