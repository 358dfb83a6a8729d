#include "tests/game/tutorial/TutorialWorld.h"

#include <cstring>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/CNetConverter.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/tutorial/TutorialPieces.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TypewriterEffect.h"
#include "zunda/UIAtlas.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISprite.h"
#include "zunda/TweenPosition.h"

namespace tutorialtest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;

brask::String* S(const char* text)
{
    return brask::String::New(text);
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

GameObject* Child(GameObject* parent, const char* name)
{
    GameObject* go = GameObject::New(S(name));
    go->get_transform()->set_parent(parent->get_transform());
    go->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    go->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    return go;
}

zunda::UIAtlas* NewAtlas(const char* name, std::initializer_list<const char*> sprites)
{
    GameObject* go = GameObject::New(S(name));
    auto* atlas = go->AddComponent<zunda::UIAtlas>();
    for (const char* spriteName : sprites)
    {
        zunda::UIAtlas::Sprite* s = zunda::UIAtlas::Sprite::New();
        s->name = S(spriteName);
        s->outer = KestoEngine::Rect(0.0f, 0.0f, 32.0f, 64.0f);
        s->inner = s->outer;
        atlas->get_spriteList()->Add(s);
    }
    return atlas;
}
} // namespace

void TutorialWorld::SetUp()
{
    GridsWorld::SetUp();
    if (s_Resources == nullptr)
    {
        s_Resources = static_cast<::ResourceManager*>(Object::Produce(ClassID(ResourceManager)));
        KestoEngine::RegisterAssetInternalCalls();
        KestoEngine::RegisterAssetScriptingClasses();
    }
    // As the player installs it: a clone's behaviours keep their references, moved onto the clone.
    InstallZedaDurerurodTransfer();
    s_Resources->GetContainer().clear();
    SetManagerPtrInContext(ManagerContext::kResourceManager, s_Resources);
    game::PlayerState::ResetForTests();
    game::ResetScreenServicesForTests();
    game::TutorialManager::ResetForTests();
    game::DBManager::ResetForTests();
    game::Singleton<game::OptionManager>::ResetForTests();
    game::NetworkManager::ResetForTests();
    game::RegisterTutorialClasses();
    // The rows of a test stand alone: no scenario list loads when a test changes the card.
    game::DBManager::get_Instance();
    game::services::SetScenarioLoader(nullptr);
    s_PrefabHolder = GameObject::New(S("Prefabs"));
    s_PrefabHolder->SetActive(false);
    BuildPrefabs();
}

void TutorialWorld::TearDown()
{
    if (game::TutorialManager* m = game::TutorialManager::Existing())
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(m->get_gameObject()));
    game::TutorialManager::ResetForTests();
    game::TutorialService::ResetForTests();
    if (game::NetworkManager* net = game::NetworkManager::get_Instance())
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(net->get_gameObject()));
    game::NetworkManager::ResetForTests();
    game::DBManager::ResetForTests();
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(s_PrefabHolder));
    s_PrefabHolder = nullptr;
    s_Resources->GetContainer().clear();
    SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
    EndOfFrame();
    GridsWorld::TearDown();
}

GameObject* TutorialWorld::NewPrefab(const char* path, const char* name)
{
    GameObject* root = Child(s_PrefabHolder, name);
    s_Resources->GetContainer().erase(Lower(path));
    s_Resources->GetContainer().insert({Lower(path), PPtr<Object>(EngineObject(root))});
    return root;
}

void TutorialWorld::RemovePrefab(const char* path)
{
    s_Resources->GetContainer().erase(Lower(path));
}

GameObject* TutorialWorld::ChildOf(GameObject* go, const char* path)
{
    if (go == nullptr)
        return nullptr;
    KestoEngine::Transform* t = go->get_transform()->Find(S(path));
    return t != nullptr ? t->get_gameObject() : nullptr;
}

void TutorialWorld::BuildPrefabs()
{
    // The overlay: four blocks 2000 units square around the hole, its frame and the black mask.
    GameObject* back = NewPrefab("Prefab/Tutorial/Tutorial_PossibleBack", "Tutorial_PossibleBack");
    for (const char* block : {"Block_Left", "Block_Right", "Block_Top", "Block_Bottom"})
        Child(back, block)->get_transform()->set_localScale(Vector3(2000.0f, 2000.0f, 1.0f));
    Child(back, "SprFrame")->AddComponent<zunda::UISprite>();
    Child(back, "BlackMask")->AddComponent<zunda::UIPanel>();

    NewPrefab("Prefab/Tutorial/TutorialTitleBar", "TutorialTitleBar");
    GameObject* atlases = NewPrefab("Prefab/Tutorial/TutorialAtlasList", "TutorialAtlasList");
    auto* list = atlases->AddComponent<game::TutorialAtlasList>();
    (*list->ar_IllustAtlas)[0] = NewAtlas("ManIllust", {"tutorial_card", "man_only"});
    (*list->ar_IllustAtlas)[1] = NewAtlas("WomanIllust", {"tutorial_card"});
    for (int i = 0; i < 2; ++i)
        (*list->ar_IllustAtlas)[i]->get_transform()->set_parent(atlases->get_transform());

    GameObject* arrow = NewPrefab("Prefab/Tutorial/TP_Arrow", "TP_Arrow");
    arrow->AddComponent<game::TP_Arrow>();
    GameObject* anim = Child(arrow, "SprAnim");
    anim->AddComponent<zunda::UISprite>();
    anim->AddComponent<zunda::UIPauseSpriteAnimation>();

    GameObject* caption = NewPrefab("Prefab/Tutorial/TP_Caption", "TP_Caption");
    auto* tp = caption->AddComponent<game::TP_Caption>();
    tp->LabelName = Child(caption, "LabelName")->AddComponent<zunda::UILabel>();
    GameObject* text = Child(caption, "LabelCaption");
    tp->LabelCaption = text->AddComponent<zunda::UILabel>();
    tp->WriterEffect = text->AddComponent<zunda::TypewriterEffect>();
    tp->WriterEffect->set_enabled(false);

    for (const char* path : {"Prefab/Tutorial/TP_Card_L", "Prefab/Tutorial/TP_Card_R"})
    {
        GameObject* card = NewPrefab(path, "TP_Card");
        auto* piece = card->AddComponent<game::TP_Card>();
        GameObject* parentCard = Child(card, "ParentCard");
        piece->ParentCard = parentCard->get_transform();
        piece->SprCardMain = Child(parentCard, "SprCardMain")->AddComponent<zunda::UISprite>();
        piece->SprCardBG = Child(parentCard, "SprCardBG")->AddComponent<zunda::UISprite>();
        GameObject* black = Child(parentCard, "SprCardBlack");
        piece->SprCardBlack = black->AddComponent<zunda::UISprite>();
        black->SetActive(false);
    }
    NewPrefab("Prefab/Tutorial/TP_TouchScreen", "TP_TouchScreen")->AddComponent<game::TP_TouchScreen>();
    NewPrefab("Prefab/Tutorial/TP_SkipStep", "TP_SkipStep")->AddComponent<game::TP_SkipStep>();
    NewPrefab("Prefab/Tutorial/TP_BackGray", "TP_BackGray");
}

namespace
{
template <class Row>
Row* NewRow(int32_t step, game::eTT_Type type, float delayMs, const char* v1, const char* v2, const char* v3,
            const char* v4)
{
    Row* row = Row::New();
    row->m_TT_Step = step;
    row->m_TT_Type = type;
    row->m_TT_Delay = delayMs;
    row->m_TT_TValue1 = S(v1);
    row->m_TT_TValue2 = S(v2);
    row->m_TT_TValue3 = S(v3);
    row->m_TT_TValue4 = S(v4);
    row->m_TT_TValue5 = S("");
    return row;
}
} // namespace

void TutorialWorld::AddRow(int32_t step, game::eTT_Type type, float delayMs, const char* v1, const char* v2,
                           const char* v3, const char* v4)
{
    game::DBManager* db = game::DBManager::get_Instance();
    db->m_Tutorials->Add(NewRow<game::Tutorial>(step, type, delayMs, v1, v2, v3, v4));
    db->m_Tutorial2s->Add(NewRow<game::Tutorial2>(step, type, delayMs, v1, v2, v3, v4));
}

void TutorialWorld::AddTriggerRow(int32_t trigger, int32_t step, game::eTT_Type type, const char* v1)
{
    game::DBManager* db = game::DBManager::get_Instance();
    game::TriggerTutorial* man = NewRow<game::TriggerTutorial>(step, type, 0.0f, v1, "", "", "");
    man->m_TT_TriggerType = trigger;
    db->m_TriggerTutorials->Add(man);
    game::TriggerTutorial2* woman = NewRow<game::TriggerTutorial2>(step, type, 0.0f, v1, "", "", "");
    woman->m_TT_TriggerType = trigger;
    db->m_TriggerTutorial2s->Add(woman);
}

game::TutorialManager* TutorialWorld::StartNormal()
{
    manager = game::TutorialManager::get_Instance();
    manager->CreateTutorialNormalSystem();
    return manager;
}

std::vector<std::vector<uint8_t>> TutorialWorld::SentBytes(int32_t id)
{
    std::vector<std::vector<uint8_t>> out;
    game::NetworkManager* net = game::NetworkManager::get_Instance();
    if (net == nullptr || net->m_WaitLoginMsgs == nullptr)
        return out;
    for (const brask::Ref<game::NetMessage>& msg : *net->m_WaitLoginMsgs)
    {
        if (static_cast<int32_t>(msg->msgBase.msg) != id)
            continue;
        brask::Ref<game::ByteArray> bytes = game::CNetConverter::ObjectToByteArray(msg.Get());
        out.emplace_back(bytes->Data(), bytes->Data() + bytes->Length());
    }
    return out;
}

std::vector<std::pair<int32_t, int32_t>> TutorialWorld::SentTutorials()
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const std::vector<uint8_t>& b : SentBytes(static_cast<int32_t>(game::MSG_COMMAND::CS_TUTORIAL)))
    {
        int32_t value = 0, trigger = 0;
        std::memcpy(&value, b.data() + 6, 4);
        std::memcpy(&trigger, b.data() + 10, 4);
        out.emplace_back(value, trigger);
    }
    return out;
}

void TutorialWorld::Frame(double dt)
{
    if (game::NetworkManager* net = game::NetworkManager::get_Instance())
        net->CancelInvoke(S("Reconnect"));
    GameFrame(dt);
}

void TutorialWorld::Run(double seconds)
{
    const double end = now + seconds;
    while (now < end - 1e-9)
        Frame();
}

std::vector<std::string> TutorialWorld::PieceNames()
{
    std::vector<std::string> names;
    game::TutorialManager* m = game::TutorialManager::Existing();
    if (m == nullptr || m->get_CurObjects() == nullptr)
        return names;
    KestoEngine::Transform* cur = m->get_CurObjects()->get_transform();
    for (int32_t i = 0; i < cur->get_childCount(); ++i)
        names.push_back(cur->GetChild(i)->get_gameObject()->get_name()->ToUTF8());
    return names;
}
} // namespace tutorialtest
