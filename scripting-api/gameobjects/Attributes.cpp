// Registration blocks of the attribute classes, the table of attribute instances with their
// constructor arguments, and AttributeHelperEngine.
#include "scripting-api/gameobjects/Attributes.h"

#include <mutex>
#include <unordered_map>

#include "scripting-api/gameobjects/Component.h"

namespace KestoEngine
{
namespace
{
// One table for the whole process, from a class to the attribute instances declared directly on
// it. A class without an entry has had no instance attached; a marker listed only by its class
// would not show up here.
struct AttributeTable
{
    // Guards byClass. It is not recursive, so nothing called while it is held may come back to
    // AddClassAttributeInstance or GetOwnClassAttributes.
    std::mutex mutex;
    // Instances are held through strong handles: native memory never points at script objects
    // directly. Only registration writes here, and classes are never unregistered.
    std::unordered_map<BraskClass*, std::vector<brask::GCHandle>> byClass;
};
AttributeTable& Attributes()
{
    // Allocated on first use and never deleted, so no static destructor frees the handles at exit
    // while other code may still read them. Initialization of a local static is thread-safe in
    // C++.
    static AttributeTable* table = new AttributeTable;
    return *table;
}

BraskClass* ClassOfType(System::Type* type)
{
    // A null type gives a null class, on which the walks below end at once. Their callers
    // therefore need no null check of their own.
    return type != nullptr ? brask_class_from_system_type(type) : nullptr;
}

// The script behaviour base, where the attribute walks stop. Null until that class is registered.
BraskClass* ZedaDurerurodClass()
{
    static BraskClass* klass = nullptr;
    // Only a successful lookup is kept. A call made before the class is registered gets null, and
    // the next call looks again.
    if (klass == nullptr)
    {
        BraskImage* engine =
            brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kEngineImage));
        klass = brask_class_from_name(engine, "KestoEngine", "ZedaDurerurod");
    }
    return klass;
}

// The class after `k` on the walk from a class through its bases that stops before the script
// behaviour base or at the end of the chain; null past the walk's end. The walk needs no list: a
// class's bases never change once it is registered.
BraskClass* NextBelowScriptBehaviour(BraskClass* k)
{
    // While the script behaviour base is unregistered, the comparison is against null, so the walk
    // simply runs to the root of the chain. With C deriving from B and B from the script behaviour
    // base, the walk from C gives C, B, then null.
    BraskClass* parent = brask_class_get_parent(k);
    return parent != ZedaDurerurodClass() ? parent : nullptr;
}
BraskClass* FirstBelowScriptBehaviour(BraskClass* klass)
{
    // The start needs its own test because NextBelowScriptBehaviour only checks parents. Starting
    // at the script behaviour base itself gives an empty walk, and so does a null class.
    return klass != ZedaDurerurodClass() ? klass : nullptr;
}
} // namespace

void AddClassAttributeInstance(BraskClass* klass, System::Attribute* attribute)
{
    if (klass == nullptr || attribute == nullptr)
        return;
    // The class's own list takes the attribute's class, while the table below takes the instance
    // with its arguments. Two attributes of the same class on one script class add two entries to
    // both.
    klass->attributes.push_back(attribute->GetClass());
    AttributeTable& table = Attributes();
    std::lock_guard<std::mutex> lock(table.mutex);
    // The first attribute of a class creates its vector. Appending keeps declaration order, which
    // GetOwnClassAttributes passes on to its callers.
    table.byClass[klass].emplace_back(attribute);
}

std::vector<System::Attribute*> GetOwnClassAttributes(BraskClass* klass, BraskClass* attributeClass)
{
    // Results are copied out, so the caller works on them after the lock is released. The pointers
    // stay valid because the table keeps its strong handles for good.
    std::vector<System::Attribute*> found;
    AttributeTable& table = Attributes();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.byClass.find(klass);
    if (it == table.byClass.end())
        return found;
    for (const brask::GCHandle& handle : it->second)
    {
        brask::Object* attribute = handle.Target();
        // The class test admits derived attribute classes too, so a caller may cast each result to
        // the class it asked for.
        if (attribute != nullptr && brask_class_is_subclass_of(attribute->GetClass(), attributeClass, false))
            found.push_back(static_cast<System::Attribute*>(attribute));
    }
    return found;
}

System::Type* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(System::Type* type)
{
    // The most basic class with the attribute answers: the last found on the walk from the type.
    BraskClass* found = nullptr;
    // There is no early exit, since a later hit is nearer the root and must replace an earlier
    // one. If C derives from B and B from A, and both C and A carry the attribute, found is first
    // C and finally A. A component of any class below A then conflicts with the others under A.
    for (BraskClass* k = FirstBelowScriptBehaviour(ClassOfType(type)); k != nullptr; k = NextBelowScriptBehaviour(k))
        if (brask_class_has_attribute(k, DisallowMultipleComponent::StaticClass()))
            found = k;
    return found != nullptr ? TypeOfClass(found) : nullptr;
}

brask::Array<brask::Ref<System::Type>>* AttributeHelperEngine::GetRequiredComponents(System::Type* klass)
{
    BraskClass* start = ClassOfType(klass);
    // A null type, or one without a class, gives the same null answer as a class without
    // requirements.
    if (start == nullptr)
        return nullptr;
    std::vector<System::Type*> types;
    bool found = false;
    for (BraskClass* k = FirstBelowScriptBehaviour(start); k != nullptr; k = NextBelowScriptBehaviour(k))
    {
        // Only attributes declared on k itself are returned, so each level of the chain
        // contributes once, with the derived class before its bases.
        const std::vector<System::Attribute*> attributes = GetOwnClassAttributes(k, RequireComponent::StaticClass());
        for (System::Attribute* a : attributes)
        {
            // The cast holds because GetOwnClassAttributes filtered by RequireComponent.
            RequireComponent* require = static_cast<RequireComponent*>(a);
            // A direct script behaviour with one requirement answers its three slots as they are.
            if (!found && attributes.size() == 1 && ZedaDurerurodClass() != nullptr &&
                brask_class_get_parent(k) == ZedaDurerurodClass())
            {
                // This array always has length 3 and may hold nulls: one required type X gives X,
                // null, null. The null test on the script behaviour base matters, because a root
                // class has a null parent and would otherwise match an unregistered base. Classes
                // passed earlier on the walk had no requirement, or found would be set.
                auto* all = brask::Array<brask::Ref<System::Type>>::New(3);
                (*all)[0] = require->m_Type0;
                (*all)[1] = require->m_Type1;
                (*all)[2] = require->m_Type2;
                return all;
            }
            // Set even when all three slots are null, so such an attribute yields an empty array
            // instead of null. It also rules out the three-slot answer for the bases still to
            // come.
            found = true;
            for (System::Type* t : {require->m_Type0.Get(), require->m_Type1.Get(), require->m_Type2.Get()})
                if (t != nullptr)
                    types.push_back(t);
        }
    }
    if (!found)
        return nullptr;
    // Sized to the collected types, so this form has no null slots, unlike the three-slot one. If
    // D requires X and its base B requires Y and Z, the result is X, Y, Z. A type required twice
    // appears twice.
    auto* result = brask::Array<brask::Ref<System::Type>>::New(types.size());
    for (size_t i = 0; i < types.size(); ++i)
        (*result)[i] = types[i];
    return result;
}

bool AttributeHelperEngine::CheckIsEditorScript(System::Type* klass)
{
    // Any hit decides the answer, so the walk stops at the first one, unlike the search for the
    // most basic class above. A null type gives false.
    for (BraskClass* k = FirstBelowScriptBehaviour(ClassOfType(klass)); k != nullptr; k = NextBelowScriptBehaviour(k))
        if (brask_class_has_attribute(k, ExecuteInEditMode::StaticClass()))
            return true;
    return false;
}

RequireComponent* RequireComponent::New(System::Type* t0, System::Type* t1, System::Type* t2)
{
    // Creation and construction are separate steps: the object is made first, then Ctor fills it.
    // Types left out by the caller arrive as null and leave their slots null, which
    // GetRequiredComponents skips when it packs the types.
    RequireComponent* r = brask::NewObject<RequireComponent>();
    r->Ctor(t0, t1, t2);
    return r;
}

namespace Internal
{
bool DefaultValueAttribute::Equals(brask::Object* obj)
{
    // The class test comes before the cast below, which relies on it. A null object or another
    // kind of attribute is unequal.
    if (obj == nullptr || !brask_class_is_subclass_of(obj->GetClass(), StaticClass(), false))
        return false;
    brask::Object* other = static_cast<DefaultValueAttribute*>(obj)->DefaultValue;
    // A null value cannot be asked to compare itself, so it is handled here: null equals null, and
    // null differs from any value. Otherwise the held value's own Equals decides, and it may be
    // handed a null.
    if (DefaultValue.Get() == nullptr)
        return other == nullptr;
    return DefaultValue.Get()->Equals(other);
}

int32_t DefaultValueAttribute::GetHashCode()
{
    // With a value present the hash is the value's own, matching Equals, which compares values and
    // not attribute identity. A null value has no hash to ask for, so the base class supplies one.
    return DefaultValue.Get() == nullptr ? System::Attribute::GetHashCode() : DefaultValue.Get()->GetHashCode();
}
} // namespace Internal

// ---- Registration blocks ----

void PropertyAttribute::Register(brask::ClassBuilder<PropertyAttribute>& c)
{
    // Abstract in the runtime: it serves as the base of the tooltip, space, range and text area
    // attributes.
    c.Name("KestoEngine", "PropertyAttribute", brask::kEngineImage).Flags(BRASK_CLASS_ABSTRACT);
}
void TooltipAttribute::Register(brask::ClassBuilder<TooltipAttribute>& c)
{
    // Script names are given as strings, separate from the C++ members, so renaming a member in
    // C++ leaves the script name as it was.
    c.Name("KestoEngine", "TooltipAttribute", brask::kEngineImage)
        .Field("tooltip", &TooltipAttribute::tooltip)
        .Constructor(&TooltipAttribute::Ctor);
}
void SpaceAttribute::Register(brask::ClassBuilder<SpaceAttribute>& c)
{
    c.Name("KestoEngine", "SpaceAttribute", brask::kEngineImage)
        .Field("height", &SpaceAttribute::height)
        .Constructor(&SpaceAttribute::Ctor);
}
void RangeAttribute::Register(brask::ClassBuilder<RangeAttribute>& c)
{
    c.Name("KestoEngine", "RangeAttribute", brask::kEngineImage)
        .Field("min", &RangeAttribute::min)
        .Field("max", &RangeAttribute::max)
        .Constructor(&RangeAttribute::Ctor);
}
void TextAreaAttribute::Register(brask::ClassBuilder<TextAreaAttribute>& c)
{
    c.Name("KestoEngine", "TextAreaAttribute", brask::kEngineImage)
        .Field("minLines", &TextAreaAttribute::minLines)
        .Field("maxLines", &TextAreaAttribute::maxLines)
        .Constructor(&TextAreaAttribute::Ctor);
}

// The script name is the C++ identifier turned into a string, so renaming one of these classes
// also renames it for scripts. Each use needs a matching declaration in the header, which supplies
// the Register member defined here.
#define KESTO_MARKER_ATTRIBUTE_REGISTER(Type) \
    void Type::Register(brask::ClassBuilder<Type>& c) \
    { \
        c.Name("KestoEngine", #Type, brask::kEngineImage); \
    }
KESTO_MARKER_ATTRIBUTE_REGISTER(SelectionBaseAttribute)
KESTO_MARKER_ATTRIBUTE_REGISTER(DisallowMultipleComponent)
KESTO_MARKER_ATTRIBUTE_REGISTER(ExecuteInEditMode)
KESTO_MARKER_ATTRIBUTE_REGISTER(HideInInspector)
KESTO_MARKER_ATTRIBUTE_REGISTER(SerializeField)
KESTO_MARKER_ATTRIBUTE_REGISTER(SerializePrivateVariables)
KESTO_MARKER_ATTRIBUTE_REGISTER(NotConvertedAttribute)
KESTO_MARKER_ATTRIBUTE_REGISTER(NotRenamedAttribute)
KESTO_MARKER_ATTRIBUTE_REGISTER(WrapperlessIcall)
KESTO_MARKER_ATTRIBUTE_REGISTER(WritableAttribute)
KESTO_MARKER_ATTRIBUTE_REGISTER(AssemblyIsEditorAssembly)
KESTO_MARKER_ATTRIBUTE_REGISTER(ImageEffectOpaque)
KESTO_MARKER_ATTRIBUTE_REGISTER(ImageEffectTransformsToLDR)
#undef KESTO_MARKER_ATTRIBUTE_REGISTER

void RequireComponent::Register(brask::ClassBuilder<RequireComponent>& c)
{
    using Self = RequireComponent;
    // Ctor is overloaded, so its plain address would be ambiguous; Overload picks one by
    // signature. Each overload must be listed to be callable as a script constructor.
    c.Name("KestoEngine", "RequireComponent", brask::kEngineImage)
        .Field("m_Type0", &Self::m_Type0)
        .Field("m_Type1", &Self::m_Type1)
        .Field("m_Type2", &Self::m_Type2)
        .Constructor(brask::Overload<void(System::Type*)>(&Self::Ctor))
        .Constructor(brask::Overload<void(System::Type*, System::Type*)>(&Self::Ctor))
        .Constructor(brask::Overload<void(System::Type*, System::Type*, System::Type*)>(&Self::Ctor));
}
void AddComponentMenu::Register(brask::ClassBuilder<AddComponentMenu>& c)
{
    using Self = AddComponentMenu;
    // Both fields are private to scripts although public in C++. The one-argument constructor does
    // not write m_Ordering.
    c.Name("KestoEngine", "AddComponentMenu", brask::kEngineImage)
        .Field("m_AddComponentMenu", &Self::m_AddComponentMenu, BRASK_FIELD_PRIVATE)
        .Field("m_Ordering", &Self::m_Ordering, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void(brask::String*)>(&Self::Ctor))
        .Constructor(brask::Overload<void(brask::String*, int32_t)>(&Self::Ctor));
}
void Serialization::FormerlySerializedAsAttribute::Register(brask::ClassBuilder<FormerlySerializedAsAttribute>& c)
{
    c.Name("KestoEngine.Serialization", "FormerlySerializedAsAttribute", brask::kEngineImage)
        .Field("m_oldName", &FormerlySerializedAsAttribute::m_oldName, BRASK_FIELD_PRIVATE)
        .Constructor(&FormerlySerializedAsAttribute::Ctor)
        .Method("get_oldName", &FormerlySerializedAsAttribute::get_oldName);
}
void Internal::DefaultValueAttribute::Register(brask::ClassBuilder<DefaultValueAttribute>& c)
{
    // Scripts read the value through get_Value, as the field is private to them. Equals and
    // GetHashCode are registered as a pair and should change together.
    c.Name("KestoEngine.Internal", "DefaultValueAttribute", brask::kEngineImage)
        .Field("DefaultValue", &DefaultValueAttribute::DefaultValue, BRASK_FIELD_PRIVATE)
        .Constructor(&DefaultValueAttribute::Ctor)
        .Method("get_Value", &DefaultValueAttribute::get_Value)
        .Method("Equals", &DefaultValueAttribute::Equals)
        .Method("GetHashCode", &DefaultValueAttribute::GetHashCode);
}
void Internal::ExcludeFromDocsAttribute::Register(brask::ClassBuilder<ExcludeFromDocsAttribute>& c)
{
    c.Name("KestoEngine.Internal", "ExcludeFromDocsAttribute", brask::kEngineImage);
}

void AttributeHelperEngine::Register(brask::ClassBuilder<AttributeHelperEngine>& c)
{
    using Self = AttributeHelperEngine;
    // Abstract and sealed together is how .NET metadata marks a static class, which fits the
    // static methods below. The engine looks these up by name, so the strings must stay in step
    // with it.
    c.Name("KestoEngine", "AttributeHelperEngine", brask::kEngineImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .Method("GetParentTypeDisallowingMultipleInclusion", &Self::GetParentTypeDisallowingMultipleInclusion)
        .Method("GetRequiredComponents", &Self::GetRequiredComponents)
        .Method("CheckIsEditorScript", &Self::CheckIsEditorScript);
}

} // namespace KestoEngine

BRASK_ENUM_REGISTER(KestoEngineInternal::TypeInferenceRules)
{
    // The integer type given here matches the enumeration's underlying type in the header.
    c.Name("KestoEngineInternal", "TypeInferenceRules", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngineInternal
{
void TypeInferenceRuleAttribute::Ctor(TypeInferenceRules rule)
{
    // The position in this table is the enumeration value, so the order must follow
    // TypeInferenceRules and the bound of 4 below must grow with it. Value 2 gives
    // ArrayOfTypeReferencedByFirstArgument, while 7 gives the text 7 and -1 gives -1; the lower
    // bound keeps negative values from indexing the table.
    static const char* const kNames[] = {"TypeReferencedByFirstArgument", "TypeReferencedBySecondArgument",
                                         "ArrayOfTypeReferencedByFirstArgument", "TypeOfFirstArgument"};
    const int32_t index = static_cast<int32_t>(rule);
    // An enumeration value without a name prints as its number.
    _rule = index >= 0 && index < 4 ? brask::String::New(kNames[index]) : brask::String::New(std::to_string(index));
}

void TypeInferenceRuleAttribute::Register(brask::ClassBuilder<TypeInferenceRuleAttribute>& c)
{
    using Self = TypeInferenceRuleAttribute;
    // Both constructors end in the same string field, so ToString answers alike whether the rule
    // came as an enumeration value or as text.
    c.Name("KestoEngineInternal", "TypeInferenceRuleAttribute", brask::kEngineImage)
        .Field("_rule", &Self::_rule, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void(TypeInferenceRules)>(&Self::Ctor))
        .Constructor(brask::Overload<void(brask::String*)>(&Self::Ctor))
        .Method("ToString", &Self::ToString);
}

void GenericStack::Register(brask::ClassBuilder<GenericStack>& c)
{
    c.Name("KestoEngineInternal", "GenericStack", brask::kEngineImage);
}
} // namespace KestoEngineInternal

// The classes of this file, for the library's registration list.
void RegisterAttributesClasses()
{
    // A class added to this file needs a line here as well as its Register block. This function
    // lies outside the namespaces above, hence the full names.
    brask::ClassOf<KestoEngine::SelectionBaseAttribute>();
    brask::ClassOf<KestoEngine::DisallowMultipleComponent>();
    brask::ClassOf<KestoEngine::ExecuteInEditMode>();
    brask::ClassOf<KestoEngine::HideInInspector>();
    brask::ClassOf<KestoEngine::SerializeField>();
    brask::ClassOf<KestoEngine::SerializePrivateVariables>();
    brask::ClassOf<KestoEngine::NotConvertedAttribute>();
    brask::ClassOf<KestoEngine::NotRenamedAttribute>();
    brask::ClassOf<KestoEngine::WrapperlessIcall>();
    brask::ClassOf<KestoEngine::WritableAttribute>();
    brask::ClassOf<KestoEngine::AssemblyIsEditorAssembly>();
    brask::ClassOf<KestoEngine::ImageEffectOpaque>();
    brask::ClassOf<KestoEngine::ImageEffectTransformsToLDR>();
    brask::ClassOf<KestoEngine::PropertyAttribute>();
    brask::ClassOf<KestoEngine::TooltipAttribute>();
    brask::ClassOf<KestoEngine::SpaceAttribute>();
    brask::ClassOf<KestoEngine::RangeAttribute>();
    brask::ClassOf<KestoEngine::TextAreaAttribute>();
    brask::ClassOf<KestoEngine::RequireComponent>();
    brask::ClassOf<KestoEngine::AddComponentMenu>();
    brask::ClassOf<KestoEngine::Serialization::FormerlySerializedAsAttribute>();
    brask::ClassOf<KestoEngine::Internal::DefaultValueAttribute>();
    brask::ClassOf<KestoEngine::Internal::ExcludeFromDocsAttribute>();
    brask::ClassOf<KestoEngine::AttributeHelperEngine>();
    brask::ClassOf<KestoEngineInternal::TypeInferenceRuleAttribute>();
    brask::ClassOf<KestoEngineInternal::GenericStack>();
}
