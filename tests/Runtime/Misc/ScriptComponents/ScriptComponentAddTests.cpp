// Script components in the engine's component operations: adding by script class name and by
// script class with the script checks, single-instance bases and script requirements; finding a
// component by script; clones keeping their script; object descriptions naming the script class.
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace ScriptAddProbes
{
using KestoEngine::AddClassAttribute;
using KestoEngine::RequireComponent;

// The script class of the engine's box collider.
class BoxCollider : public KestoEngine::Component
{
    BRASK_CLASS(BoxCollider, KestoEngine::Component)
};
void BoxCollider::Register(brask::ClassBuilder<BoxCollider>& c)
{
    c.Name("KestoEngine", "BoxCollider", brask::kEngineImage);
}
// The script classes of the engine's 3D and 2D rigidbodies, which conflict with each other.
class Rigidbody : public KestoEngine::Component
{
    BRASK_CLASS(Rigidbody, KestoEngine::Component)
};
void Rigidbody::Register(brask::ClassBuilder<Rigidbody>& c)
{
    c.Name("KestoEngine", "Rigidbody", brask::kEngineImage);
}
class Rigidbody2D : public KestoEngine::Component
{
    BRASK_CLASS(Rigidbody2D, KestoEngine::Component)
};
void Rigidbody2D::Register(brask::ClassBuilder<Rigidbody2D>& c)
{
    c.Name("KestoEngine", "Rigidbody2D", brask::kEngineImage);
}

// Declares an empty script class; its Register function is defined separately below. A parent has
// to come before its children in the list, as Player does before SubPlayer.
#define PROBE(Type, Parent) \
    class Type : public Parent \
    { \
        BRASK_CLASS(Type, Parent) \
    };
PROBE(Player, KestoEngine::ZedaDurerurod)
PROBE(SubPlayer, Player)
PROBE(SingleBase, KestoEngine::ZedaDurerurod) // [DisallowMultipleComponent]
PROBE(SingleA, SingleBase)
PROBE(SingleB, SingleBase)
PROBE(NeedsBox, KestoEngine::ZedaDurerurod)        // [RequireComponent(typeof(BoxCollider))]
PROBE(NeedsPlayer, KestoEngine::ZedaDurerurod)     // [RequireComponent(typeof(Player))]
PROBE(NeedsBothBodies, KestoEngine::ZedaDurerurod) // [RequireComponent(typeof(Rigidbody2D), typeof(Rigidbody))]
PROBE(AbstractScript, KestoEngine::ZedaDurerurod)
PROBE(NotABehaviour, brask::Object)
#undef PROBE

void Player::Register(brask::ClassBuilder<Player>& c)
{
    c.Name("Game", "Player");
}
void SubPlayer::Register(brask::ClassBuilder<SubPlayer>& c)
{
    c.Name("Game", "SubPlayer");
}
void SingleBase::Register(brask::ClassBuilder<SingleBase>& c)
{
    // Only the base carries the attribute. SingleA and SingleB are bound by it through their
    // parent.
    c.Name("Game", "SingleBase").Attribute(KestoEngine::DisallowMultipleComponent::StaticClass());
}
void SingleA::Register(brask::ClassBuilder<SingleA>& c)
{
    c.Name("Game", "SingleA");
}
void SingleB::Register(brask::ClassBuilder<SingleB>& c)
{
    c.Name("Game", "SingleB");
}
void NeedsBox::Register(brask::ClassBuilder<NeedsBox>& c)
{
    c.Name("Game", "NeedsBox");
    // The requirement names a script class. To add the engine's component, it has to be traced to
    // a class id, which SetUpTestSuite arranges for BoxCollider.
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<BoxCollider>()));
}
void NeedsPlayer::Register(brask::ClassBuilder<NeedsPlayer>& c)
{
    c.Name("Game", "NeedsPlayer");
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<Player>()));
}
void NeedsBothBodies::Register(brask::ClassBuilder<NeedsBothBodies>& c)
{
    c.Name("Game", "NeedsBothBodies");
    // The order of the two types decides which one is planned first, and so which one the refusal
    // names as the conflicting addition.
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<Rigidbody2D>(), KestoEngine::TypeOf<Rigidbody>()));
}
void AbstractScript::Register(brask::ClassBuilder<AbstractScript>& c)
{
    c.Name("Game", "AbstractScript").Flags(BRASK_CLASS_ABSTRACT);
}
void NotABehaviour::Register(brask::ClassBuilder<NotABehaviour>& c)
{
    // Registered like the others, but its parent is the plain root object, so it cannot serve as a
    // component.
    c.Name("Game", "NotABehaviour");
}
} // namespace ScriptAddProbes

namespace
{
using namespace ScriptAddProbes;

// Gives the class pointer in the type that the engine functions take; it is the same pointer under
// another name.
template <class T> ScriptingClass* Class()
{
    return reinterpret_cast<ScriptingClass*>(T::StaticClass());
}

// Makes the probe classes known to the engine and gives the tests a readable list of what is on a
// game object.
class ScriptComponentAdd : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base goes first, because the steps below already use the scripting manager.
        ScriptApiTest::SetUpTestSuite();
        // The initializer of a local static runs once per process, so setting up the suite again
        // does not register the classes or create their scripts a second time.
        static bool once = [] {
            Scripting::RegisterScriptClassForClassID(ClassID(BoxCollider), BoxCollider::StaticClass());
            // Has to follow the registration, so that the rebuilt table includes the link from the
            // engine's box collider to its script class.
            GetScriptingManager()->RebuildClassIDToScriptingClass();
            // The runtime scripts of the game's classes, as the loaded script assets register them.
            for (ScriptingClass* k : {Class<Player>(), Class<SubPlayer>(), Class<SingleBase>(), Class<SingleA>(),
                                      Class<SingleB>(), Class<NeedsBox>(), Class<NeedsPlayer>(),
                                      Class<NeedsBothBodies>(), Class<AbstractScript>(), Class<NotABehaviour>()})
                CreateMonoScriptFromScriptingType(k);
            return true;
        }();
        (void)once;
    }
    // Lists the components in the order they are attached. Script components all share one engine
    // class, so they are listed under the name of their script class to be told apart.
    static std::vector<std::string> ComponentNames(GameObject* go)
    {
        std::vector<std::string> names;
        for (int i = 0; i < go->GetComponentCount(); ++i)
        {
            Component* c = go->GetComponentPtrAtIndex(i);
            if (c->GetClassID() == ClassID(ZedaDurerurod))
                names.push_back(static_cast<ZedaDurerurod*>(c)->GetScriptClassName());
            else
                names.push_back(c->GetClassName());
        }
        return names;
    }
    using Names = std::vector<std::string>;
};

// "Player" is not an engine class, so the name has to be resolved through the registered scripts.
// The component that comes back must have its class, a live script instance and a reference to the
// script asset already in place.
TEST_F(ScriptComponentAdd, AddingByScriptClassNameBindsTheScript)
{
    GameObject* go = NewGameObject("Hero");
    std::string error;
    Component* added = AddComponent(*go, "Player", &error);
    ASSERT_NE(added, nullptr) << error;
    // Checked before the static_cast, which does no check of its own.
    ASSERT_EQ(added->GetClassID(), ClassID(ZedaDurerurod));
    ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(added);
    EXPECT_EQ(behaviour->GetClass(), Class<Player>());
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(scripting_object_get_class(behaviour->GetInstance()), Class<Player>());
    // Compared by instance id, which shows that the component uses the registered script and not a
    // second one made for the same class.
    EXPECT_EQ(behaviour->GetScript().GetInstanceID(),
              GetScriptingManager()->GetMonoScriptManager().FindRuntimeScript(Class<Player>())->GetInstanceID());
}

// Each class is tried by name and by class pointer, since both ways must apply the same checks and
// give the same reason.
TEST_F(ScriptComponentAdd, UnusableScriptsAreRefusedWithTheirReason)
{
    const struct
    {
        const char* name;
        ScriptingClass* klass;
        const char* message;
    } cases[] = {
        {"AbstractScript", Class<AbstractScript>(),
         "Can't add script behaviour AbstractScript. The script class can't be abstract!"},
        {"NotABehaviour", Class<NotABehaviour>(),
         "Can't add script behaviour NotABehaviour. The script needs to derive from ZedaDurerurod!"},
    };
    GameObject* go = NewGameObject("Hero");
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ(AddComponent(*go, c.name, &error), nullptr) << c.name;
        EXPECT_EQ(error, c.message);
        // Emptied so that the second comparison cannot pass on the message left by the first call.
        error.clear();
        EXPECT_EQ(AddComponent(*go, ClassID(ZedaDurerurod), c.klass, &error), nullptr) << c.name;
        EXPECT_EQ(error, c.message) << "by class";
    }
    // A refusal leaves nothing behind: after four failed attempts the game object has only its
    // transform.
    EXPECT_EQ(ComponentNames(go), (Names{"Transform"}));
}

// SingleA and SingleB are not related to each other but share a base that allows one instance. The
// message gets a second line naming that base, because neither of the two names explains the
// conflict.
TEST_F(ScriptComponentAdd, SingleInstanceBaseRefusesASecondScriptDerivedFromIt)
{
    GameObject* go = NewGameObject("Hero");
    ASSERT_NE(AddComponent(*go, ClassID(ZedaDurerurod), Class<SingleA>()), nullptr);
    std::string error;
    EXPECT_EQ(AddComponent(*go, ClassID(ZedaDurerurod), Class<SingleB>(), &error), nullptr);
    EXPECT_EQ(error, "Can't add 'SingleB' to Hero because a 'SingleA' is already added to the game object!\n"
                     "A GameObject can only contain one 'SingleBase' component");

    GameObject* other = NewGameObject("Other");
    ASSERT_NE(AddComponent(*other, ClassID(ZedaDurerurod), Class<SingleBase>()), nullptr);
    // Here the attached component is the limiting base itself, so the message needs no second
    // line.
    EXPECT_EQ(AddComponent(*other, ClassID(ZedaDurerurod), Class<SingleA>(), &error), nullptr);
    EXPECT_EQ(error, "Can't add 'SingleA' to Other because a 'SingleBase' is already added to the game object!");
    // Scripts without such a base may be added any number of times.
    EXPECT_NE(AddComponent(*other, ClassID(ZedaDurerurod), Class<Player>()), nullptr);
    EXPECT_NE(AddComponent(*other, ClassID(ZedaDurerurod), Class<Player>()), nullptr);
}

// The required component is attached before the one that asks for it, so it comes earlier in the
// list. This works for an engine class and for another script alike.
TEST_F(ScriptComponentAdd, ScriptRequirementsAreAddedFirst)
{
    GameObject* box = NewGameObject("Box");
    ASSERT_NE(AddComponent(*box, "NeedsBox"), nullptr);
    EXPECT_EQ(ComponentNames(box), (Names{"Transform", "BoxCollider", "NeedsBox"}))
        << "engine class by its script class";

    GameObject* hero = NewGameObject("Hero");
    ASSERT_NE(AddComponent(*hero, "NeedsPlayer"), nullptr);
    // Player was never asked for; the requirement alone brought it in.
    EXPECT_EQ(ComponentNames(hero), (Names{"Transform", "Player", "NeedsPlayer"})) << "script requirement";

    // Covered by an attached subclass: nothing more is added.
    GameObject* sub = NewGameObject("Sub");
    ASSERT_NE(AddComponent(*sub, "SubPlayer"), nullptr);
    ASSERT_NE(AddComponent(*sub, "NeedsPlayer"), nullptr);
    EXPECT_EQ(ComponentNames(sub), (Names{"Transform", "SubPlayer", "NeedsPlayer"}));
}

TEST_F(ScriptComponentAdd, RequirementsConflictingWithEachOtherAreRefusedBeforeAnythingIsAdded)
{
    // The 2D rigidbody is planned first; the 3D one then conflicts with that planned addition.
    GameObject* go = NewGameObject("Probe");
    std::string error;
    // The whole plan is checked before the first component is attached. If each one were attached
    // as it came up, the 2D rigidbody would be left on the game object when the 3D one is refused.
    EXPECT_EQ(AddComponent(*go, "NeedsBothBodies", &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'Rigidbody' to Probe because it conflicts with the 'Rigidbody2D' derived "
                     "component!");
    EXPECT_EQ(ComponentNames(go), (Names{"Transform"}));
}

// A search by script accepts derived classes, so looking for Player finds the SubPlayer component.
TEST_F(ScriptComponentAdd, ComponentByScriptMatchesSubclasses)
{
    GameObject* go = NewGameObject("Hero");
    Component* box = AddComponent(*go, "BoxCollider");
    Component* sub = AddComponent(*go, ClassID(ZedaDurerurod), Class<SubPlayer>());
    MonoScript* playerScript = GetScriptingManager()->GetMonoScriptManager().FindRuntimeScript(Class<Player>());
    EXPECT_EQ(GetComponentWithScript(*go, ClassID(ZedaDurerurod), playerScript), sub);
    // Engine classes need no script and match through their base: the box collider is found as a
    // Collider.
    EXPECT_EQ(GetComponentWithScript(*go, ClassID(Collider), nullptr), box);
    // For script components a null script matches nothing, although one is attached.
    EXPECT_EQ(GetComponentWithScript(*go, ClassID(ZedaDurerurod), nullptr), nullptr);
    MonoScript* singleScript = GetScriptingManager()->GetMonoScriptManager().FindRuntimeScript(Class<SingleA>());
    // A script from an unrelated branch does not match, so the class id alone is not enough.
    EXPECT_EQ(GetComponentWithScript(*go, ClassID(ZedaDurerurod), singleScript), nullptr);
    EXPECT_TRUE(IsComponentSubclassOfMonoClass(*sub, Class<Player>()));
    EXPECT_FALSE(IsComponentSubclassOfMonoClass(*sub, Class<SingleA>()));
}

// The clone shares the script asset but not the script object. With a common instance, a change
// made through one component would show up in the other.
TEST_F(ScriptComponentAdd, ClonedScriptComponentKeepsItsScript)
{
    GameObject* go = NewGameObject("Hero");
    ZedaDurerurod* source = static_cast<ZedaDurerurod*>(AddComponent(*go, ClassID(ZedaDurerurod), Class<SubPlayer>()));
    ASSERT_NE(source, nullptr);
    GameObject* copy = static_cast<GameObject*>(CloneObject(*go));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "Hero(Clone)");
    // Index 0 is the transform and index 1 the script component, so a count of 2 has to hold
    // before the cast below.
    ASSERT_EQ(copy->GetComponentCount(), 2);
    ZedaDurerurod* cloned = static_cast<ZedaDurerurod*>(copy->GetComponentPtrAtIndex(1));
    EXPECT_EQ(cloned->GetClass(), Class<SubPlayer>());
    EXPECT_EQ(cloned->GetScript().GetInstanceID(), source->GetScript().GetInstanceID()) << "the same script asset";
    ASSERT_NE(cloned->GetInstance(), nullptr);
    EXPECT_NE(cloned->GetInstance(), source->GetInstance()) << "its own script instance";
    EXPECT_EQ(scripting_object_get_class(cloned->GetInstance()), Class<SubPlayer>());
}

// The text is the game object's name, then the namespace and class in brackets. Components use the
// name of the game object they sit on, and a script component shows Game.Player in place of the
// engine class that all scripts share.
TEST_F(ScriptComponentAdd, DescriptionsNameScriptComponentsByTheirScriptClass)
{
    GameObject* go = NewGameObject("Hero");
    Component* player = AddComponent(*go, "Player");
    EXPECT_EQ(KestoObjectToString(go->GetTransformPtr()), "Hero (KestoEngine.Transform)");
    EXPECT_EQ(KestoObjectToString(player), "Hero (Game.Player)");
    EXPECT_EQ(KestoObjectToString(go), "Hero (KestoEngine.GameObject)");
    // A null object gets a text of its own, so callers can describe a reference without testing it
    // first.
    EXPECT_EQ(KestoObjectToString(nullptr), "null");
}
} // namespace
