// The story scenarios of the data-table manager: tree files from downloaded bundles ("MainStoryK",
// "MainStoryN", "MainStoryC") into the story events, the names still awaited in
// CompleteCheckXmlList, the tutorial step that waits for them, and the story-event lookups.
#include <string>
#include <vector>

#include "Runtime/Mono/TextAsset.h"
#include "game/dbmanager/DBContent.h"
#include "game/dbmanager/DBManager.h"
#include "game/dbmanager/ExtXmlDBHandler.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace game
{
namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// The root of the tree asset when it is of class `rootClass`; null for a missing asset or a root
// of another class. Parse errors go on to the caller.
brask::Object* ParseRoot(KestoEngine::Object* xmlAsset, BraskClass* rootClass)
{
    TextAsset* asset = ReadOnlyScriptingObjectOfType<TextAsset>(reinterpret_cast<BraskObject*>(xmlAsset)).GetPtr();
    if (asset == nullptr)
        return nullptr;
    brask::Object* root = ParseTreeXml(asset->GetScript(), asset->GetName());
    if (root == nullptr || rootClass == nullptr || !brask_class_is_subclass_of(root->GetClass(), rootClass, false))
        return nullptr;
    return root;
}

// The scenario files of a default card, in load order.
std::vector<const char*> ScenarioFiles(eDEFAULTCARD card)
{
    std::vector<const char*> files;
    if (card == eDEFAULTCARD::WOMAN)
        files.push_back("MainStoryN");
    else if (card == eDEFAULTCARD::MAN)
        files.push_back("MainStoryK");
    files.push_back("MainStoryC");
    return files;
}
} // namespace

void DBManager::LoadScenarioXml(eDEFAULTCARD eDefaultCard)
{
    MakeFields();
    m_StoryEventList->Clear();
    LoadScenarioXml(eDefaultCard, Scenario::StaticClass(), m_StoryEventList);
}

void DBManager::LoadScenarioXml(eDEFAULTCARD eCard, BraskClass* rootClass, ScenarioMatchList* list)
{
    MakeFields();
    CompleteCheckXmlList->Clear();
    const std::vector<const char*> files = ScenarioFiles(eCard);
    // Every name is awaited before any file loads: a file parsed at once must not empty the list
    // (and move a running tutorial on) while the others are still to come.
    for (const char* file : files)
        CompleteCheckXmlList->Add(S(file));
    for (const char* file : files)
        LoadTreeXml(S(file), rootClass, list);
}

void DBManager::LoadTreeXml(brask::String* xmlFileName, BraskClass* rootClass, ScenarioMatchList* list)
{
    MakeFields();
    StartCoroutine(LoadTreeXmlCoroutine(xmlFileName, rootClass, list));
}

void DBManager::LoadTreeXml(brask::String* xmlFileName, BraskClass* rootClass, ScenarioMatchDictionary* dic)
{
    MakeFields();
    StartCoroutine(LoadTreeXmlCoroutine(xmlFileName, rootClass, dic));
}

brask::Enumerator DBManager::LoadTreeXmlCoroutine(brask::String* xmlFileName, BraskClass* rootClass,
                                                  brask::Object* target)
{
    MakeFields();
    DBContent* content = GetDBContent();
    const int32_t key = Symbol::Hash(xmlFileName);
    brask::Ref<KestoEngine::AssetBundle> bundle = content->GetAssetBundle(key);
    if (bundle == nullptr)
    {
        co_yield StartCoroutine(LoadXmlAsset(xmlFileName));
        bundle = content->GetAssetBundle(key);
    }
    if (bundle == nullptr)
    {
        content->DestroyAssetBundle(xmlFileName);
        RequestDownload(xmlFileName, eDB::MAX, DBTableReload::kTree, target, rootClass);
        co_return;
    }
    brask::Ref<KestoEngine::Object> asset = bundle->get_mainAsset();
    if (target != nullptr && target->GetClass() == ScenarioMatchDictionary::StaticClass())
        LoadResourceTreeXml(asset, rootClass, static_cast<ScenarioMatchDictionary*>(target));
    else
        LoadResourceTreeXml(asset, rootClass, static_cast<ScenarioMatchList*>(target));
    content->DestroyAssetBundle(xmlFileName);

    CompleteCheckXmlList->Remove(xmlFileName);
    TutorialService& tutorial = TutorialService::Current();
    if (CompleteCheckXmlList->get_Count() == 0 && tutorial.IsProgressTutorial())
    {
        tutorial.ClearCurrentObject();
        tutorial.SetNextStep();
    }
}

void DBManager::LoadResourceTreeXml(KestoEngine::Object* xmlAsset, BraskClass* rootClass, ScenarioMatchList* list)
{
    brask::Object* root = ParseRoot(xmlAsset, rootClass);
    if (root == nullptr || !brask_class_is_subclass_of(root->GetClass(), TagHeadList::StaticClass(), false))
        return;
    // A scenario without story events has no list: it adds nothing.
    brask::Ref<ScenarioMatchList> into = list;
    ScenarioMatchList* rows = static_cast<TagHeadList*>(root)->HeadDataList();
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
        into->Add(rows->get_Item(i));
}

void DBManager::LoadResourceTreeXml(KestoEngine::Object* xmlAsset, BraskClass* rootClass, ScenarioMatchDictionary* dic)
{
    brask::Object* root = ParseRoot(xmlAsset, rootClass);
    if (root == nullptr || !brask_class_is_subclass_of(root->GetClass(), TagHeadDictionary::StaticClass(), false))
        return;
    brask::Ref<ScenarioMatchDictionary> into = dic;
    ScenarioMatchDictionary* rows = static_cast<TagHeadDictionary*>(root)->HeadDataDictionary();
    if (rows != nullptr)
        rows->ForEach([&](const int32_t& id, const brask::Ref<ScenarioMatch>& row) { into->Add(id, row); });
}

void DBManager::GetScenarioMatchList(int32_t nKey, ScenarioMatchList* refList)
{
    MakeFields();
    brask::Ref<ScenarioMatchList> target = refList;
    for (int32_t i = 0; i < m_StoryEventList->get_Count(); ++i)
    {
        ScenarioMatch* row = m_StoryEventList->get_Item(i);
        if (row->get_ID() == nKey)
            target->Add(row);
    }
}

ScenarioMatch* DBManager::GetScenarioMatch(int32_t nKey, int32_t nEventTime)
{
    MakeFields();
    for (int32_t i = 0; i < m_StoryEventList->get_Count(); ++i)
    {
        ScenarioMatch* row = m_StoryEventList->get_Item(i);
        if (row->get_ID() == nKey && row->get_EventTime() == nEventTime)
            return row;
    }
    return nullptr;
}
} // namespace game
