#include "tests/Acceptance/CardListEngineSide.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/lobby/MenuMain.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/assets/Resources.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/AtlasBundles.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UISprite.h"

namespace cardlistaccept
{
bool ReachTheCardList(const std::string& home, const std::string& infoPath, std::string& failure)
{
    constexpr double kRoadSeconds = 240.0;
    constexpr double kLoginSeconds = 60.0;
    constexpr double kListSeconds = 20.0;
    if (!fullmatchroad::StartAndLogInToTheLobby(home, infoPath, kRoadSeconds, kLoginSeconds, failure))
        return false;
    game::MenuMain* menu = game::MenuMain::instance.Get();
    if (!brask::IsAlive(menu))
    {
        failure = "the lobby has no menu";
        return false;
    }
    menu->OnClickCardMangeEnchant();
    if (!accept::RunPassesUntil([] { return CardListShown(); }, kListSeconds))
    {
        failure = "the card list never came\n" + fullmatchroad::RoadLines();
        return false;
    }
    return true;
}

namespace
{
game::CardListUI* List()
{
    brask::Ref<brask::Array<brask::Ref<KestoEngine::Object>>> lists =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<game::CardListUI>());
    return lists->Length() > 0 ? brask::Cast<game::CardListUI>((*lists)[0].Get()) : nullptr;
}

// The card-management screen's backdrop colour (the level's builder paints it).
constexpr std::array<uint8_t, 3> kBackdrop = {41, 51, 77};
// The screens' atlas paints the small gold star so.
constexpr std::array<uint8_t, 3> kGoldStar = {255, 204, 38};

// The message boxes' pale panel, which the card detail spreads over the whole screen.
constexpr std::array<uint8_t, 3> kDetailBackdrop = {237, 242, 255};

// The colour over most of the last presented frame.
bool CoversFrame(const std::array<uint8_t, 3>& colour)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr)
        return false;
    const int shown = framepixels::CountShown(*frame, {0, 0, frame->width, frame->height}, colour);
    return 2 * shown > frame->width * frame->height;
}

game::CardInfoPopup* Popup()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
}
} // namespace

bool CardListShown()
{
    game::CardListUI* list = List();
    return list != nullptr && list->get_IsStarted() && list->get_IsLoaded();
}

void ChooseSortCategory(const std::string& name)
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return;
    list->OnClickSortCategoryBtn();
    brask::Ref<brask::Array<brask::Ref<zunda::UIButtonMessage>>> options =
        list->m_SortOptionListObj->GetComponentsInChildren<zunda::UIButtonMessage>(true);
    for (int32_t i = 0; i < static_cast<int32_t>(options->Length()); ++i)
    {
        brask::Ref<KestoEngine::GameObject> option = (*options)[i]->get_gameObject();
        if (brask::Ref<brask::String>(option->get_name())->ToUTF8() == name)
        {
            list->OnClickSortOptionBtn(option.Get());
            return;
        }
    }
}

std::string PageLabel()
{
    game::CardListUI* list = List();
    brask::String* text = list != nullptr ? list->m_PageLabel->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

std::vector<long long> PageHandles()
{
    std::vector<long long> handles;
    if (game::CardListUI* list = List())
        for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
            if (entry->get_gameObject()->get_activeSelf() && entry->get_CardInfo() != nullptr)
                handles.push_back(entry->get_CardInfo()->get_Handle());
    return handles;
}

bool ThumbnailsHaveStars()
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return false;
    for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
    {
        if (!entry->get_gameObject()->get_activeSelf())
            continue;
        game::RarityStarsHelper* stars = entry->get_gameObject()->GetComponent<game::RarityStarsHelper>();
        if (stars == nullptr || stars->get_Stars() == nullptr)
            return false;
    }
    return true;
}

int GameObjectCount()
{
    // Inactive objects too: a page change only shows and hides.
    return static_cast<int>(
        KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOf<KestoEngine::GameObject>())->Length());
}

void Swipe(float dx)
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> area = list->m_ScrollPanel->get_transform();
    KestoEngine::Vector3 origin = list->m_ScrollPanel->get_OriginPos();
    area->set_localPosition(KestoEngine::Vector3(origin.x + dx, origin.y, origin.z));
    list->OnDragFinished();
}

bool PageSettled()
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return false;
    auto* slide = list->m_ScrollPanel->GetComponent<zunda::TweenPosition>();
    auto* fade = list->m_ScrollPanel->GetComponent<zunda::TweenAlpha>();
    return (slide == nullptr || !slide->get_enabled()) && (fade == nullptr || !fade->get_enabled());
}

int ThumbnailsInFrame()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    game::CardListUI* list = List();
    if (frame == nullptr || list == nullptr)
        return 0;
    int drawn = 0;
    for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
    {
        if (!entry->get_gameObject()->get_activeSelf())
            continue;
        zunda::UISprite* thumbnail = entry->m_ImgSpr.Get();
        brask::String* sprite = thumbnail->get_spriteName();
        framepixels::PixelRect quad{};
        if (sprite == nullptr || !framepixels::QuadOnScreen(*frame, thumbnail, quad))
            return -1;
        if (quad.x0 < 0 || quad.y0 < 0 || quad.x1 > frame->width || quad.y1 > frame->height)
            return -1;
        // The stars and markers lie over parts of it; most of the quad is the picture's colour.
        const int area = (quad.x1 - quad.x0) * (quad.y1 - quad.y0);
        if (2 * framepixels::CountShown(*frame, quad, content::AtlasCellColour(sprite->ToUTF8())) < area)
            return -1;
        // Its star row over it: the first small star drawn in gold over most of its quad.
        game::RarityStarsHelper* stars = entry->get_gameObject()->GetComponent<game::RarityStarsHelper>();
        framepixels::PixelRect star{};
        if (stars == nullptr || stars->get_Stars() == nullptr ||
            !framepixels::QuadOnScreen(*frame, stars->get_Stars()->m_Stars->get_Item(0).Get(), star))
            return -1;
        if (2 * framepixels::CountShown(*frame, star, kGoldStar) < (star.x1 - star.x0) * (star.y1 - star.y0))
            return -1;
        ++drawn;
    }
    return drawn;
}

void LongPressEntry(int i)
{
    game::CardListUI* list = List();
    if (list != nullptr)
        list->OnLongPressContent(list->m_CardContentList->get_Item(i)->get_gameObject());
}

bool CardInfoShown()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->get_gameObject()->get_activeInHierarchy();
}

bool DetailSettled()
{
    game::CardInfoPopup* popup = Popup();
    if (popup == nullptr)
        return false;
    for (const brask::Ref<KestoEngine::GameObject>& panel : *popup->m_AlphaPanelObjs)
        if (zunda::TweenAlpha* fade = panel->GetComponent<zunda::TweenAlpha>(); fade != nullptr && fade->get_enabled())
            return false;
    return true;
}

bool StatsPageShown()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->m_StatsContentObj->get_activeInHierarchy();
}

std::string CriticalDamage()
{
    game::CardInfoPopup* popup = Popup();
    brask::String* text = popup != nullptr ? popup->m_CriticalDamageLabel->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

void TapLock()
{
    if (game::CardInfoPopup* popup = Popup())
        popup->OnClickFavoriteBtn();
}

std::string LockSprite()
{
    game::CardInfoPopup* popup = Popup();
    if (popup == nullptr || !popup->m_FavoriteBtnObj->get_activeSelf())
        return "";
    zunda::UISprite* sprite = popup->m_FavoriteBtnObj->GetComponentInChildren<zunda::UISprite>();
    brask::String* name = sprite != nullptr ? sprite->get_spriteName() : nullptr;
    return name != nullptr ? name->ToUTF8() : "";
}

bool EntryLockShown()
{
    game::CardInfoPopup* popup = Popup();
    game::InvenCard* card = popup != nullptr ? popup->get_CardInfo() : nullptr;
    auto* entry = card != nullptr
                      ? brask::Cast<game::CardListUIContent>(card->get_CardListRenderData()->get_TargetContent())
                      : nullptr;
    return entry != nullptr && entry->m_FavoriteIconObj->get_activeSelf();
}

int ShownFavorite()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->get_CardInfo() != nullptr ? popup->get_CardInfo()->get_Favorite() : -1;
}

void BackKey()
{
    if (game::CardInfoPopup* popup = Popup())
        popup->AppBackButtonClick();
}
bool PageLabelInFrame()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    game::CardListUI* list = List();
    framepixels::PixelRect glyph{};
    if (frame == nullptr || list == nullptr || list->m_PageLabel == nullptr ||
        !framepixels::QuadOnScreen(*frame, list->m_PageLabel.Get(), glyph))
        return false;
    const int area = (glyph.x1 - glyph.x0) * (glyph.y1 - glyph.y0);
    return area > 0 && 4 * (area - framepixels::CountShown(*frame, glyph, kBackdrop)) > area;
}

bool BackdropInFrame()
{
    return CoversFrame(kBackdrop);
}

bool DetailCoversFrame()
{
    return CoversFrame(kDetailBackdrop);
}

bool LobbyPagesHidden()
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    return brask::IsAlive(menu) && brask::IsAlive(menu->pageObj.Get()) && !menu->pageObj->get_activeInHierarchy();
}
} // namespace cardlistaccept
