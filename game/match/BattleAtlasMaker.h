#pragma once
// BattleAtlasMaker: builds the match's battle atlas at run time: the thumbnails of both teams'
// cards and the reward cards, and the full illustrations of the teams' cards, laid out as
// prepared toolkit widgets (the layout is the builder's), rendered by the maker's camera into a
// square render texture (the thumbnails first, then the illustrations six at a time, freeing the
// loaded illustrations after each batch), copied into one texture and wrapped in a toolkit atlas
// whose sprite list names each image once. The atlas goes to ThumbnailAtlasManager (its battle
// atlas) and to the completion callback, once.
//
// While a widget renders its material switches to the " (ColorMask RGBA)" variant of its shader
// so the render texture keeps its alpha.
#include <cstdint>
#include <type_traits>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"
#include "zunda/UIAtlas.h" // UIAtlas::SpriteList

namespace KestoEngine
{
class Camera;
class RenderTexture;
class Shader;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UIRoot;
class UISprite;
class UITexture;
class UIWidget;
} // namespace zunda

namespace game
{
class InvenCard;
class User;

class BattleAtlasMaker : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleAtlasMaker, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* ColorMaskRGBAStr = " (ColorMask RGBA)";
    static constexpr int32_t ImgCntPerRender = 6;
    static constexpr int32_t c_nDefaultSize = 1024;
    static constexpr const char* c_AtlasShaderName = "Unlit/Transparent Colored";

    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    using IntList = System::Collections::Generic::List<int32_t>;
    using StringList = System::Collections::Generic::List<brask::Ref<brask::String>>;
    using TransformList = System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>;
    using SpriteWidgets = System::Collections::Generic::List<brask::Ref<zunda::UISprite>>;
    using TextureWidgets = System::Collections::Generic::List<brask::Ref<zunda::UITexture>>;
    // Called with the finished atlas.
    class OnMade : public System::MulticastDelegate
    {
        BRASK_CLASS(OnMade, System::MulticastDelegate)
    public:
        void Invoke(zunda::UIAtlas* atlas);
        // A delegate calling the named one-argument method of `target`.
        static OnMade* Create(brask::Object* target, const char* methodName);
    };

    int32_t m_Size;
    brask::Ref<zunda::UIRoot> m_Root;
    brask::Ref<KestoEngine::Camera> m_CameraForRenderTexture;
    brask::Ref<KestoEngine::Transform> m_ThumbnailsParent;
    brask::Ref<KestoEngine::Transform> m_StarsParent;
    brask::Ref<KestoEngine::Transform> m_ImgsParent;
    brask::Ref<SpriteWidgets> m_ThumbnailSpriteList;
    brask::Ref<TransformList> m_StarTransList;
    brask::Ref<TextureWidgets> m_ImgTextureList;
    brask::Ref<CardList> m_Cards;
    brask::Ref<CardList> m_AllCards;
    brask::Ref<zunda::UIAtlas::SpriteList> m_SpriteInfos;
    brask::Ref<StringList> m_SpriteNames;
    brask::Ref<KestoEngine::RenderTexture> RenderTex;
    // The most illustration batches alive at one time in this build (a measure for benchmarks).
    int32_t m_MaxIllustrationsAlive;

    void Ctor();
    // The cards of both sides (each side's match cards, in list order) and one level-1 card per
    // reward id.
    void Make(User* user, User* rival, IntList* rewardIDs, StringList* dontDestroyBundleNames, OnMade* onMade);
    void Make(CardList* cards, CardList* rewards, StringList* dontDestroyBundleNames, OnMade* onMade);
    zunda::UIAtlas* get_Atlas() { return m_Atlas.Get(); }
    bool get_IsMakeCompleted() { return m_Atlas != nullptr; }

    // Every widget under each transform (the star groups).
    static void ChangeShaders(TransformList* trs);
    static void RestoreShaders(TransformList* trs);
    // Each widget of the list in order; a missing list changes nothing.
    template <class T> static void ChangeShaders(System::Collections::Generic::List<brask::Ref<T>>* widgets)
    {
        if (widgets == nullptr)
            return;
        for (int32_t i = 0; i < widgets->get_Count(); ++i)
            ChangeShader(widgets->get_Item(i).Get());
    }
    template <class T> static void RestoreShaders(System::Collections::Generic::List<brask::Ref<T>>* widgets)
    {
        if (widgets == nullptr)
            return;
        for (int32_t i = 0; i < widgets->get_Count(); ++i)
            RestoreShader(widgets->get_Item(i).Get());
    }
    static void ChangeShader(zunda::UIWidget* widget);
    static void RestoreShader(zunda::UIWidget* widget);
    // Records a shown widget's rectangle in the rendered texture as a sprite of the atlas, once per
    // name (a sprite widget is named by the card's battle thumbnail, a texture widget by its main
    // texture; any other widget records nothing), and switches it to the colour-mask shader. An
    // inactive widget or a missing card changes nothing.
    template <class T> void SetSpriteInfo(T* widget, InvenCard* card)
    {
        if constexpr (std::is_same_v<T, zunda::UISprite> || std::is_same_v<T, zunda::UITexture>)
            SetSpriteInfoOf(widget, card);
    }
    // False as soon as a widget of [startIdx, endIdx) is shown but still disabled while the bundle
    // manager still loads its illustration (one it has given up holds nothing).
    bool CheckTextureLoaded(int32_t startIdx, int32_t endIdx);
    // Hides each shown widget of [startIdx, endIdx) whose illustration never arrived, so the batch
    // renders and records only the pictures it has.
    void HideMissingIllustrations(int32_t startIdx, int32_t endIdx);
    void RenderCurrent();

    brask::Enumerator MakeRoutine(StringList* dontDestroyBundleNames);

private:
    void SetSpriteInfoOf(zunda::UISprite* widget, InvenCard* card);
    void SetSpriteInfoOf(zunda::UITexture* widget, InvenCard* card);
    // The record of one widget under `name` (none: nothing).
    void RecordSpriteInfo(zunda::UIWidget* widget, brask::String* name);
    brask::Ref<zunda::UIAtlas> m_Atlas;
    brask::Ref<KestoEngine::Shader> m_AtlasShader;
    brask::Ref<OnMade> m_OnMakeCompletedFunc;
};
} // namespace game
