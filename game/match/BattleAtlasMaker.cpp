/*
 * Turns lists of cards into one atlas texture plus the sprite records that name its regions. Make
 * pairs cards with prepared widgets by list index and starts the coroutine MakeRoutine, which does
 * the rest over several frames. SetSpriteInfo fills m_SpriteInfos and m_SpriteNames just before a
 * render, RenderCurrent adds the picture to RenderTex, and the last step copies the pixels and
 * hands the atlas out. The passes depend on their order: the thumbnail render clears the texture
 * as the camera is set up, and the later ones draw on top without clearing. This progress lives in
 * members, so one build has to end before the next begins.
 */
#include "game/match/BattleAtlasMaker.h"

#include <string>

#include "game/cards/RarityStarsHelper.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/core/UIValues.h" // ChildrenByName
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/Component.h" // TypeOfClass
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIRoot.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/UIWidget.h"

namespace game
{
namespace
{
brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(Str(line));
}

// Looks at the object's own active flag, not at its parents. A null widget counts as hidden.
bool IsShown(zunda::UIWidget* widget)
{
    return widget != nullptr && brask::Ref<KestoEngine::GameObject>(widget->get_gameObject())->get_activeSelf();
}

// Unlike IsShown, this needs a widget that is not null.
void Show(zunda::UIWidget* widget, bool shown)
{
    brask::Ref<KestoEngine::GameObject>(widget->get_gameObject())->SetActive(shown);
}

// Compares by text, not by object, so two separately made strings with the same name match.
bool Contains(BattleAtlasMaker::StringList* names, brask::String* name)
{
    for (int32_t i = 0; i < names->get_Count(); ++i)
        if (names->get_Item(i)->Equals(name))
            return true;
    return false;
}

// The widget's shader name, or null without a material or shader.
brask::String* ShaderName(zunda::UIWidget* widget, KestoEngine::Material*& material)
{
    // The material is handed back even when the result is null, so callers test the returned name
    // before they use it.
    material = widget != nullptr ? widget->get_material() : nullptr;
    KestoEngine::Shader* shader = material != nullptr ? material->get_shader() : nullptr;
    return shader != nullptr ? shader->get_name() : nullptr;
}
} // namespace

void BattleAtlasMaker::OnMade::Invoke(zunda::UIAtlas* atlas)
{
    void* args[] = {atlas};
    DynamicInvoke(args);
}

BattleAtlasMaker::OnMade* BattleAtlasMaker::OnMade::Create(brask::Object* target, const char* methodName)
{
    // The lookup takes the name and a parameter count of 1, so an overload with another number of
    // parameters is not found.
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnMade*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void BattleAtlasMaker::Ctor()
{
    // The render texture, the copy, the widget scale and the sprite rectangles are all worked out
    // from this one number.
    m_Size = c_nDefaultSize;
}

void BattleAtlasMaker::Make(User* user, User* rival, IntList* rewardIDs, StringList* dontDestroyBundleNames,
                            OnMade* onMade)
{
    // The user's cards come first, then the rival's, and null entries are skipped without leaving
    // a gap. With five cards each, the rival's first card has index 5 and so takes the sixth
    // widget.
    CardList* cards = CardList::New();
    for (User* side : {user, rival})
        if (side != nullptr && side->m_CardList != nullptr)
            for (Card* card : *side->m_CardList)
                if (card != nullptr)
                    cards->Add(card->data);
    // Reward cards stay in a list of their own because they get a thumbnail but no illustration.
    CardList* rewards = CardList::New();
    for (int32_t i = 0; rewardIDs != nullptr && i < rewardIDs->get_Count(); ++i)
        rewards->Add(
            InvenCard::New(0, rewardIDs->get_Item(i), 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
    Make(cards, rewards, dontDestroyBundleNames, onMade);
}

void BattleAtlasMaker::Make(CardList* cards, CardList* rewards, StringList* dontDestroyBundleNames, OnMade* onMade)
{
    // Until MakeRoutine stores the new atlas, get_IsMakeCompleted reports false, also when an
    // earlier build had finished.
    m_Atlas = nullptr;
    // A null list becomes an empty one, so the loops below and in the coroutine need no null test.
    m_Cards = cards != nullptr ? cards : CardList::New();
    // Both lists start afresh: a name left from an earlier build would make RecordSpriteInfo skip
    // that picture, and the new atlas would lack it.
    m_SpriteInfos = zunda::UIAtlas::SpriteList::New();
    m_SpriteNames = StringList::New();
    m_MaxIllustrationsAlive = 0;
    // Found now and held for the build, so that unloading the batches' unused assets keeps it.
    m_AtlasShader = KestoEngine::Shader::Find(Str(c_AtlasShaderName));
    // The widget lists of the first build serve every later one. A maker read from a level comes
    // with empty lists (the level's reader makes every list field), not missing ones.
    if (m_ThumbnailSpriteList == nullptr || m_ThumbnailSpriteList->get_Count() == 0)
    {
        // Positions in these lists decide which card goes where, and thumbnail i uses star group
        // i. Children without the expected widget are left out, which moves the following ones up,
        // so each thumbnail child needs its sprite widget to stay in step with the stars.
        m_StarTransList = TransformList::New();
        m_ThumbnailSpriteList = SpriteWidgets::New();
        m_ImgTextureList = TextureWidgets::New();
        if (m_StarsParent != nullptr)
            for (const auto& t : *uivalues::ChildrenByName(m_StarsParent.Get()))
                m_StarTransList->Add(t);
        if (m_ThumbnailsParent != nullptr)
            for (const auto& t : *uivalues::ChildrenByName(m_ThumbnailsParent.Get()))
                if (zunda::UISprite* sprite =
                        brask::Ref<KestoEngine::GameObject>(t->get_gameObject())->GetComponent<zunda::UISprite>())
                    m_ThumbnailSpriteList->Add(sprite);
        if (m_ImgsParent != nullptr)
            for (const auto& t : *uivalues::ChildrenByName(m_ImgsParent.Get()))
                if (zunda::UITexture* texture =
                        brask::Ref<KestoEngine::GameObject>(t->get_gameObject())->GetComponent<zunda::UITexture>())
                    m_ImgTextureList->Add(texture);
    }
    // One widget unit is one atlas pixel under the render camera.
    if (m_Root != nullptr)
    {
        // For example, an active height of 768 with a height rate of 1 and a size of 1024 gives a
        // scale of 0.75.
        const float s =
            static_cast<float>(m_Root->get_activeHeight()) / m_Root->get_HeightRate() / static_cast<float>(m_Size);
        get_transform()->set_localScale(KestoEngine::Vector3(s, s, 1.0f));
    }
    // Team cards stay in front so that an index below the team count means the same card in
    // m_Cards and m_AllCards. Ten team cards and three rewards use thumbnails 0 to 12 but
    // illustrations 0 to 9.
    m_AllCards = CardList::New();
    for (const auto& c : *m_Cards)
        m_AllCards->Add(c);
    for (int32_t i = 0; rewards != nullptr && i < rewards->get_Count(); ++i)
        m_AllCards->Add(rewards->get_Item(i));
    // The thumbnail pass hides the star groups once it has drawn them: they are shown again for
    // this build, else their stars would never be made (a hidden group starts nothing), the build
    // would wait for them without end, and the thumbnails would be drawn without stars.
    if (m_StarsParent != nullptr)
        brask::Ref<KestoEngine::GameObject>(m_StarsParent->get_gameObject())->SetActive(true);
    // Widgets past the last card are hidden, which later keeps them out of the records. Cards past
    // the last widget get no thumbnail.
    for (int32_t i = 0; i < m_ThumbnailSpriteList->get_Count(); ++i)
    {
        zunda::UISprite* sprite = m_ThumbnailSpriteList->get_Item(i).Get();
        InvenCard* card = i < m_AllCards->get_Count() ? m_AllCards->get_Item(i).Get() : nullptr;
        Show(sprite, card != nullptr);
        if (card != nullptr)
            ResourceManager::get_Instance()->SetCharThumbnailImgSpr(
                sprite, card, true, i < m_StarTransList->get_Count() ? m_StarTransList->get_Item(i).Get() : nullptr);
    }
    // Stored before the coroutine starts, which takes the callback from the member at its very
    // end.
    m_OnMakeCompletedFunc = onMade;
    StartCoroutine(MakeRoutine(dontDestroyBundleNames != nullptr ? dontDestroyBundleNames : StringList::New()));
}

void BattleAtlasMaker::ChangeShaders(TransformList* trs)
{
    // The argument true takes in inactive widgets as well, here and in RestoreShaders, so both
    // reach the same set even if a group was hidden in between.
    for (int32_t i = 0; trs != nullptr && i < trs->get_Count(); ++i)
        if (KestoEngine::Transform* t = trs->get_Item(i).Get())
            for (const auto& w : *t->GetComponentsInChildren<zunda::UIWidget>(true))
                ChangeShader(w.Get());
}

void BattleAtlasMaker::RestoreShaders(TransformList* trs)
{
    for (int32_t i = 0; trs != nullptr && i < trs->get_Count(); ++i)
        if (KestoEngine::Transform* t = trs->get_Item(i).Get())
            for (const auto& w : *t->GetComponentsInChildren<zunda::UIWidget>(true))
                RestoreShader(w.Get());
}

void BattleAtlasMaker::ChangeShader(zunda::UIWidget* widget)
{
    KestoEngine::Material* material = nullptr;
    brask::Ref<brask::String> name = ShaderName(widget, material);
    if (name == nullptr)
        return;
    // A name that already has the suffix is left alone, so a second call, or a second widget on
    // the same material, does not append it twice. "Unlit/Transparent Colored" becomes
    // "Unlit/Transparent Colored (ColorMask RGBA)".
    const std::string old = name->ToUTF8();
    if (old.find(ColorMaskRGBAStr) != std::string::npos)
        return;
    // A missing variant leaves the shader as it is.
    if (KestoEngine::Shader* masked = KestoEngine::Shader::Find(Str(old + ColorMaskRGBAStr)))
        material->set_shader(masked);
}

void BattleAtlasMaker::RestoreShader(zunda::UIWidget* widget)
{
    KestoEngine::Material* material = nullptr;
    brask::Ref<brask::String> name = ShaderName(widget, material);
    if (name == nullptr)
        return;
    // Cuts the suffix out of the name to get back the shader that ChangeShader replaced. A name
    // without the suffix, or a plain shader that can't be found, leaves the material as it is.
    std::string plain = name->ToUTF8();
    const size_t at = plain.find(ColorMaskRGBAStr);
    if (at == std::string::npos)
        return;
    plain.erase(at, std::char_traits<char>::length(ColorMaskRGBAStr));
    if (KestoEngine::Shader* shader = KestoEngine::Shader::Find(Str(plain)))
        material->set_shader(shader);
}

void BattleAtlasMaker::SetSpriteInfoOf(zunda::UISprite* widget, InvenCard* card)
{
    if (!IsShown(widget) || card == nullptr)
        return;
    // A card whose character row is unknown has no thumbnail name: it gets no record.
    if (card->get_CharInfo() == nullptr)
        return;
    // Cards for which this gives the same name share a single record, whichever widget comes
    // first.
    RecordSpriteInfo(widget, ResourceManager::get_Instance()->GetBattleCharThumbnailImgSprName(
                                 card->get_CharInfo(), card->get_UpgradedValueCnt()));
}

void BattleAtlasMaker::SetSpriteInfoOf(zunda::UITexture* widget, InvenCard* card)
{
    if (!IsShown(widget) || card == nullptr)
        return;
    // The name comes from the loaded texture and not from the card, so this must run after the
    // illustration has arrived.
    KestoEngine::Texture* texture = widget->get_mainTexture();
    RecordSpriteInfo(widget, texture != nullptr ? texture->get_name() : nullptr);
}

void BattleAtlasMaker::RecordSpriteInfo(zunda::UIWidget* widget, brask::String* spriteName)
{
    brask::Ref<brask::String> name = spriteName;
    if (name == nullptr || widget->get_material() == nullptr)
        return;
    // Switched before the duplicate check, because a repeated picture is still drawn by its own
    // widget and needs the mask shader too.
    ChangeShader(widget);
    if (Contains(m_SpriteNames.Get(), name.Get()))
        return;
    m_SpriteNames->Add(name);
    // Only the widget's and its parent's local positions are added up, so the widget has to sit
    // two levels below the maker, under a parent that is not scaled. The local scale serves as the
    // size in pixels.
    brask::Ref<KestoEngine::Transform> t = widget->get_transform();
    brask::Ref<KestoEngine::Transform> parent = t->get_parent();
    const KestoEngine::Vector3 local = t->get_localPosition();
    const KestoEngine::Vector3 up = parent != nullptr ? parent->get_localPosition() : KestoEngine::Vector3(0, 0, 0);
    const KestoEngine::Vector3 size = t->get_localScale();
    const float px = local.x + up.x, py = local.y + up.y;
    const float half = static_cast<float>(m_Size) / 2.0f;
    // Moves from a centre origin with y upwards to a top-left origin with y downwards, taking the
    // position as the widget's centre. With size 1024, a 100 by 80 widget at (-400, 300) gets x =
    // 512 - 400 - 50 = 62 and y = 512 - 340 - 1 = 171.
    const KestoEngine::Rect rect(half + px - size.x / 2.0f, half - (py + size.y / 2.0f) - 1.0f, size.x, size.y);
    zunda::UIAtlas::Sprite* sprite = zunda::UIAtlas::Sprite::New();
    sprite->name = name;
    // Equal outer and inner rectangles mean a sprite without a border.
    sprite->outer = rect;
    sprite->inner = rect;
    m_SpriteInfos->Add(sprite);
}

bool BattleAtlasMaker::CheckTextureLoaded(int32_t startIdx, int32_t endIdx)
{
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    for (int32_t i = startIdx; i < endIdx && i < m_ImgTextureList->get_Count(); ++i)
    {
        zunda::UITexture* widget = m_ImgTextureList->get_Item(i).Get();
        // A widget that is still disabled with no load in flight does not hold up the batch;
        // otherwise one failed load would keep MakeRoutine waiting forever.
        if (IsShown(widget) && !widget->get_enabled() && bundles->IsLoadInFlight(widget->get_gameObject()))
            return false;
    }
    return true;
}

void BattleAtlasMaker::HideMissingIllustrations(int32_t startIdx, int32_t endIdx)
{
    for (int32_t i = startIdx; i < endIdx && i < m_ImgTextureList->get_Count(); ++i)
    {
        zunda::UITexture* widget = m_ImgTextureList->get_Item(i).Get();
        // Disabled means missing only once CheckTextureLoaded has returned true for this range.
        // Called earlier, this would hide pictures that are still on their way.
        if (!IsShown(widget) || widget->get_enabled())
            continue;
        Show(widget, false);
        InvenCard* card = i < m_Cards->get_Count() ? m_Cards->get_Item(i).Get() : nullptr;
        if (card != nullptr)
            Log("The illustration \"" + ResourceManager::get_Instance()->GetCardImageCSName(card)->ToUTF8() +
                "\" did not arrive; the battle atlas is made without it");
    }
}

void BattleAtlasMaker::RenderCurrent()
{
    // Without a camera nothing is drawn, but the build still runs to its end and delivers an
    // atlas.
    if (m_CameraForRenderTexture == nullptr)
        return;
    // The camera is on only for this one render, and its target is taken away afterwards so that
    // it does not keep pointing at RenderTex, which the build destroys.
    m_CameraForRenderTexture->set_enabled(true);
    m_CameraForRenderTexture->set_targetTexture(RenderTex.Get());
    m_CameraForRenderTexture->Render();
    m_CameraForRenderTexture->set_enabled(false);
    m_CameraForRenderTexture->set_targetTexture(nullptr);
}

brask::Enumerator BattleAtlasMaker::MakeRoutine(StringList* dontDestroyBundleNames)
{
    // Holds the list across the yields, since it is read again after each batch.
    brask::Ref<StringList> keep = dontDestroyBundleNames;
    // Nothing below runs inside Make, so the callback can't arrive before Make has returned.
    co_yield nullptr;
    // The rarity stars are made asynchronously: wait until every group has them.
    for (;;)
    {
        // A group without a RarityStarsHelper counts as ready, and with no groups at all the wait
        // ends at once.
        bool ready = true;
        for (const auto& group : *m_StarTransList)
            if (RarityStarsHelper* stars =
                    brask::Ref<KestoEngine::GameObject>(group->get_gameObject())->GetComponent<RarityStarsHelper>())
                ready = ready && stars->get_Stars() != nullptr;
        if (ready)
            break;
        co_yield nullptr;
    }
    // The previous build sets this to null when it ends, so each finished build is followed by a
    // new texture of the current size.
    if (RenderTex == nullptr)
    {
        RenderTex = KestoEngine::RenderTexture::New(m_Size, m_Size, 24, KestoEngine::RenderTextureFormat::ARGB32);
        RenderTex->Create();
    }
    // Stars get no sprite record of their own, so their shaders are switched here instead of in
    // RecordSpriteInfo.
    ChangeShaders(m_StarTransList.Get());
    for (int32_t i = 0; i < m_ThumbnailSpriteList->get_Count(); ++i)
        SetSpriteInfo(m_ThumbnailSpriteList->get_Item(i).Get(),
                      i < m_AllCards->get_Count() ? m_AllCards->get_Item(i).Get() : nullptr);
    co_yield KestoEngine::WaitForEndOfFrame::New();

    // The thumbnails.
    Log("Name: " + RenderTex->get_name()->ToUTF8() + " Texture created...? " +
        (RenderTex->IsCreated() ? "True" : "False"));
    // A render texture can lose its hardware surface while the coroutine waits, so it is checked
    // again right before drawing.
    if (!RenderTex->IsCreated())
        RenderTex->Create();
    Log("a Name: " + RenderTex->get_name()->ToUTF8() + " a Texture created...? " +
        (RenderTex->IsCreated() ? "True" : "False"));
    RenderCurrent();
    RestoreShaders(m_StarTransList.Get());
    RestoreShaders(m_ThumbnailSpriteList.Get());
    // Hidden only after the render above; the illustration passes then do not draw the stars
    // again.
    if (m_StarsParent != nullptr)
        brask::Ref<KestoEngine::GameObject>(m_StarsParent->get_gameObject())->SetActive(false);
    ThumbnailAtlasManager::get_Instance()->DestroyThumbnailAtlas();
    // From here on a render must keep what is already in the texture. If the camera still cleared,
    // each batch would wipe the thumbnails and the batches before it.
    if (m_CameraForRenderTexture != nullptr)
        m_CameraForRenderTexture->set_clearFlags(KestoEngine::CameraClearFlags::Nothing);

    // The illustrations, six at a time.
    for (int32_t idx = 0; idx < m_ImgTextureList->get_Count(); idx += ImgCntPerRender)
    {
        int32_t asked = 0;
        for (int32_t i = idx; i < idx + ImgCntPerRender && i < m_ImgTextureList->get_Count(); ++i)
        {
            zunda::UITexture* widget = m_ImgTextureList->get_Item(i).Get();
            InvenCard* card = i < m_Cards->get_Count() ? m_Cards->get_Item(i).Get() : nullptr;
            Show(widget, card != nullptr);
            if (card == nullptr)
                continue;
            // Enabled again when its illustration has arrived.
            widget->set_enabled(false);
            ++asked;
            // The widget is disabled before the request, because its arrival enables it again; the
            // other way round, a picture that came at once could be switched off.
            AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
                widget->get_gameObject(), ResourceManager::get_Instance()->GetCardImageCSName(card),
                KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
        }
        // Counts illustrations asked for within one batch: ten cards on ten widgets ask for 6 and
        // then 4, which leaves 6.
        if (asked > m_MaxIllustrationsAlive)
            m_MaxIllustrationsAlive = asked;
        // Checks once per frame until no shown widget of the batch is still loading.
        while (!CheckTextureLoaded(idx, idx + ImgCntPerRender))
            co_yield nullptr;
        // Comes before the records are made, so that a missing picture leaves no sprite entry
        // pointing at an empty area.
        HideMissingIllustrations(idx, idx + ImgCntPerRender);
        for (int32_t i = idx; i < idx + ImgCntPerRender && i < m_ImgTextureList->get_Count(); ++i)
            SetSpriteInfo(m_ImgTextureList->get_Item(i).Get(),
                          i < m_Cards->get_Count() ? m_Cards->get_Item(i).Get() : nullptr);
        co_yield KestoEngine::WaitForEndOfFrame::New();
        RenderCurrent();
        // Hidden widgets were skipped when the shaders were switched, so they are skipped here as
        // well.
        for (int32_t i = idx; i < idx + ImgCntPerRender && i < m_ImgTextureList->get_Count(); ++i)
            if (zunda::UITexture* widget = m_ImgTextureList->get_Item(i).Get(); IsShown(widget))
                RestoreShader(widget);
        // The bundles go first, except the ones named by the caller, and then the assets that
        // nothing refers to any more. This must follow the render, which still needs the batch's
        // textures.
        AssetBundleManager::get_Instance()->DestroyBundlesExceptSome(keep.Get());
        KestoEngine::Resources::UnloadUnusedAssets();
    }

    // The atlas.
    brask::Ref<KestoEngine::GameObject> holder = KestoEngine::GameObject::New(Str("BattleAtlas"));
    // As a child of the maker, the atlas object is destroyed along with it while it stays there.
    // Position and scale are set after the parent, since attaching recalculates the local values
    // and the maker itself is scaled.
    holder->get_transform()->set_parent(get_transform());
    holder->get_transform()->set_localPosition(KestoEngine::Vector3(0, 0, 0));
    holder->get_transform()->set_localScale(KestoEngine::Vector3(1, 1, 1));
    brask::Ref<zunda::UIAtlas> atlas = holder->AddComponent<zunda::UIAtlas>();
    brask::Ref<KestoEngine::Material> material = KestoEngine::Material::New(m_AtlasShader.Get());
    atlas->set_spriteMaterial(material.Get());
    brask::Ref<KestoEngine::Texture2D> texture =
        KestoEngine::Texture2D::New(m_Size, m_Size, KestoEngine::TextureFormat::ARGB32, false);
    // ReadPixels copies from the active render texture, so RenderTex must be active before the
    // call and released before it is destroyed. Apply then makes the copied pixels usable for
    // drawing.
    KestoEngine::RenderTexture::set_active(RenderTex.Get());
    texture->ReadPixels(KestoEngine::Rect(0, 0, static_cast<float>(m_Size), static_cast<float>(m_Size)), 0, 0);
    texture->Apply();
    KestoEngine::RenderTexture::set_active(nullptr);
    texture->set_filterMode(KestoEngine::FilterMode::Trilinear);
    material->set_mainTexture(texture.Get());
    // The recorded rectangles are in pixels of an m_Size square, the same size as this texture, so
    // they fit without conversion.
    atlas->set_spriteList(m_SpriteInfos.Get());

    ThumbnailAtlasManager::get_Instance()->SetBattleAtlas(atlas.Get());
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(RenderTex.Get()));
    RenderTex = nullptr;
    // Set before the callback, so that get_Atlas and get_IsMakeCompleted already give the finished
    // state inside it.
    m_Atlas = atlas;
    // The member is cleared before the call because the callback may start another Make; clearing
    // it afterwards would throw away the new build's callback.
    brask::Ref<OnMade> done = m_OnMakeCompletedFunc;
    m_OnMakeCompletedFunc = nullptr;
    if (done != nullptr)
        done->Invoke(atlas.Get());
}

void BattleAtlasMaker::OnMade::Register(brask::ClassBuilder<OnMade>& c)
{
    c.Name("", "BattleAtlasMaker+OnMade").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnMade::Invoke);
}

void BattleAtlasMaker::Register(brask::ClassBuilder<BattleAtlasMaker>& c)
{
    // The strings are the names the class runtime knows, so anything that finds a member by name
    // depends on them and not on the C++ identifier. m_MaxIllustrationsAlive is not registered and
    // is visible to C++ code only.
    c.Name("", "BattleAtlasMaker")
        .Constructor(&BattleAtlasMaker::Ctor)
        .Field("m_Size", &BattleAtlasMaker::m_Size)
        .Field("m_Root", &BattleAtlasMaker::m_Root)
        .Field("m_CameraForRenderTexture", &BattleAtlasMaker::m_CameraForRenderTexture)
        .Field("m_ThumbnailsParent", &BattleAtlasMaker::m_ThumbnailsParent)
        .Field("m_StarsParent", &BattleAtlasMaker::m_StarsParent)
        .Field("m_ImgsParent", &BattleAtlasMaker::m_ImgsParent)
        .Field("m_ThumbnailSpriteList", &BattleAtlasMaker::m_ThumbnailSpriteList)
        .Field("m_StarTransList", &BattleAtlasMaker::m_StarTransList)
        .Field("m_ImgTextureList", &BattleAtlasMaker::m_ImgTextureList)
        .Field("m_Cards", &BattleAtlasMaker::m_Cards)
        .Field("m_AllCards", &BattleAtlasMaker::m_AllCards)
        .Field("m_SpriteInfos", &BattleAtlasMaker::m_SpriteInfos)
        .Field("m_SpriteNames", &BattleAtlasMaker::m_SpriteNames)
        .Field("RenderTex", &BattleAtlasMaker::RenderTex)
        .Field("m_AtlasShader", &BattleAtlasMaker::m_AtlasShader, BRASK_FIELD_PRIVATE)
        .Field("m_Atlas", &BattleAtlasMaker::m_Atlas, BRASK_FIELD_PRIVATE)
        .Field("m_OnMakeCompletedFunc", &BattleAtlasMaker::m_OnMakeCompletedFunc, BRASK_FIELD_PRIVATE)
        .Method("CheckTextureLoaded", &BattleAtlasMaker::CheckTextureLoaded)
        .Method("RenderCurrent", &BattleAtlasMaker::RenderCurrent);
}
} // namespace game
