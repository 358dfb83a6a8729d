// The engine side of the full-size card acceptance (FullSizeCardEngineSide.h).
#include "tests/Acceptance/FullSizeCardEngineSide.h"

#include <fstream>
#include <memory>
#include <utility>

#include "game/core/CDownloadTexture.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/rendering/Texture.h"
#include "stand-ins/uikit/EAGL.h" // WritePNG
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Support/CardTestWorld.h"
#include "tools/content/AtlasBundles.h"
#include "tools/content/FullSizeCardPrefab.h"
#include "zunda/UIGeometry.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UITexture.h"

namespace cardaccept
{
namespace
{
// The layer of the card's objects, the only one the pixel camera sees.
constexpr int kLayer = 27;

// Filled by BuildCard and emptied by RemoveCard. The character row behind the shown card comes
// from gCards, so it is released last, after the objects that show the card.
std::unique_ptr<card_test::CardTestWorld> gCards;
// Parent of the card, so destroying this one object takes the whole card with it.
brask::Ref<KestoEngine::GameObject> gRoot;
brask::Ref<KestoEngine::GameObject> gButton;
brask::Ref<game::FullSizeCard> gView;

// Walks the whole subtree because a child does not take its parent's layer; an object left on
// another layer would be missing from the pixel camera's frame.
void SetLayer(KestoEngine::Transform* t)
{
    t->get_gameObject()->set_layer(kLayer);
    for (int32_t i = 0; i < t->get_childCount(); ++i)
        SetLayer(t->GetChild(i));
}

// Takes frame pixels counted from the top-left corner. With no frame, or a point outside it, the
// result keeps its -1 channels, which the test's Near rejects, so a missing frame can't pass for a
// dark colour.
Pixel At(int x, int y)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || x < 0 || y < 0 || x >= frame->width || y >= frame->height)
        return Pixel();
    const uint8_t* p = frame->pixel(x, y);
    return Pixel{p[0], p[1], p[2]};
}

KestoEngine::Transform* Row()
{
    return gView->m_RarityStarObj->get_transform();
}

// Looked up afresh on each call and null when the component isn't there; both callers check for
// that.
game::CDownloadTexture* Download()
{
    return gView->m_HighImgTexture->GetComponent<game::CDownloadTexture>();
}
} // namespace

// Builds in a fixed order: prefab, camera, panel and card, then the stored picture, and only at
// the end the card data. A false return can leave part of the scene standing, which RemoveCard
// clears away.
bool BuildCard(std::string& error)
{
    KestoEngine::Object* prefab = KestoEngine::Resources::Load(brask::String::New(content::kFullSizeCardResourcePath));
    if (prefab == nullptr)
    {
        error = std::string("the game's resources have no ") + content::kFullSizeCardResourcePath;
        return false;
    }
    labelaccept::BuildPixelCamera(kLayer);
    gRoot = KestoEngine::GameObject::New(brask::String::New("card root"));
    gRoot->AddComponent<zunda::UIPanel>();
    auto* card = static_cast<KestoEngine::GameObject*>(KestoEngine::Object::Instantiate(prefab));
    card->get_transform()->set_parent(gRoot->get_transform());
    // Position and scale are set after parenting so that they count from the root: the card sits
    // at its origin, unscaled.
    card->get_transform()->set_localPosition(KestoEngine::Vector3(0, 0, 0));
    card->get_transform()->set_localScale(KestoEngine::Vector3(1, 1, 1));
    // Comes after parenting, so one walk from the root covers the panel and every object of the
    // card.
    SetLayer(gRoot->get_transform());
    gView = card->GetComponent<game::FullSizeCard>();
    gButton = card->get_transform()->Find(brask::String::New(content::kFullSizeCardButtonName))->get_gameObject();
    if (gView == nullptr || gButton == nullptr)
    {
        error = "the prefab has no card view or download button";
        return false;
    }

    // A 5-star player card with 7 plus points, its picture stored as the patch step stores it.
    gCards = std::make_unique<card_test::CardTestWorld>();
    game::Character* row = gCards->AddCharacter(10101, kStars, 10, 20, 1.0f, game::eChPosition::FW);
    game::InvenCard* info = game::InvenCard::New();
    info->set_CharInfo(row);
    info->set_Lv(12);
    info->set_POWPlusCnt(static_cast<uint16_t>(kPlus));
    // The name is asked for once the card's character, level and plus count are set. It serves
    // both as the bundle's name and as its file name, so the two can't differ.
    const std::string name = game::ResourceManager::get_Instance()->GetCardImageCSName(info)->ToUTF8();
    content::CardPictureSpec picture;
    picture.name = name;
    for (int i = 0; i < 3; ++i)
        picture.colour[i] = static_cast<uint8_t>(kPictureColour[i]);
    const content::Bytes bytes = content::BuildCardPictureBundle(picture);
    const std::string path = KestoEngine::Application::get_persistentDataPath()->ToUTF8() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.good())
    {
        error = "cannot store " + path;
        return false;
    }
    // Closing flushes the stream, so the bundle is whole on disk before the view is given the
    // card.
    out.close();
    gView->set_CardInfo(info);
    return true;
}

// Polled between passes until it holds. An enabled widget that has no material yet doesn't count
// as shown.
bool PictureShown()
{
    return gView != nullptr && gView->m_ImgTexture->get_enabled() && gView->m_ImgTexture->get_material() != nullptr;
}

std::string PictureShader()
{
    KestoEngine::Material* material = gView != nullptr ? gView->m_ImgTexture->get_material() : nullptr;
    if (material == nullptr || material->get_shader() == nullptr)
        return "";
    return material->get_shader()->get_name()->ToUTF8();
}

// One card unit is taken as one frame pixel, and y is flipped because frame rows run downwards. On
// a 640 x 480 frame, (-80, -40) reads pixel (240, 280).
Pixel PixelOfCard(float x, float y)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr)
        return Pixel();
    return At(static_cast<int>(frame->width * 0.5f + x), static_cast<int>(frame->height * 0.5f - y));
}

Pixel Ground()
{
    return At(2, 2);
}

bool SavePresentedFrame(const std::string& path)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    // A frame of zero width counts as a failure and no file is written.
    return frame != nullptr && frame->width != 0 &&
           uikit::WritePNG(path, frame->width, frame->height, frame->rgba.data());
}

// Five stars over six slots read "*****.". A slot that can't be found gives '?', which keeps it
// apart from one that is merely switched off.
std::string ShownStars()
{
    std::string shown;
    for (int i = 0; i < content::kFullSizeCardStarSlots; ++i)
    {
        KestoEngine::Transform* slot = Row()->Find(brask::String::New(std::to_string(i)));
        // Reads the slot's own active flag, whatever the state of its parents.
        shown += slot == nullptr ? '?' : slot->get_gameObject()->get_activeSelf() ? '*' : '.';
    }
    return shown;
}

float RowX()
{
    return Row()->get_localPosition().x;
}

float WidthPerStar()
{
    return gView->m_WidthPerStar;
}

std::string PlusText()
{
    return gView->m_PlusLabel->get_text()->ToUTF8();
}

// Meaningful only after a pass has drawn the labels, since it looks at the geometry they produced.
std::string UnprintedLabels()
{
    std::string unprinted;
    const std::pair<const char*, zunda::UILabel*> labels[] = {{"NameLabel", gView->m_NameLabel.Get()},
                                                              {"CostLabel", gView->m_CostLabel.Get()},
                                                              {"PlusLabel", gView->m_PlusLabel.Get()}};
    for (const auto& [name, label] : labels)
    {
        // A label without text has nothing to print, so it is passed over and not reported.
        if (label->get_text() == nullptr || label->get_text()->ToUTF8().empty())
            continue;
        const bool printed =
            label->mFont.Get() != nullptr && label->mGeom.Get() != nullptr && label->mGeom->get_hasVertices();
        // Name and plus both failing would give "NameLabel, PlusLabel".
        if (!printed)
            unprinted += (unprinted.empty() ? "" : ", ") + std::string(name);
    }
    return unprinted;
}

bool StartDownload()
{
    // Goes through the view's own handler, with the button as the sender, so the completion action
    // recorded is the view's.
    gView->StartTextureDownLoad(gButton.Get());
    game::CDownloadTexture* download = Download();
    // The test finishes the download itself (CompleteDownload): the real fetch from the picture
    // server is stopped, or on a slow pass its failure could end the download first.
    if (download != nullptr)
        download->StopAllCoroutines();
    return download != nullptr && gView->get_IsDownloading();
}

// Call after StartDownload; without a download component it does nothing, and the high picture
// stays as it was.
void CompleteDownload()
{
    game::CDownloadTexture* download = Download();
    if (download == nullptr)
        return;
    // As a finished download does before it reports: the picture on a new material of the high
    // texture, with the shader a texture widget draws by when it has no material of its own.
    constexpr int kSide = 4;
    // Each texel gets the same colour, so the widget shows that colour however far it stretches
    // these 4 x 4 pixels.
    KestoEngine::Texture2D* picture = KestoEngine::Texture2D::New(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            picture->SetPixel(
                x, y,
                KestoEngine::Color(kHighColour[0] / 255.0f, kHighColour[1] / 255.0f, kHighColour[2] / 255.0f, 1.0f));
    // SetPixel changes only the copy in memory; Apply uploads it for drawing.
    picture->Apply();
    KestoEngine::Material* material =
        KestoEngine::Material::New(KestoEngine::Shader::Find(brask::String::New("Unlit/Transparent Colored")));
    material->set_mainTexture(picture);
    // Must precede the Invoke below, so that the picture is already in place when the completion
    // action turns the high texture on.
    gView->m_HighImgTexture->set_material(material);
    download->m_ActDownLoad->Invoke();
}

bool HighPictureEnabled()
{
    return gView->m_HighImgTexture->get_enabled();
}

bool LowPictureEnabled()
{
    return gView->m_ImgTexture->get_enabled();
}

// Also copes with a build that stopped early, when there may be no root yet.
void RemoveCard()
{
    labelaccept::RemovePixelCamera();
    // Destroys at once, not at the end of the frame, so nothing of the card is left when the
    // references and the card data go.
    if (gRoot != nullptr)
        KestoEngine::Object::DestroyImmediate(gRoot.Get());
    gRoot = nullptr;
    gButton = nullptr;
    gView = nullptr;
    gCards.reset();
}
} // namespace cardaccept

namespace accept
{
// These are the two script types this code fetches with GetComponent. The calls are made for their
// effect; the returned classes are dropped.
void RegisterTestScripts()
{
    // As the card screens that carry the full-size card prepare it.
    game::FullSizeCard::StaticClass();
    game::CDownloadTexture::StaticClass();
}
} // namespace accept
