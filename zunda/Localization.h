#pragma once
// Localization: the one scene component that loads the current language (a text asset named after
// the language, from its `languages` or the resources), remembers it in the "Language" preference,
// answers look-ups (a key's " Mobile" variant first) and, after each load, broadcasts "OnLocalize"
// with itself to every interface root and its descendants.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class TextAsset;
}

namespace zunda
{
class Localization : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Localization, KestoEngine::ZedaDurerurod)
public:
    using StringMap = System::Collections::Generic::Dictionary<brask::Ref<brask::String>, brask::Ref<brask::String>>;
    using AssetArray = brask::Array<brask::Ref<KestoEngine::TextAsset>>;

    static brask::Ref<Localization> mInstance;

    brask::Ref<brask::String> startingLanguage;
    brask::Ref<AssetArray> languages;
    brask::Ref<StringMap> mDictionary;
    brask::Ref<brask::String> mLanguage;

    void Ctor();
    // The registered instance; else the first in the scene; else one on a new "_Localization"
    // object that survives scene loads.
    static Localization* get_instance();
    static bool get_isActive() { return mInstance != nullptr; }
    brask::String* get_currentLanguage() { return mLanguage.Get(); }
    // Loads the named language; a name that no asset has (or an empty one) clears the dictionary
    // and the preference and keeps the old name.
    void set_currentLanguage(brask::String* value);
    brask::String* Get(brask::String* key);
    static brask::String* Localize(brask::String* key);

    void Awake();
    void OnEnable();
    void OnDestroy();

    static void ResetForTests() { mInstance = nullptr; }

private:
    void Load(KestoEngine::TextAsset* asset);
};
} // namespace zunda
