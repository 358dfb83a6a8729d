// Messages kept across scene loads: delivered to the receiver's methods of their names in the
// order they were put, each once; looking does not consume; a value reaches the method and none
// gives null; one no component answers vanishes; one put while the others are delivered waits
// for the next pop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScriptMethodCases.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace MsgProbes
{
std::vector<std::string> gCalls;

// A screen that finishes what other scenes left for it.
class Screen : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Screen, KestoEngine::ZedaDurerurod)
public:
    void OpenBuyCashPage() { gCalls.push_back("OpenBuyCashPage"); }
    void CheckInventory() { gCalls.push_back("CheckInventory"); }
    void GachaBySkill(brask::Object* value)
    {
        gCalls.push_back(std::string("GachaBySkill ") +
                         (value == nullptr ? "null" : static_cast<brask::String*>(value)->ToUTF8()));
    }
    // Leaves another message while it is delivered.
    void SelectEnchant()
    {
        gCalls.push_back("SelectEnchant");
        game::MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New("CheckInventory"));
    }
};
void Screen::Register(brask::ClassBuilder<Screen>& c)
{
    c.Name("", "Screen")
        .Method("OpenBuyCashPage", &Screen::OpenBuyCashPage)
        .Method("CheckInventory", &Screen::CheckInventory)
        .Method("GachaBySkill", &Screen::GachaBySkill)
        .Method("SelectEnchant", &Screen::SelectEnchant);
}
} // namespace MsgProbes

namespace
{
using game::MsgOverScenesManager;
using KGameObject = KestoEngine::GameObject;
using Calls = std::vector<std::string>;

class CrossSceneMessages : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        MsgOverScenesManager::ResetForTests();
        MsgProbes::gCalls.clear();
        receiver = KGameObject::New(Str("Lobby"));
        receiver->AddComponent<MsgProbes::Screen>();
    }
    static MsgOverScenesManager* Msgs() { return MsgOverScenesManager::get_Instance(); }
    void Put(const char* msg, brask::Object* val = nullptr) { Msgs()->PutMsg(Str(msg), val); }
    bool Has(const char* msg) { return Msgs()->HasMsg(Str(msg)); }

    brask::Ref<KGameObject> receiver;
};

TEST_F(CrossSceneMessages, AllWaitingMessagesArriveInOrderEachOnce)
{
    LogCapture log;
    Put("OpenBuyCashPage");
    Put("NoSuchMethod"); // no component answers: dropped without a report
    Put("CheckInventory");
    Msgs()->PopAllMsg(receiver.Get());
    EXPECT_EQ(MsgProbes::gCalls, (Calls{"OpenBuyCashPage", "CheckInventory"}));
    EXPECT_FALSE(Has("NoSuchMethod"));
    EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();

    Msgs()->PopAllMsg(receiver.Get());
    EXPECT_EQ(MsgProbes::gCalls.size(), 2u);
}

TEST_F(CrossSceneMessages, LookingDoesNotConsumeAndNamesCompareExactly)
{
    EXPECT_FALSE(Has("OpenBuyCashPage"));
    Put("OpenBuyCashPage");
    EXPECT_TRUE(Has("OpenBuyCashPage"));
    EXPECT_TRUE(Has("OpenBuyCashPage"));
    EXPECT_FALSE(Has("openbuycashpage"));
    EXPECT_FALSE(Has("OpenBuyCash"));
    Msgs()->PopAllMsg(receiver.Get());
    EXPECT_EQ(MsgProbes::gCalls, Calls{"OpenBuyCashPage"});
    EXPECT_FALSE(Has("OpenBuyCashPage"));
}

TEST_F(CrossSceneMessages, AValueReachesTheMethodAndNoneGivesNull)
{
    LogCapture log;
    Put("GachaBySkill", Str("skill 7"));
    // Put without a value: the send passes null, which a method without parameters answers and
    // the engine refuses to a method that takes one (reporting it).
    Put("CheckInventory");
    Put("GachaBySkill");
    Msgs()->PopAllMsg(receiver.Get());
    EXPECT_EQ(MsgProbes::gCalls, (Calls{"GachaBySkill skill 7", "CheckInventory"}));
    EXPECT_TRUE(LogCapture::Contains("Calling function GachaBySkill with no parameters but the function requires 1."))
        << LogCapture::All();
    EXPECT_FALSE(Has("GachaBySkill"));
}

TEST_F(CrossSceneMessages, OnePopTakesTheOldestMessageOnly)
{
    Msgs()->PopMsg(receiver.Get()); // nothing waits: nothing happens
    EXPECT_TRUE(MsgProbes::gCalls.empty());

    Put("OpenBuyCashPage");
    Put("CheckInventory");
    Msgs()->PopMsg(receiver.Get());
    EXPECT_EQ(MsgProbes::gCalls, Calls{"OpenBuyCashPage"});
    EXPECT_FALSE(Has("OpenBuyCashPage"));
    EXPECT_TRUE(Has("CheckInventory"));
    Msgs()->PopMsg(receiver.Get());
    EXPECT_EQ(MsgProbes::gCalls, (Calls{"OpenBuyCashPage", "CheckInventory"}));
}

TEST_F(CrossSceneMessages, AMessagePutDuringDeliveryWaitsForTheNextPop)
{
    Put("SelectEnchant");
    Put("OpenBuyCashPage");
    Msgs()->PopAllMsg(receiver.Get());
    EXPECT_EQ(MsgProbes::gCalls, (Calls{"SelectEnchant", "OpenBuyCashPage"}));
    EXPECT_TRUE(Has("CheckInventory"));

    Msgs()->PopAllMsg(receiver.Get());
    EXPECT_EQ(MsgProbes::gCalls, (Calls{"SelectEnchant", "OpenBuyCashPage", "CheckInventory"}));
    EXPECT_FALSE(Has("CheckInventory"));
}

TEST_F(CrossSceneMessages, TheMessagesSurviveTheReceiversSceneAndANullReceiverLosesNone)
{
    Put("OpenBuyCashPage");
    // The screen that was to receive it went with its scene; the next one takes the message.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(receiver.Get()));
    EXPECT_THROW(Msgs()->PopAllMsg(nullptr), brask::ScriptException);
    EXPECT_THROW(Msgs()->PopMsg(nullptr), brask::ScriptException);
    EXPECT_TRUE(Has("OpenBuyCashPage"));

    KGameObject* next = KGameObject::New(Str("Lobby"));
    next->AddComponent<MsgProbes::Screen>();
    Msgs()->PopAllMsg(next);
    EXPECT_EQ(MsgProbes::gCalls, Calls{"OpenBuyCashPage"});
    // The one manager for the whole run.
    EXPECT_EQ(MsgOverScenesManager::get_Instance(), Msgs());
}

TEST_F(CrossSceneMessages, EveryMessageNameTheGameSendsResolvesOnItsReceiver)
{
    // The names the game puts, as their receiving screens declare them (the receivers of later
    // screens are doubles here until those screens exist).
    testsupport::ExpectMethodsResolve({
        {MsgProbes::Screen::StaticClass(), "OpenBuyCashPage", 0},
        {MsgProbes::Screen::StaticClass(), "CheckInventory", 0},
        {MsgProbes::Screen::StaticClass(), "GachaBySkill", 1},
        {MsgProbes::Screen::StaticClass(), "SelectEnchant", 0},
    });
}
} // namespace
