// AttributeHelperEngine: required components along a script class chain, the base that
// disallows multiple inclusion, the edit-mode mark; and the attribute classes' own members.
#include <gtest/gtest.h>

#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/gameobjects/ScriptGameObjectsClasses.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace KestoEngine
{
// The script behaviour base, as far as the attribute walks need it (they stop at it by name).
class Behaviour : public Component
{
    BRASK_CLASS(Behaviour, Component)
};
class ZedaDurerurod : public Behaviour
{
    BRASK_CLASS(ZedaDurerurod, Behaviour)
};
void Behaviour::Register(brask::ClassBuilder<Behaviour>& c)
{
    c.Name("KestoEngine", "Behaviour", brask::kEngineImage);
}
void ZedaDurerurod::Register(brask::ClassBuilder<ZedaDurerurod>& c)
{
    c.Name("KestoEngine", "ZedaDurerurod", brask::kEngineImage);
}
} // namespace KestoEngine

namespace AttributeProbes
{
using KestoEngine::AddClassAttribute;
using KestoEngine::RequireComponent;
using KestoEngine::TypeOfClass;

#define PROBE(Type, Parent) \
    class Type : public Parent \
    { \
        BRASK_CLASS(Type, Parent) \
    };
PROBE(RequiresOne, KestoEngine::ZedaDurerurod) // [RequireComponent(typeof(Transform))]
PROBE(RequiresTwo, KestoEngine::ZedaDurerurod) // two attributes
PROBE(DeeperRequires, RequiresOne)             // [RequireComponent(typeof(Component), typeof(Behaviour))]
PROBE(Plain, KestoEngine::ZedaDurerurod)
PROBE(SingleBase, KestoEngine::ZedaDurerurod) // [DisallowMultipleComponent]
PROBE(SingleDerived, SingleBase)              // [DisallowMultipleComponent] [ExecuteInEditMode]
PROBE(BelowSingle, SingleDerived)
PROBE(Loose, brask::Object) // not a script behaviour: the walk ends with the chain
#undef PROBE

System::Type* T(BraskClass* k)
{
    return TypeOfClass(k);
}

void RequiresOne::Register(brask::ClassBuilder<RequiresOne>& c)
{
    c.Name("Game", "RequiresOne");
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<KestoEngine::Component>()));
}
void RequiresTwo::Register(brask::ClassBuilder<RequiresTwo>& c)
{
    c.Name("Game", "RequiresTwo");
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<KestoEngine::Component>()));
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<KestoEngine::Behaviour>()));
}
void DeeperRequires::Register(brask::ClassBuilder<DeeperRequires>& c)
{
    c.Name("Game", "DeeperRequires");
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<KestoEngine::Behaviour>(),
                                               KestoEngine::TypeOf<KestoEngine::ZedaDurerurod>()));
}
void Plain::Register(brask::ClassBuilder<Plain>& c)
{
    c.Name("Game", "Plain");
}
void SingleBase::Register(brask::ClassBuilder<SingleBase>& c)
{
    c.Name("Game", "SingleBase").Attribute(KestoEngine::DisallowMultipleComponent::StaticClass());
}
void SingleDerived::Register(brask::ClassBuilder<SingleDerived>& c)
{
    c.Name("Game", "SingleDerived")
        .Attribute(KestoEngine::DisallowMultipleComponent::StaticClass())
        .Attribute(KestoEngine::ExecuteInEditMode::StaticClass());
}
void BelowSingle::Register(brask::ClassBuilder<BelowSingle>& c)
{
    c.Name("Game", "BelowSingle");
}
void Loose::Register(brask::ClassBuilder<Loose>& c)
{
    c.Name("Game", "Loose");
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<KestoEngine::Component>()));
}
} // namespace AttributeProbes

namespace
{
using namespace AttributeProbes;
using KestoEngine::AttributeHelperEngine;

class AttributeHelper : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartScriptRuntimeOnce();
        // The library's classes, the helper and the attributes the engine finds by name among
        // them, by the library's list as the player's start-up registers them.
        KestoEngine::RegisterScriptGameObjectsClasses();
    }
};

// The classes of a type array, "null" for null elements; "(null array)" for none.
std::string Names(brask::Array<brask::Ref<System::Type>>* types)
{
    if (types == nullptr)
        return "(null array)";
    std::string text;
    for (brask::Ref<System::Type>& t : *types)
    {
        if (!text.empty())
            text += ",";
        text += t.Get() != nullptr ? brask_class_get_name(brask_class_from_system_type(t.Get())) : "null";
    }
    return text;
}

TEST_F(AttributeHelper, RequiredComponentsKeepAllThreeSlotsOnlyForOneAttributeOnADirectBehaviour)
{
    const struct
    {
        BraskClass* klass;
        const char* expected;
    } cases[] = {
        {RequiresOne::StaticClass(), "Component,null,null"},
        {RequiresTwo::StaticClass(), "Component,Behaviour"},
        {DeeperRequires::StaticClass(), "Behaviour,ZedaDurerurod,Component"},
        {Plain::StaticClass(), "(null array)"},
        {Loose::StaticClass(), "Component"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(AttributeHelperEngine::GetRequiredComponents(T(c.klass))), c.expected) << c.klass->name;
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(nullptr), nullptr);
}

TEST_F(AttributeHelper, DisallowingBaseIsTheMostBasicClassCarryingTheMark)
{
    const struct
    {
        BraskClass* klass;
        BraskClass* expected;
    } cases[] = {
        {BelowSingle::StaticClass(), SingleBase::StaticClass()},
        {SingleDerived::StaticClass(), SingleBase::StaticClass()},
        {SingleBase::StaticClass(), SingleBase::StaticClass()},
        {Plain::StaticClass(), nullptr},
    };
    for (const auto& c : cases)
    {
        System::Type* found = AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(T(c.klass));
        EXPECT_EQ(found != nullptr ? brask_class_from_system_type(found) : nullptr, c.expected) << c.klass->name;
    }
}

TEST_F(AttributeHelper, EditorScriptMarkIsFoundOnTheClassOrABaseBelowTheBehaviourBase)
{
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(T(SingleDerived::StaticClass())));
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(T(BelowSingle::StaticClass())));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(T(SingleBase::StaticClass())));
}

TEST_F(AttributeHelper, EngineFindsTheHelperMethodsByName)
{
    BraskImage* engine = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kEngineImage));
    BraskClass* helper = brask_class_from_name(engine, "KestoEngine", "AttributeHelperEngine");
    ASSERT_NE(helper, nullptr);
    for (const char* method :
         {"GetRequiredComponents", "GetParentTypeDisallowingMultipleInclusion", "CheckIsEditorScript"})
        EXPECT_NE(brask_class_get_method_from_name(helper, method, 1), nullptr) << method;
    for (const char* name : {"SerializeField", "SerializePrivateVariables", "HideInInspector"})
        EXPECT_NE(brask_class_from_name(engine, "KestoEngine", name), nullptr) << name;
    EXPECT_NE(brask_class_from_name(engine, "KestoEngine.Serialization", "FormerlySerializedAsAttribute"), nullptr);
}

TEST_F(AttributeHelper, DefaultValueEqualityAndRuleNames)
{
    using KestoEngine::Internal::DefaultValueAttribute;
    auto make = [](brask::Object* value) {
        DefaultValueAttribute* a = brask::NewObject<DefaultValueAttribute>();
        a->Ctor(value);
        return a;
    };
    DefaultValueAttribute* five = make(brask::String::New("five"));
    EXPECT_TRUE(five->Equals(make(brask::String::New("five"))));
    EXPECT_FALSE(five->Equals(make(nullptr)));
    EXPECT_TRUE(make(nullptr)->Equals(make(nullptr)));
    EXPECT_FALSE(five->Equals(brask::String::New("five"))) << "not an attribute";
    EXPECT_EQ(five->GetHashCode(), brask::String::New("five")->GetHashCode());

    auto* rule = brask::NewObject<KestoEngineInternal::TypeInferenceRuleAttribute>();
    rule->Ctor(KestoEngineInternal::TypeInferenceRules::ArrayOfTypeReferencedByFirstArgument);
    EXPECT_EQ(Utf8(rule->ToString()), "ArrayOfTypeReferencedByFirstArgument");
}
} // namespace
