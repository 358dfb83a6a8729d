/*
 * Turns the rows of a story scene into things seen and heard on the current screen. The manager
 * gives a row to a loader (SE_ class), which gets a part (SP_ class) from a prefab under
 * "CurObjects" and passes the row to the part's SetData. Title, background, extra picture and
 * sound share one active part that later rows change, while captions get a new part per row and
 * queue up in the manager. Captions report typing and clicks back to the manager, which decides
 * what comes next. The caption log reads the titles, caption list and caption index the manager
 * holds, so the loaders must have filled them first.
 */
#include "game/modes/StoryEventParts.h"

#include <iterator>
#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/StoryEventManager.h"
#include "game/modes/StoryPartSupport.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/ScenarioTables.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/TypewriterEffect.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace storyparts
{
// Loads the prefab by its resource path and lets the manager put an instance on the stage. Returns
// null after logging when nothing is stored under that path, so callers have to test the result.
KestoEngine::GameObject* AddPart(const char* path)
{
    brask::Ref<KestoEngine::Object> prefab = KestoEngine::Resources::Load(brask::String::New(path));
    if (prefab == nullptr)
    {
        KestoEngine::Debug::LogError(
            brask::String::New((std::string("Story event: no prefab \"") + path + "\" in the resources").c_str()));
        return nullptr;
    }
    // The cast is unchecked: the path must name a prefab whose root is a game object, not some
    // other kind of asset.
    return StoryEventManager::get_Instance()->AddPrefabObject(reinterpret_cast<KestoEngine::GameObject*>(prefab.Get()));
}
} // namespace storyparts

namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using storyparts::AddPart;
using storyparts::As;

// A row without a text key gives an empty string, so a label that is used again is cleared instead
// of keeping the words of the row before.
brask::String* TextOf(brask::String* key)
{
    return key != nullptr ? DBManager::get_Instance()->GetText(key) : brask::String::Empty();
}

// Labels are optional in a prefab: one that is not set or already destroyed is passed over.
void SetText(zunda::UILabel* label, brask::String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text);
}

// The part's transform cached and placed at its depth under "CurObjects".
void Place(SP_Common* part, float depthZ)
{
    // Cached here and not on creation, so m_transform may be used only after SetData has called
    // Place. SP_Addition moves itself through it right afterwards.
    part->m_transform = part->get_transform();
    // x and y go back to 0 as well, so a shared part that was moved returns to the centre with
    // each new row.
    part->m_transform->set_localPosition(Vector3(0.0f, 0.0f, depthZ));
}

// The one active part of kind T, made from its prefab when there is none.
template <class T> T* SharedPart()
{
    StoryEventManager* story = StoryEventManager::get_Instance();
    // The search covers active objects only, so a part that was switched off does not count and a
    // second one is made from the prefab.
    if (T* part = story->GetCurComponent<T>())
        return part;
    GameObject* go = AddPart(T::c_strPrefab);
    // Null when the prefab is missing or has no T on its root; the loaders then drop the row
    // without further effect.
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}
} // namespace

// ---- SP_Title

void SP_Title::SetData(brask::Object* data)
{
    Title* row = As<Title>(data);
    // Placed before the row is tested, so even a part given no title row stands at its proper
    // depth.
    Place(this, c_fDepthZ);
    if (row == nullptr)
        return;
    SetText(LabelMainTitle.Get(), TextOf(row->get_ID1()));
    SetText(LabelSubTitle.Get(), TextOf(row->get_ID2()));
    // The manager gets the text keys, not the finished texts; CaptionListPopup looks them up again
    // when the log opens.
    StoryEventManager::get_Instance()->SetTitle(row->get_ID1(), row->get_ID2());
}

void SP_Title::Register(brask::ClassBuilder<SP_Title>& c)
{
    c.Name("", "SP_Title")
        .Constructor(&SP_Title::Ctor)
        .Field("LabelMainTitle", &SP_Title::LabelMainTitle)
        .Field("LabelSubTitle", &SP_Title::LabelSubTitle);
}

// ---- SP_Caption

void SP_Caption::SetData(brask::Object* data1, int32_t index)
{
    // Shows the speaker's name and starts the typing. The index is the row's place as handed over
    // by the loader. The manager is told through the end action when the typing is done, and cards
    // that waited for the caption react then.
    Place(this, c_fDepthZ);
    m_CaptionData = As<Caption>(data1);
    Index = index;
    if (m_CaptionData == nullptr)
        return;
    // A card ID that belongs to no character leaves the name label empty, and the caption itself
    // still shows.
    Character* speaker = DBManager::get_Instance()->GetCharacter(m_CaptionData->get_CardID());
    SetText(LabelName.Get(), speaker != nullptr ? DBManager::get_Instance()->GetText(speaker->get_Ch_Name_ID_Symbol())
                                                : brask::String::Empty());
    if (brask::IsAlive(LabelCaption.Get()))
    {
        // The whole text is put in the label before the writer is switched on, and the label
        // starts disabled so the full text is not on show ahead of the typing.
        LabelCaption->set_text(TextOf(m_CaptionData->get_TextID()));
        LabelCaption->set_enabled(false);
    }
    if (zunda::TypewriterEffect* writer = WriterEffect.Get(); brask::IsAlive(writer))
    {
        writer->set_enabled(true);
        StoryEventManager* story = StoryEventManager::get_Instance();
        // The method is found by its name, so this string must match the manager's method letter
        // for letter; renaming one alone breaks the link between typing and cards.
        writer->set_EndActionEffect(boxes::ActionOf(story, story->GetClass(), "EndActionCaptionTypeWirterEffect"));
    }
}

// One click does one of two things. While the writer runs, it completes the text and stays on this
// caption; once the writer is off, the next click moves the story on. A reader who taps during the
// typing therefore needs two taps to go further.
void SP_Caption::CaptionClick()
{
    zunda::TypewriterEffect* writer = WriterEffect.Get();
    if (brask::IsAlive(writer) && writer->get_enabled())
    {
        writer->Disablebyforce();
        // The full text is written again because the label may hold only the part typed so far.
        if (m_CaptionData != nullptr)
            SetText(LabelCaption.Get(), TextOf(m_CaptionData->get_TextID()));
        if (writer->AutoSlice && !writer->get_EndAutoSlice())
            writer->ForceAutoSlice();
        // Switching the writer off is what makes the next click take the other path and advance.
        writer->set_enabled(false);
        return;
    }
    // A writer that is off and has not begun swallows the click, so a caption cannot be passed
    // before any of it was typed.
    if (brask::IsAlive(writer) && !writer->get_StartEffect())
        return;
    StoryEventManager::get_Instance()->NextClick();
}

void SP_Caption::Register(brask::ClassBuilder<SP_Caption>& c)
{
    c.Name("", "SP_Caption")
        .Constructor(&SP_Caption::Ctor)
        .Field("LabelName", &SP_Caption::LabelName)
        .Field("LabelCaption", &SP_Caption::LabelCaption)
        .Field("WriterEffect", &SP_Caption::WriterEffect)
        .Field("m_CaptionData", &SP_Caption::m_CaptionData, BRASK_FIELD_PRIVATE)
        .Field("Index", &SP_Caption::Index)
        .Method("CaptionClick", &SP_Caption::CaptionClick);
}

// ---- SP_Addition

void SP_Addition::SetData(brask::Object* data)
{
    Addition* row = As<Addition>(data);
    Place(this, c_fDepthZ);
    if (row == nullptr)
        return;
    if (brask::IsAlive(SprTexture.Get()))
    {
        // Atlas first, then the sprite name within it, then the size: MakePixelPerfect takes its
        // measure from the sprite chosen by the two lines before.
        SprTexture->set_atlas(StoryEventManager::get_Instance()->GetAtlas(row->get_TextureName()));
        SprTexture->set_spriteName(row->get_TextureName());
        SprTexture->MakePixelPerfect();
    }
    // Position 0 stands behind the cards, 1 at their depth; other values keep the part's own.
    if (row->get_Position() == 0 || row->get_Position() == 1)
        m_transform->set_localPosition(Vector3(0.0f, 0.0f, c_fDepthZ + (row->get_Position() == 0 ? -2.0f : 2.0f)));
    // Fx 0 fades the picture in and 1 fades it out; with any other value it stays as it is and no
    // tween is started.
    if (row->get_Fx() != 0 && row->get_Fx() != 1)
        return;
    const bool fadeIn = row->get_Fx() == 0;
    TweenAlphaGroup* fade = TweenAlphaGroup::Begin(get_gameObject(), 1.0f, fadeIn ? 1.0f : 0.0f);
    // Set after Begin so the fade runs over the full range, 0 to 1 or 1 to 0, whatever the alpha
    // was at that moment.
    fade->from = fadeIn ? 0.0f : 1.0f;
    fade->method = zunda::UITweener::Method::EaseInOut;
    // The fade-in clears the handler on purpose. The part is shared, so a fade-in may meet a tween
    // left from a fade-out, and a remaining EndFadeOut would destroy the picture just shown.
    fade->onFinished = fadeIn ? nullptr : zunda::UITweener::OnFinished::Create(this, "EndFadeOut");
}

// Removes the whole part, not just the sprite, so the next extra picture starts from a new
// instance of the prefab.
void SP_Addition::EndFadeOut(zunda::UITweener* tween)
{
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

void SP_Addition::Register(brask::ClassBuilder<SP_Addition>& c)
{
    // EndFadeOut is looked up by this name when the fade-out is set up, so the two strings have to
    // stay the same.
    c.Name("", "SP_Addition")
        .Constructor(&SP_Addition::Ctor)
        .Field("SprTexture", &SP_Addition::SprTexture)
        .Method("EndFadeOut", &SP_Addition::EndFadeOut);
}

void SE_Addition::SetData(brask::Object* data)
{
    if (SP_Addition* part = SharedPart<SP_Addition>())
        part->SetData(data);
}

void SE_Addition::Register(brask::ClassBuilder<SE_Addition>& c)
{
    c.Name("", "SE_Addition").Constructor(&SE_Addition::Ctor);
}

// ---- SP_BGM

void SP_BGM::SetData(brask::Object* data)
{
    // Kept in a field because a clip may arrive later, when SetBGMPlay needs the row's Fx again.
    m_BGMData = As<BGM>(data);
    if (m_BGMData == nullptr || !brask::IsAlive(m_AudioSource.Get()))
        return;
    CSoundManager* sound = CSoundManager::get_Instance();
    // The sound manager decides by file name: files it knows as music loop, others play once as
    // effects. Without a live manager the row is handled as an effect.
    if (brask::IsAlive(sound) && sound->IsBGM(m_BGMData->get_File()))
        SetBGMSoundPlay();
    else
        SetEffectSoundPlay();
}

// Looks for the clip in three places, cheapest first: the sound manager, a bundle already in
// memory, then a load that ends in SetBGMPlay. The first two play at once. With music switched off
// in the options nothing is looked up or loaded.
void SP_BGM::SetBGMSoundPlay()
{
    if (!OptionManager::get_Instance()->SndBGMOn)
        return;
    brask::String* file = m_BGMData->get_File();
    CSoundManager* sound = CSoundManager::get_Instance();
    KestoEngine::AudioClip* clip = brask::IsAlive(sound) ? sound->GetBGMClip(file) : nullptr;
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    if (clip == nullptr)
        if (AssetBundleBase* entry = bundles->GetAssetBundle(file))
            if (KestoEngine::AssetBundle* bundle = entry->get_ThisAssetBundle())
                clip = As<KestoEngine::AudioClip>(bundle->get_mainAsset());
    if (clip == nullptr)
    {
        // Played when its bundle arrives.
        bundles->LoadSoundAssetObject(file, StringAudioClipAction::Create(this, "SetBGMPlay"));
        // Nothing is played yet; the load calls SetBGMPlay by name with the clip.
        return;
    }
    SetBGMPlay(file, clip);
}

void SP_BGM::SetBGMPlay(brask::String* filename, KestoEngine::AudioClip* clip)
{
    // Tested again although SetData did so, because this also runs as a load callback, and by then
    // the part may have been destroyed and its source let go.
    if (clip == nullptr || m_BGMData == nullptr || !brask::IsAlive(m_AudioSource.Get()))
        return;
    KestoEngine::AudioSource* source = m_AudioSource.Get();
    source->set_loop(true);
    switch (m_BGMData->get_Fx())
    {
        case 0:
            source->set_volume(CSoundManager::get_Instance()->get_BGMVolume());
            source->set_clip(clip);
            source->Play();
            break;
        case 1:
            // Silent before Play, so no loud moment is heard before the fade lifts the volume.
            source->set_volume(0.0f);
            source->set_clip(clip);
            source->Play();
            StartCoroutine(FadeInBGM());
            break;
        case 2:
            source->set_clip(clip);
            StartCoroutine(FadeOutBGM());
            break;
        default: break;
    }
}

// Effects do not loop, and they follow the same Fx values as music: 0 plays at once, 1 rises from
// silence, 2 fades away. Their volume is the music volume too.
void SP_BGM::SetEffectSoundPlay()
{
    KestoEngine::AudioSource* source = m_AudioSource.Get();
    source->set_loop(false);
    CSoundManager* sound = CSoundManager::get_Instance();
    switch (m_BGMData->get_Fx())
    {
        case 0:
            if (brask::IsAlive(sound))
            {
                source->set_volume(sound->get_BGMVolume());
                sound->PlaySound(m_BGMData->get_File(), source);
            }
            break;
        case 1:
            source->set_volume(0.0f);
            AssetBundleManager::get_Instance()->ExecutePlaySoundAssetLoad(
                source, m_BGMData->get_File(), KestoEngine::TypeOfClass(brask::ClassOf<KestoEngine::AudioClip>()),
                true);
            StartCoroutine(FadeInBGM());
            break;
        case 2: StartCoroutine(FadeOutBGM()); break;
        default: break;
    }
}

// Raises the volume by one step per frame up to the player's music volume, so the length of the
// fade depends on the frame rate. With a volume of 0.5 and a step of 0.01, for instance, it takes
// about 50 frames. Part and manager are tested anew each round since either can vanish between
// frames.
brask::Enumerator SP_BGM::FadeInBGM()
{
    while (brask::IsAlive(m_AudioSource.Get()) && brask::IsAlive(CSoundManager::get_Instance()) &&
           m_AudioSource->get_volume() < CSoundManager::get_Instance()->get_BGMVolume())
    {
        m_AudioSource->set_volume(m_AudioSource->get_volume() + c_fFadeStep);
        co_yield nullptr;
    }
}

brask::Enumerator SP_BGM::FadeOutBGM()
{
    while (brask::IsAlive(m_AudioSource.Get()) && m_AudioSource->get_volume() > 0.0f)
    {
        m_AudioSource->set_volume(m_AudioSource->get_volume() - c_fFadeStep);
        co_yield nullptr;
    }
    // The loop also ends when the source is gone, so it is tested once more before the stop.
    if (brask::IsAlive(m_AudioSource.Get()))
        m_AudioSource->Stop();
}

void SP_BGM::OnDestroy()
{
    if (brask::IsAlive(m_AudioSource.Get()))
        m_AudioSource->Stop();
    // With the reference dropped, a clip that arrives late fails the test in SetBGMPlay and is
    // ignored.
    m_AudioSource = nullptr;
}

void SP_BGM::Register(brask::ClassBuilder<SP_BGM>& c)
{
    c.Name("", "SP_BGM")
        .Constructor(&SP_BGM::Ctor)
        .Field("m_AudioSource", &SP_BGM::m_AudioSource)
        .Field("m_BGMData", &SP_BGM::m_BGMData, BRASK_FIELD_PRIVATE)
        .Method("SetBGMPlay", &SP_BGM::SetBGMPlay)
        .Method("OnDestroy", &SP_BGM::OnDestroy);
}

void SE_BGM::SetData(brask::Object* data)
{
    if (SP_BGM* part = SharedPart<SP_BGM>())
        part->SetData(data);
}

void SE_BGM::Register(brask::ClassBuilder<SE_BGM>& c)
{
    c.Name("", "SE_BGM").Constructor(&SE_BGM::Ctor);
}

// ---- SP_Scene

void SP_Scene::SetData(brask::Object* data)
{
    (void)As<Scene>(data);
}

void SP_Scene::Register(brask::ClassBuilder<SP_Scene>& c)
{
    c.Name("", "SP_Scene")
        .Constructor(&SP_Scene::Ctor)
        .Field("m_SprColor", &SP_Scene::m_SprColor)
        .Field("m_Shake", &SP_Scene::m_Shake);
}

void SE_Scene::Register(brask::ClassBuilder<SE_Scene>& c)
{
    c.Name("", "SE_Scene").Constructor(&SE_Scene::Ctor);
}

// ---- SP_Background

void SP_Background::SetData(brask::Object* data)
{
    Background* row = As<Background>(data);
    // Called before the row is tested, as in the other parts, so the part is in position even
    // without a row.
    Place(this, c_fDepthZ);
    if (row == nullptr)
        return;
    brask::String* name = row->get_TextureName();
    // Names are compared by their text, since two rows with the same picture need not share one
    // string object.
    const bool known = name != nullptr && BackgroundName != nullptr && name->ToUTF8() == BackgroundName->ToUTF8();
    // A row that repeats the picture or names none leaves the textures alone, which spares a load
    // when only the tint changes.
    if (!known && name != nullptr && name->Length() != 0)
    {
        AssetBundleManager* bundles = AssetBundleManager::get_Instance();
        System::Type* type = KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>());
        if (brask::IsAlive(TexBG1.Get()))
            bundles->ExecutePlayTextureAssetLoad(TexBG1->get_gameObject(), name, type, eASSETSHADER::NONE);
        // The second texture shows the same picture through the blur shader, so both must always
        // be given the same name.
        if (brask::IsAlive(TexBG2.Get()))
            bundles->ExecutePlayTextureAssetLoad(TexBG2->get_gameObject(), name, type, eASSETSHADER::BLUR);
    }
    if (!brask::IsAlive(ParetSprBG.Get()))
        return;
    // Type 0 switches off the parent and with it every tint below.
    ParetSprBG->get_gameObject()->SetActive(row->get_Type() != 0);
    // One tint child per type, named after it.
    static constexpr const char* kTints[] = {"NONE", "DARK", "LIGHT", "BLACK", "WHITE"};
    const int32_t type = row->get_Type();
    // The range test keeps the lookup inside the five names. Type 3, for example, gives "BLACK",
    // so that child goes on and the other four go off, while type 5 is past the table and no name
    // is read from it.
    const char* tint = type >= 0 && type < static_cast<int32_t>(std::size(kTints)) ? kTints[type] : "";
    bool found = false;
    for (int32_t i = 0; i < ParetSprBG->get_childCount(); ++i)
    {
        // Children are matched by object name, so renaming a tint in the prefab cuts it off from
        // its type.
        KestoEngine::GameObject* child = ParetSprBG->GetChild(i)->get_gameObject();
        const bool mine = child->get_name()->ToUTF8() == tint;
        child->SetActive(mine);
        found = found || mine;
    }
    if (found)
        BackgroundName = name;
}

void SP_Background::Register(brask::ClassBuilder<SP_Background>& c)
{
    c.Name("", "SP_Background")
        .Constructor(&SP_Background::Ctor)
        .Field("TexBG1", &SP_Background::TexBG1)
        .Field("TexBG2", &SP_Background::TexBG2)
        .Field("ParetSprBG", &SP_Background::ParetSprBG)
        .Field("BackgroundName", &SP_Background::BackgroundName);
}

// ---- Loaders

void SE_Background::SetData(brask::Object* data)
{
    if (SP_Background* part = SharedPart<SP_Background>())
        part->SetData(data);
}

void SE_Background::Register(brask::ClassBuilder<SE_Background>& c)
{
    c.Name("", "SE_Background").Constructor(&SE_Background::Ctor);
}

void SE_Title::SetData(brask::Object* data)
{
    if (SP_Title* part = SharedPart<SP_Title>())
        part->SetData(data);
}

void SE_Title::Register(brask::ClassBuilder<SE_Title>& c)
{
    c.Name("", "SE_Title").Constructor(&SE_Title::Ctor);
}

void SE_Caption::SetData(brask::Object* data1, int32_t index)
{
    // Uses AddPart directly, not SharedPart, because several captions of one scene exist side by
    // side and each needs its own object.
    GameObject* go = AddPart(SP_Caption::c_strPrefab);
    SP_Caption* part = go != nullptr ? go->GetComponent<SP_Caption>() : nullptr;
    if (part == nullptr)
        return;
    part->SetData(data1, index);
    StoryEventManager* story = StoryEventManager::get_Instance();
    // The row goes into the log list at once, even if its caption is still waiting; the log limits
    // itself by the manager's CaptionIndex.
    if (Caption* row = As<Caption>(data1))
        story->AddCaption(row);
    // Must come before the count is tested below: the first caption makes the count 1 and shows,
    // the second makes it 2 and stays hidden.
    story->AddSceneCaptionObject(go);
    // Only the first waiting caption shows; the others wait their turn.
    go->SetActive(story->m_SceneCaptionList->get_Count() == 1);
}

void SE_Caption::Register(brask::ClassBuilder<SE_Caption>& c)
{
    c.Name("", "SE_Caption").Constructor(&SE_Caption::Ctor);
}

void StoryEventTitleEffect::Register(brask::ClassBuilder<StoryEventTitleEffect>& c)
{
    c.Name("", "StoryEventTitleEffect")
        .Constructor(&StoryEventTitleEffect::Ctor)
        .Field("CenterTwPos", &StoryEventTitleEffect::CenterTwPos);
}

// ---- The caption log

KestoEngine::BoxCollider* CaptionListItem::SetCaptionListItem(Caption* CaptionData)
{
    // Fills one log entry and returns its collider, whose height the popup uses to stack the
    // entries. The collider may be null, and the popup then counts a height of 0.
    DBManager* db = DBManager::get_Instance();
    Character* speaker = CaptionData != nullptr ? db->GetCharacter(CaptionData->get_CardID()) : nullptr;
    if (speaker != nullptr && brask::IsAlive(SprThumbnail.Get()))
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(SprThumbnail.Get(), speaker, 0, false, nullptr, 0, 0);
    SetText(LabelName.Get(),
            speaker != nullptr ? db->GetText(speaker->get_Ch_Name_ID_Symbol()) : brask::String::Empty());
    if (brask::IsAlive(LabelCaption.Get()))
    {
        LabelCaption->set_text(TextOf(CaptionData != nullptr ? CaptionData->get_TextID() : nullptr));
        // Counts the line feeds in the processed text, so the text has to be set first. Two feeds
        // mean three lines.
        const int32_t lines = 1 + UIUtil::GetStringLineFeedCount(LabelCaption->get_processedText());
        if (lines > c_nDefaultLine)
            RevisionMaxLine(lines);
    }
    return collider.Get();
}

// Makes room for a long caption. If the default were 2 lines, a caption of 4 would have an extra
// of two line heights: the separator moves down by one, half the extra, and the collider becomes
// four line heights plus 6.
void CaptionListItem::RevisionMaxLine(int32_t LineCount)
{
    const float extra = static_cast<float>(c_nOneLineSizeY * (LineCount - c_nDefaultLine));
    if (brask::IsAlive(SprLine.Get()))
    {
        KestoEngine::Transform* line = SprLine->get_transform();
        Vector3 at = line->get_localPosition();
        line->set_localPosition(Vector3(at.x, at.y - extra / 2.0f, at.z));
    }
    if (brask::IsAlive(collider.Get()))
        collider->set_size(Vector3(collider->get_size().x, static_cast<float>(c_nOneLineSizeY * LineCount + 6), 0.0f));
}

void CaptionListItem::Register(brask::ClassBuilder<CaptionListItem>& c)
{
    c.Name("", "CaptionListItem")
        .Constructor(&CaptionListItem::Ctor)
        .Field("SprThumbnail", &CaptionListItem::SprThumbnail)
        .Field("LabelName", &CaptionListItem::LabelName)
        .Field("LabelCaption", &CaptionListItem::LabelCaption)
        .Field("SprLine", &CaptionListItem::SprLine)
        .Field("collider", &CaptionListItem::collider);
}

void CaptionListPopup::Start()
{
    // On the first showing OnEnable runs before Start, while m_Start is still false, so the list
    // is filled here once and not twice. On later showings OnEnable does it.
    m_Start = true;
    SetPopup();
}

void CaptionListPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
    {
        // Puts the popup on the back key's list while it is open; OnDisable takes it off again,
        // and the two must stay a pair.
        back->AddObject(this);
        back->set_Waiting(false);
    }
    if (m_Start)
        SetPopup();
}

void CaptionListPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

void CaptionListPopup::SetPopup()
{
    StoryEventManager* story = StoryEventManager::get_Instance();
    // The manager holds text keys, so they are turned into words here.
    SetText(LabelMainTitle.Get(), TextOf(story->m_MainTitle.Get()));
    SetText(LabelSubTitle.Get(), TextOf(story->m_SubTitle.Get()));
    CaptionList* captions = story->m_CaptionDataList.Get();
    // Only the captions shown so far.
    for (int32_t i = 0; brask::IsAlive(ParentChilds.Get()) && i < captions->get_Count() && i <= story->CaptionIndex;
         ++i)
    {
        GameObject* item = zunda::ZundaTools::AddChild(ParentChilds->get_gameObject(), PrefabCaptionListItem.Get());
        CaptionListItem* entry = item != nullptr ? item->GetComponent<CaptionListItem>() : nullptr;
        if (entry == nullptr)
            continue;
        // The entry must be filled before it is placed, because a long text changes the collider
        // height read below.
        KestoEngine::BoxCollider* box = entry->SetCaptionListItem(captions->get_Item(i).Get());
        const float h = brask::IsAlive(box) ? box->get_size().y : 0.0f;
        // Entries are placed by their centre: half a height down from the last bottom edge, then
        // half a height more to the new edge. From an edge at 0, heights of 100 and 60 give
        // centres at -50 and -130 and edges at -100 and -160.
        const float y = m_TotalItemBottomPosY - h / 2.0f;
        item->get_transform()->set_localPosition(Vector3(0.0f, y, -1.0f));
        m_TotalItemBottomPosY = y - h / 2.0f;
    }
    if (brask::IsAlive(DragPanel.Get()))
    {
        // Done after all entries are in place, so the panel works with the full length of the
        // list.
        DragPanel->ResetPosition();
        // The end of the list, the newest caption, in view.
        if (DragPanel->get_shouldMoveVertically())
            DragPanel->SetDragAmount(0.0f, 1.0f, false);
    }
}

void CaptionListPopup::CloseBtnClick()
{
    // The entries are removed but the popup itself is only hidden, since the manager shows the
    // same object again and SetPopup builds new entries then. The index loop relies on children
    // staying in the list while it runs.
    if (brask::IsAlive(ParentChilds.Get()))
        for (int32_t i = 0; i < ParentChilds->get_childCount(); ++i)
            KestoEngine::Object::Destroy(
                reinterpret_cast<KestoEngine::Object*>(ParentChilds->GetChild(i)->get_gameObject()));
    get_gameObject()->SetActive(false);
}

void CaptionListPopup::Register(brask::ClassBuilder<CaptionListPopup>& c)
{
    c.Name("", "CaptionListPopup")
        .Constructor(&CaptionListPopup::Ctor)
        .Field("LabelMainTitle", &CaptionListPopup::LabelMainTitle)
        .Field("LabelSubTitle", &CaptionListPopup::LabelSubTitle)
        .Field("DragPanel", &CaptionListPopup::DragPanel)
        .Field("ParentChilds", &CaptionListPopup::ParentChilds)
        .Field("PrefabCaptionListItem", &CaptionListPopup::PrefabCaptionListItem)
        .Field("m_Start", &CaptionListPopup::m_Start, BRASK_FIELD_PRIVATE)
        .Field("m_TotalItemBottomPosY", &CaptionListPopup::m_TotalItemBottomPosY, BRASK_FIELD_PRIVATE)
        .Method("Start", &CaptionListPopup::Start)
        .Method("OnEnable", &CaptionListPopup::OnEnable)
        .Method("OnDisable", &CaptionListPopup::OnDisable)
        .Method("CloseBtnClick", &CaptionListPopup::CloseBtnClick)
        .Method("AppBackButtonClick", &CaptionListPopup::AppBackButtonClick);
}

// ---- StoryEventMenu

void StoryEventMenu::LogBtnClick()
{
    StoryEventManager::get_Instance()->LogBtnClick();
}

void StoryEventMenu::SkipBtnClick()
{
    StoryEventManager::get_Instance()->SkipBtnClick();
}

void StoryEventMenu::NextBtnClick()
{
    // Goes straight to the manager and not through CaptionClick, so it does not complete a caption
    // that is still typing.
    StoryEventManager::get_Instance()->NextClick();
}

void StoryEventMenu::Register(brask::ClassBuilder<StoryEventMenu>& c)
{
    c.Name("", "StoryEventMenu")
        .Constructor(&StoryEventMenu::Ctor)
        .Method("LogBtnClick", &StoryEventMenu::LogBtnClick)
        .Method("SkipBtnClick", &StoryEventMenu::SkipBtnClick)
        .Method("NextBtnClick", &StoryEventMenu::NextBtnClick);
}

void SE_Common::Register(brask::ClassBuilder<SE_Common>& c)
{
    // Both forms of SetData share one name and differ by parameters, so each overload is picked by
    // its signature. No constructor is given here, unlike for the loaders themselves.
    c.Name("", "SE_Common")
        .Method("SetData", brask::Overload<void(brask::Object*)>(&SE_Common::SetData))
        .Method("SetData", brask::Overload<void(brask::Object*, int32_t)>(&SE_Common::SetData));
}

void SP_Common::Register(brask::ClassBuilder<SP_Common>& c)
{
    c.Name("", "SP_Common")
        .Field("m_transform", &SP_Common::m_transform, BRASK_FIELD_PRIVATE)
        .Method("SetData", brask::Overload<void(brask::Object*)>(&SP_Common::SetData))
        .Method("SetData", brask::Overload<void(brask::Object*, int32_t)>(&SP_Common::SetData))
        .Method("UpdateData", &SP_Common::UpdateData);
}

void RegisterStoryEventParts()
{
    // The two base classes come first, ahead of the loaders and parts built on them. The manager
    // finds a loader by "SE_" plus the row's class name, so a new kind of row needs its loader in
    // this list.
    SE_Common::StaticClass();
    SP_Common::StaticClass();
    SP_Title::StaticClass();
    SP_Caption::StaticClass();
    SE_Title::StaticClass();
    SE_Caption::StaticClass();
    StoryEventMenu::StaticClass();
    StoryEventTitleEffect::StaticClass();
    SP_Background::StaticClass();
    SE_Background::StaticClass();
    SP_Addition::StaticClass();
    SE_Addition::StaticClass();
    SP_BGM::StaticClass();
    SE_BGM::StaticClass();
    SP_Scene::StaticClass();
    SE_Scene::StaticClass();
    CaptionListItem::StaticClass();
    CaptionListPopup::StaticClass();
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterStoryEventPartsClasses()
{
    // Names the same classes as RegisterStoryEventParts, in another order; a class added to one
    // list belongs in the other too.
    brask::ClassOf<SP_Title>();
    brask::ClassOf<SP_Caption>();
    brask::ClassOf<SP_Addition>();
    brask::ClassOf<SE_Addition>();
    brask::ClassOf<SP_BGM>();
    brask::ClassOf<SE_BGM>();
    brask::ClassOf<SP_Scene>();
    brask::ClassOf<SE_Scene>();
    brask::ClassOf<SP_Background>();
    brask::ClassOf<SE_Background>();
    brask::ClassOf<SE_Title>();
    brask::ClassOf<SE_Caption>();
    brask::ClassOf<StoryEventTitleEffect>();
    brask::ClassOf<CaptionListItem>();
    brask::ClassOf<CaptionListPopup>();
    brask::ClassOf<StoryEventMenu>();
    brask::ClassOf<SE_Common>();
    brask::ClassOf<SP_Common>();
}
} // namespace game
