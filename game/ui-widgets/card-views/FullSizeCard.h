#pragma once
// FullSizeCard: the large picture of one card on the card screens: the low-resolution picture from
// the stored picture bundles, the name line with the level, the cost or the manager's position
// icon, the rarity stars (slots "0", "1", … under m_RarityStarObj, each with a star sprite "Bg" and
// a one-shot sparkle "Eff"), the plus count, frame and back sprites, the high-rarity and
// second-season layers, the "new" mark and the dimming cover. A high-resolution picture is
// downloaded on demand (a CDownloadTexture on m_HighImgTexture) and laid over the low one; the
// two download flags move cleared → started → ended, and while started both download requests
// are ignored.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UISprite;
class UISpriteAnimation;
class UITexture;
} // namespace zunda

namespace game
{
class InvenCard;

class FullSizeCard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FullSizeCard, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<KestoEngine::GameObject> m_RarityStarObj;
    brask::Ref<zunda::UILabel> m_CostLabel;
    brask::Ref<zunda::UITexture> m_ImgTexture;
    brask::Ref<zunda::UITexture> m_HighImgTexture;
    brask::Ref<zunda::UISprite> m_FrameTexture;
    brask::Ref<KestoEngine::GameObject> m_Season2Obj;
    brask::Ref<zunda::UISprite> m_SprBG;
    brask::Ref<zunda::UISprite> m_CostBarSpr;
    brask::Ref<KestoEngine::GameObject> m_RareEffLayerObj;
    brask::Ref<KestoEngine::GameObject> m_RareEffLayerPlayerObj;
    brask::Ref<KestoEngine::GameObject> m_RareEffLayerManagerObj;
    brask::Ref<zunda::UISprite> m_PositionSpr;
    brask::Ref<zunda::UISpriteAnimation> m_IsNewAni;
    brask::Ref<zunda::UILabel> m_PlusLabel;
    brask::Ref<KestoEngine::GameObject> m_AlphaCoverObj;
    brask::Ref<InvenCard> m_CardInfo;
    bool m_IsNew;
    bool m_IsAlphaCoverOn;
    bool m_bStarted;
    float m_WidthPerStar;
    bool m_bStartDownload;
    bool m_bCompleteDownload;
    brask::Ref<KestoEngine::GameObject> DisableBtnObject;

    void Ctor() { m_WidthPerStar = 1.0f; }

    InvenCard* get_CardInfo() { return m_CardInfo.Get(); }
    void set_CardInfo(InvenCard* value);
    bool get_IsNew() { return m_IsNew; }
    void set_IsNew(bool value);
    bool get_IsAlphaCoverOn() { return m_IsAlphaCoverOn; }
    void set_IsAlphaCoverOn(bool value);
    bool get_IsDownloading() { return m_bStartDownload && !m_bCompleteDownload; }

    void Start();
    void Clear();
    void SetRarityStar(int32_t cnt, int32_t evolStep);
    void RenderCard();
    void HighImgTextureClear();
    void StartTextureDownLoad(KestoEngine::GameObject* _DisableBtnObject);
    void UpdateNewTextureDownLoad(KestoEngine::GameObject* _DisableBtnObject);
    void CompleteDownload();
    void FailDownload();
    brask::Enumerator ClearDownloadCompo();
    brask::Enumerator DisableImgTexture();
    brask::Enumerator UpdateNewTextureDownLoadCoroutine();

private:
    void SetDownloadFlags(bool started, bool completed);
    // The button's collider on or off, its label's alpha 1 or 0.2.
    void SetButtonUsable(bool usable);
    void DestroyDownloadCompo();
    // Adds a new download component to the high texture's object and starts it.
    void BeginDownload(brask::String* fileName);
};
} // namespace game
