/*
 * Keeps one Localization registered and replaces its dictionary of texts when another language is
 * loaded. Awake tries the saved preference, or startingLanguage when there is none, and then the
 * first entry of languages. set_currentLanguage finds the matching asset and hands it to Load,
 * which parses it with ByteReader and tells the interface. Look-ups through Localize or Get read
 * the dictionary that is in place at that moment.
 */
#include "zunda/Localization.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/text/TextAsset.h"
#include "zunda/ByteReader.h"
#include "zunda/UIRoot.h"
#include "zunda/ZundaStrings.h"

namespace zunda
{
namespace
{
// The preference that remembers the loaded language.
brask::String* LanguageKey()
{
    static brask::StaticRef<brask::String> key;
    if (key == nullptr)
        key = Text("Language");
    return key.Get();
}
} // namespace

brask::Ref<Localization> Localization::mInstance;

void Localization::Ctor()
{
    startingLanguage = Text("English");
    mDictionary = StringMap::New();
}

Localization* Localization::get_instance()
{
    if (mInstance == nullptr)
    {
        // A component found here may not have run Awake yet, which is why Awake accepts an
        // mInstance that is already itself.
        mInstance =
            static_cast<Localization*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<Localization>()));
        if (mInstance == nullptr)
        {
            KestoEngine::GameObject* go = KestoEngine::GameObject::New(Text("_Localization"));
            KestoEngine::Object::DontDestroyOnLoad(go);
            mInstance = go->AddComponent<Localization>();
        }
    }
    return mInstance.Get();
}

void Localization::set_currentLanguage(brask::String* value)
{
    // Choosing the loaded language again returns here, with no parsing and no broadcast.
    if (brask::String::Equal(mLanguage.Get(), value))
        return;
    startingLanguage = value;
    if (!IsEmpty(value))
    {
        // An entry of languages wins over a resource of the same name, which is tried only when no
        // entry matches.
        if (languages != nullptr)
            for (uintptr_t i = 0; i < languages->Length(); ++i)
            {
                KestoEngine::TextAsset* asset = languages->Data()[i].Get();
                if (asset != nullptr && brask::String::Equal(asset->get_name(), value))
                {
                    Load(asset);
                    return;
                }
            }
        auto* asset = static_cast<KestoEngine::TextAsset*>(
            KestoEngine::Resources::Load(value, KestoEngine::TypeOf<KestoEngine::TextAsset>()));
        if (brask::IsAlive(asset))
        {
            Load(asset);
            return;
        }
    }
    if (mDictionary == nullptr)
        mDictionary = StringMap::New();
    mDictionary->Clear();
    // With the preference gone, the next Awake falls back to startingLanguage.
    KestoEngine::PlayerPrefs::DeleteKey(LanguageKey());
}

void Localization::Load(KestoEngine::TextAsset* asset)
{
    mLanguage = asset->get_name();
    KestoEngine::PlayerPrefs::SetString(LanguageKey(), mLanguage.Get());
    // A new dictionary replaces the old one, so no key of the former language survives. It has to
    // be in place before the broadcast, since receivers may look up their texts at once.
    mDictionary = ByteReader::New(asset)->ReadDictionary();
    UIRoot::Broadcast(Text("OnLocalize"), this);
}

brask::String* Localization::Get(brask::String* key)
{
    if (key == nullptr || mDictionary == nullptr)
        return key;
    brask::Ref<brask::String> value;
    // For the key "Play" the order is "Play Mobile", then "Play", then the key itself, so a
    // missing translation shows up as its key.
    if (mDictionary->TryGetValue(brask::String::Concat(key, Text(" Mobile")), value))
        return value.Get();
    if (mDictionary->TryGetValue(key, value))
        return value.Get();
    return key;
}

brask::String* Localization::Localize(brask::String* key)
{
    Localization* loc = get_instance();
    return loc != nullptr ? loc->Get(key) : key;
}

void Localization::Awake()
{
    // A second component gives way and takes its whole object with it; returning here keeps it
    // from loading a language or taking over the registration.
    if (mInstance != nullptr && mInstance != this)
    {
        KestoEngine::Object::Destroy(get_gameObject());
        return;
    }
    mInstance = this;
    KestoEngine::Object::DontDestroyOnLoad(get_gameObject());
    set_currentLanguage(KestoEngine::PlayerPrefs::GetString(LanguageKey(), startingLanguage.Get()));
    // Load is what sets mLanguage, so an empty one means the first attempt led to no asset.
    if (IsEmpty(mLanguage.Get()) && languages != nullptr && languages->Length() > 0)
        set_currentLanguage(languages->Data()[0]->get_name());
}

void Localization::OnEnable()
{
    if (mInstance == nullptr)
        mInstance = this;
}

void Localization::OnDestroy()
{
    // A duplicate that Awake destroyed must not unregister the real instance.
    if (mInstance == this)
        mInstance = nullptr;
}

void Localization::Register(brask::ClassBuilder<Localization>& c)
{
    using Self = Localization;
    c.Name("", "Localization")
        .Field("startingLanguage", &Self::startingLanguage)
        .Field("languages", &Self::languages)
        .Field("mDictionary", &Self::mDictionary, BRASK_FIELD_PRIVATE)
        .Field("mLanguage", &Self::mLanguage, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_instance", &Self::get_instance)
        .Method("get_isActive", &Self::get_isActive)
        .Method("get_currentLanguage", &Self::get_currentLanguage)
        .Method("set_currentLanguage", &Self::set_currentLanguage)
        .Method("Get", &Self::Get)
        .Method("Localize", &Self::Localize)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDestroy", &Self::OnDestroy);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterLocalizationClasses()
{
    brask::ClassOf<Localization>();
}
} // namespace zunda
