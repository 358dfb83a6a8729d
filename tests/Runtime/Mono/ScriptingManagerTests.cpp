// The scripting manager's class table and the common script classes.
#include <gtest/gtest.h>

#include "Runtime/Mono/PlaceholderClasses.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "tests/Runtime/BaseClasses/ManagersTestSupport.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Support/ScriptClassOf.h"

// Checks the table in both directions: from class id to script class, where several ids may share
// one class, and back, where a class has one id or -1.
TEST(ScriptingManagerTable, EachEngineClassMapsToItsNearestScriptClass)
{
    MonoManager* manager = MakeScriptManager();
    ScriptingClass* object = ScriptClassOf<KestoEngine::Object>();
    ScriptingClass* textAsset = ScriptClassOf<KestoEngine::TextAsset>();
    const struct
    {
        int classID;
        ScriptingClass* expected;
    } cases[] = {
        {ClassID(Object), object},
        {ClassID(TextAsset), textAsset},
        {ClassID(MonoScript), ScriptClassOf<KestoEngine::Audio::MonoScript>()}, // only in the audio namespace
        {ClassID(NamedObject), object}, // its same-named class is no script Object
        {ClassID(MonoManager), object}, // a manager without a script class of its own
        {ClassID(ZedaDurerurod), ScriptClassOf<KestoEngine::ZedaDurerurod>()},
        {ClassID(Behaviour), ScriptClassOf<KestoEngine::Behaviour>()},
    };
    // A class without a script class of its own takes that of an ancestor, which is why
    // NamedObject and MonoManager both end at the script Object.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, manager->ClassIDToScriptingClass(c.classID)) << Object::ClassIDToString(c.classID);

    // Three of the ids above lead to this class, yet the way back gives the id of Object itself.
    EXPECT_EQ(ClassID(Object), manager->ClassIDForScriptingClass(object)) << "never a derived id";
    EXPECT_EQ(ClassID(TextAsset), manager->ClassIDForScriptingClass(textAsset));
    // This script class exists, but the table gives NamedObject the script Object instead, so
    // nothing leads back from it.
    EXPECT_EQ(-1, manager->ClassIDForScriptingClass(ScriptClassOf<KestoEngine::NamedObject>()));
    EXPECT_EQ(-1, manager->ClassIDForScriptingClass(ScriptClassOf<KestoEngine::Collision>()));
    EXPECT_EQ(ClassID(ZedaDurerurod),
              Scripting::GetClassIDFromScriptingClass(ScriptClassOf<KestoEngine::ZedaDurerurod>()));
    // Two script classes share one engine class here: ScriptableObject gives the same id as
    // ZedaDurerurod.
    EXPECT_EQ(ClassID(ZedaDurerurod),
              Scripting::GetClassIDFromScriptingClass(ScriptClassOf<KestoEngine::ScriptableObject>()));
    EXPECT_EQ(-1, Scripting::GetClassIDFromScriptingClass(ScriptClassOf<KestoEngine::Collision>()));

    // A null class gives a null instance and no failure.
    EXPECT_EQ(nullptr, manager->CreateInstance(nullptr));
    ScriptingObject* instance = manager->CreateInstance(textAsset);
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(textAsset, scripting_object_get_class(instance));
    EXPECT_FALSE(manager->IsTrustedToken("anything"));
    DestroyScriptManager(manager);
}

TEST(CommonScriptingClassesFill, MissingRequiredEntriesAreReportedAndTheRestFilled)
{
    SetUpScriptTests();
    // Must exist before the manager is made, because the common classes are filled, and the
    // missing ones reported, while MakeScriptManager runs.
    ReportCapture reports;
    MonoManager* manager = MakeScriptManager();
    // A reference into the manager, so it is good only until DestroyScriptManager at the end.
    const CommonScriptingClasses& common = manager->GetCommonClasses();

    EXPECT_EQ(ScriptClassOf<KestoEngine::ZedaDurerurod>(), common.monoBehaviour);
    EXPECT_EQ(ScriptClassOf<KestoEngine::Object>(), common.monoObject);
    EXPECT_EQ(ScriptClassOf<KestoEngine::Collision>(), common.collision) << "an optional class that exists";
    EXPECT_NE(nullptr, common.int_32);
    // Ends the test on null, as the next line builds an array class from this entry.
    ASSERT_NE(nullptr, common.floatSingle);
    // Compared by pointer: asking for the array class again must give the very class stored in the
    // table.
    EXPECT_EQ(scripting_array_class_get(common.floatSingle, 1), common.floatSingleArray);
    EXPECT_FALSE(common.IEnumerator_MoveNext.IsNull());
    EXPECT_FALSE(common.IEnumerator_Current.IsNull());

    // The display class is missing: one report for it, then one for each of its two methods.
    EXPECT_EQ(nullptr, common.display);
    EXPECT_EQ(1, reports.Count("Unable to find type [KestoEngine.dll]KestoEngine.Display"));
    // The method is still looked up and reported although its class was not found, so one missing
    // class with two methods makes three reports.
    EXPECT_EQ(1, reports.Count("Unable to find method RecreateDisplayList in [KestoEngine.dll]KestoEngine.Display"));
    EXPECT_EQ(1, reports.Count("Unable to find method FireDisplaysUpdated in [KestoEngine.dll]KestoEngine.Display"));
    const std::string all = reports.All();
    // Compares where each text first occurs in the joined reports. The counts above have already
    // shown that both are present, so neither search can come back empty.
    EXPECT_LT(all.find("Unable to find type [KestoEngine.dll]KestoEngine.Display"), all.find("RecreateDisplayList"))
        << "the class before its methods";
    // Optional entries are silent.
    EXPECT_EQ(0, reports.Count("ADBannerView"));
    EXPECT_EQ(0, reports.Count("RaycastHit"));
    // A missing optional method is left as a null method, which callers can test with IsNull.
    EXPECT_TRUE(common.fireBannerWasClicked.IsNull());
    DestroyScriptManager(manager);
}
