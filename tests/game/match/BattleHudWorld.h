#pragma once
// The match's presentation frame in a running world, made by the "Battle" scene's own builders
// (tools/content/BattleHudTree.h): the cut-in panel, the back bar and the battle log manager under
// one root, and the battle-log line stored as the resource the log loads. The back bar's goalkeeper
// marks read the card panel's messenger fade: a card panel without one gets a plain fade.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Misc/ResourceManager.h"
#include <algorithm>
#include <string>
#include <vector>

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/Log_Base.h"
#include "game/match/User.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/match/CardPanelManager.h"
#include "game/tables/SkillTables.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/BattleHudTree.h"

namespace battlehud_test
{
using KGameObject = KestoEngine::GameObject;

struct Hud
{
    KGameObject* root = nullptr;
    KGameObject* logLine = nullptr;
    game::SWFPanelManager* swf = nullptr;
    game::BackBarPanelManager* bar = nullptr;
    game::BattleLogManager* log = nullptr;
    game::BattlePanelManager* battle = nullptr;
    ResourceManager* resources = nullptr;
    bool ownResources = false;

    // Builds the frame awake under a new root (the card panel first, when there is none).
    void Make()
    {
        game::CardPanelManager* panel = game::CardPanelManager::get_Instance();
        if (panel == nullptr)
            panel = KGameObject::New(brask::String::New("CardPanel"))->AddComponent<game::CardPanelManager>();
        if (brask::Ref<zunda::TweenAlpha>(panel->m_MessengerAlpha) == nullptr)
            panel->m_MessengerAlpha = panel->get_gameObject()->AddComponent<zunda::TweenAlpha>();
        StoreLogLine();
        matchscene_test::RuntimeBattleMaker maker;
        root = maker.Object("Hud", nullptr, false);
        bar = content::battlehud::BackBar(maker, root);
        swf = content::battlehud::CutInPanel(maker, root);
        battle = content::battlecutin::BattlePanel(maker, root);
        log = maker.Behaviour<game::BattleLogManager>(maker.Object("BattleManager", root, true), true);
        root->SetActive(true);
    }
    // Stores the battle-log line as the resource the log loads (for a world whose frame is built
    // elsewhere, as the "Battle" tree is).
    void StoreLogLine()
    {
        static const bool registered = [] {
            KestoEngine::RegisterAssetInternalCalls();
            KestoEngine::RegisterAssetScriptingClasses();
            return true;
        }();
        (void)registered;
        InstallCloningIntoBindings();
        matchscene_test::RuntimeBattleMaker maker;
        // The line is stored active, as a prefab is, under a holder that keeps it out of play.
        KGameObject* holder = maker.Object("Prefabs", nullptr, false);
        zunda::UILabel* label = content::battlehud::LogLine(maker, holder);
        logLine = label->get_transform()->get_parent()->get_gameObject();
        resources = static_cast<ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
        if (resources == nullptr)
        {
            resources = static_cast<ResourceManager*>(Object::Produce(ClassID(ResourceManager)));
            SetManagerPtrInContext(ManagerContext::kResourceManager, resources);
            ownResources = true;
        }
        resources->GetContainer().insert(
            {"prefab/battle_new/battlelog", PPtr<Object>(Scripting::GetCachedPtrFromScriptingWrapper(logLine))});
    }
    // The sides BattleInfo holds, the player's first.
    static std::vector<game::User*> Sides()
    {
        std::vector<game::User*> sides;
        game::BattleInfo* info = game::BattleInfo::get_Instance();
        for (game::User* side :
             {static_cast<game::User*>(info->get_UserPlayer()), static_cast<game::User*>(info->get_RivalPlayer())})
            if (side != nullptr)
                sides.push_back(side);
        return sides;
    }
    static std::string KindOf(game::Log_Base* entry) { return brask_class_get_name(entry->GetClass()); }
    // The live lines of both sides, the player's first, oldest first: "<kind> <value1>".
    static std::vector<std::string> LogLines()
    {
        std::vector<std::string> lines;
        for (game::User* side : Sides())
            for (KGameObject* line : *side->m_LogList)
                if (game::Log_Base* entry = line->GetComponent<game::Log_Base>())
                    lines.push_back(KindOf(entry) + " " + std::to_string(entry->m_Value1));
        return lines;
    }
    // The live lines of both sides in the order they were made (a newer object has a lower
    // instance id).
    static std::vector<game::Log_Base*> LogEntriesAsMade()
    {
        std::vector<game::Log_Base*> entries;
        for (game::User* side : Sides())
            for (KGameObject* line : *side->m_LogList)
                if (game::Log_Base* entry = line->GetComponent<game::Log_Base>())
                    entries.push_back(entry);
        std::stable_sort(entries.begin(), entries.end(), [](game::Log_Base* a, game::Log_Base* b) {
            return a->get_gameObject()->GetInstanceID() > b->get_gameObject()->GetInstanceID();
        });
        return entries;
    }
    // LogEntriesAsMade as "<kind> <value1> <label text>".
    static std::vector<std::string> FullLogLines()
    {
        std::vector<std::string> lines;
        for (game::Log_Base* entry : LogEntriesAsMade())
        {
            brask::String* text = entry->m_Label != nullptr ? entry->m_Label->get_text() : nullptr;
            lines.push_back(KindOf(entry) + " " + std::to_string(entry->m_Value1) + " " +
                            (text != nullptr ? text->ToUTF8() : std::string("<none>")));
        }
        return lines;
    }
    // A skill line's text tells the card level and skill level it was made at: the row is named
    // "name<id>" and described by its fifth value, which grows by 1 a card level and by 1000 a
    // skill level (the fifth effect slot stays empty, so the skill's effects are not changed).
    static void ShowLevelsInLogText(game::Skill* row)
    {
        row->set_Sk_na_id(brask::String::New(("name" + std::to_string(row->get_Sk_ID())).c_str()));
        row->set_Sk_de_id(brask::String::New("levels {4}"));
        game::SkEffectInfo* slot = (*row->get_SkEffectInfoList())[4];
        slot->set_Sk_Effect_Value(0.0f);
        slot->set_Sk_Card_Growth(1.0f);
        slot->set_Sk_Level_Growth(1000.0f);
    }
    // The FullLogLines line of a skill of that kind and row made at those levels (the row as
    // ShowLevelsInLogText left it).
    static std::string SkillLine(const char* kind, game::Skill* row, int32_t cardLv, int32_t skLv)
    {
        return std::string(kind) + " " + std::to_string(row->get_Sk_ID()) + " name" + std::to_string(row->get_Sk_ID()) +
               ":" + row->GetDescStr(cardLv, skLv)->ToUTF8();
    }
    // Empties the sides' logs (their line objects destroyed).
    static void ClearLog()
    {
        for (game::User* side : Sides())
        {
            for (KGameObject* line : *side->m_LogList)
                KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(line));
            side->m_LogList->Clear();
            side->MoveLog = false;
        }
    }
    void Destroy()
    {
        if (resources != nullptr)
        {
            resources->GetContainer().erase("prefab/battle_new/battlelog");
            if (ownResources)
            {
                SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
                DestroySingleObject(resources);
            }
        }
        resources = nullptr;
        game::SWFPanelManager::ResetForTests();
        game::BackBarPanelManager::ResetForTests();
        game::BattleLogManager::ResetForTests();
    }
};
} // namespace battlehud_test
