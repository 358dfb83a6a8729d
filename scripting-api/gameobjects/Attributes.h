#pragma once
// The attribute classes with which script classes and fields are annotated for the engine
// (component requirements, single-instance components, serialization marks, property
// decorations), and KestoEngine.AttributeHelperEngine, through which the engine reads them when it
// adds script components.
//
// The runtime lists an attribute on a class by the attribute's class; attributes with constructor
// arguments also keep their instance, attached in the class's registration block with
// AddClassAttribute.
#include <vector>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class PropertyAttribute : public System::Attribute
{
    BRASK_CLASS(PropertyAttribute, System::Attribute)
};

class TooltipAttribute : public PropertyAttribute
{
    BRASK_CLASS(TooltipAttribute, PropertyAttribute)
public:
    brask::Ref<brask::String> tooltip;
    void Ctor(brask::String* text) { tooltip = text; }
};

class SpaceAttribute : public PropertyAttribute
{
    BRASK_CLASS(SpaceAttribute, PropertyAttribute)
public:
    float height;
    void Ctor(float value) { height = value; }
};

class RangeAttribute : public PropertyAttribute
{
    BRASK_CLASS(RangeAttribute, PropertyAttribute)
public:
    float min;
    float max;
    void Ctor(float minValue, float maxValue)
    {
        min = minValue;
        max = maxValue;
    }
};

class TextAreaAttribute : public PropertyAttribute
{
    BRASK_CLASS(TextAreaAttribute, PropertyAttribute)
public:
    int32_t minLines;
    int32_t maxLines;
    void Ctor(int32_t minimum, int32_t maximum)
    {
        minLines = minimum;
        maxLines = maximum;
    }
};

// Attributes without fields.
#define KESTO_MARKER_ATTRIBUTE(Type) \
    class Type : public System::Attribute \
    { \
        BRASK_CLASS(Type, System::Attribute) \
    };
KESTO_MARKER_ATTRIBUTE(SelectionBaseAttribute)
KESTO_MARKER_ATTRIBUTE(DisallowMultipleComponent)
KESTO_MARKER_ATTRIBUTE(ExecuteInEditMode)
KESTO_MARKER_ATTRIBUTE(HideInInspector)
KESTO_MARKER_ATTRIBUTE(SerializeField)
KESTO_MARKER_ATTRIBUTE(SerializePrivateVariables)
KESTO_MARKER_ATTRIBUTE(NotConvertedAttribute)
KESTO_MARKER_ATTRIBUTE(NotRenamedAttribute)
KESTO_MARKER_ATTRIBUTE(WrapperlessIcall)
KESTO_MARKER_ATTRIBUTE(WritableAttribute)
KESTO_MARKER_ATTRIBUTE(AssemblyIsEditorAssembly)
// On an OnRenderImage method: the filter runs after the opaque geometry; its output is low range.
KESTO_MARKER_ATTRIBUTE(ImageEffectOpaque)
KESTO_MARKER_ATTRIBUTE(ImageEffectTransformsToLDR)
#undef KESTO_MARKER_ATTRIBUTE

class RequireComponent : public System::Attribute
{
    BRASK_CLASS(RequireComponent, System::Attribute)
public:
    brask::Ref<System::Type> m_Type0;
    brask::Ref<System::Type> m_Type1;
    brask::Ref<System::Type> m_Type2;
    void Ctor(System::Type* requiredComponent) { m_Type0 = requiredComponent; }
    void Ctor(System::Type* requiredComponent, System::Type* requiredComponent2)
    {
        m_Type0 = requiredComponent;
        m_Type1 = requiredComponent2;
    }
    void Ctor(System::Type* requiredComponent, System::Type* requiredComponent2, System::Type* requiredComponent3)
    {
        m_Type0 = requiredComponent;
        m_Type1 = requiredComponent2;
        m_Type2 = requiredComponent3;
    }
    static RequireComponent* New(System::Type* t0, System::Type* t1 = nullptr, System::Type* t2 = nullptr);
};

class AddComponentMenu : public System::Attribute
{
    BRASK_CLASS(AddComponentMenu, System::Attribute)
public:
    brask::Ref<brask::String> m_AddComponentMenu;
    int32_t m_Ordering;
    void Ctor(brask::String* menuName) { m_AddComponentMenu = menuName; }
    void Ctor(brask::String* menuName, int32_t order)
    {
        m_AddComponentMenu = menuName;
        m_Ordering = order;
    }
};

namespace Serialization
{
class FormerlySerializedAsAttribute : public System::Attribute
{
    BRASK_CLASS(FormerlySerializedAsAttribute, System::Attribute)
public:
    brask::Ref<brask::String> m_oldName;
    void Ctor(brask::String* oldName) { m_oldName = oldName; }
    brask::String* get_oldName() { return m_oldName; }
};
} // namespace Serialization

namespace Internal
{
class DefaultValueAttribute : public System::Attribute
{
    BRASK_CLASS(DefaultValueAttribute, System::Attribute)
public:
    brask::Ref<brask::Object> DefaultValue;
    void Ctor(brask::Object* value) { DefaultValue = value; }
    brask::Object* get_Value() { return DefaultValue; }
    bool Equals(brask::Object* obj) override;
    int32_t GetHashCode() override;
};

class ExcludeFromDocsAttribute : public System::Attribute
{
    BRASK_CLASS(ExcludeFromDocsAttribute, System::Attribute)
};
} // namespace Internal
} // namespace KestoEngine

namespace KestoEngineInternal
{
enum class TypeInferenceRules : int32_t
{
    TypeReferencedByFirstArgument = 0,
    TypeReferencedBySecondArgument = 1,
    ArrayOfTypeReferencedByFirstArgument = 2,
    TypeOfFirstArgument = 3,
};

class TypeInferenceRuleAttribute : public System::Attribute
{
    BRASK_CLASS(TypeInferenceRuleAttribute, System::Attribute)
public:
    brask::Ref<brask::String> _rule;
    // Stores the rule's enumeration name.
    void Ctor(TypeInferenceRules rule);
    void Ctor(brask::String* rule) { _rule = rule; }
    brask::String* ToString() override { return _rule; }
};

// The class library's non-generic stack, under the engine's name; adds nothing.
class GenericStack : public brask::Object
{
    BRASK_CLASS(GenericStack, brask::Object)
};
} // namespace KestoEngineInternal
BRASK_ENUM(KestoEngineInternal::TypeInferenceRules)

namespace KestoEngine
{
// Attaches an attribute instance to a class being registered: the class then lists the
// attribute's class, and the instance keeps its constructor arguments. Order of calls is the
// declaration order.
void AddClassAttributeInstance(BraskClass* klass, System::Attribute* attribute);
template <class T> void AddClassAttribute(brask::ClassBuilder<T>& c, System::Attribute* attribute)
{
    AddClassAttributeInstance(c.Class(), attribute);
}
// The attribute instances declared on the class itself (not its bases) whose class is
// `attributeClass` or derives from it, in declaration order.
std::vector<System::Attribute*> GetOwnClassAttributes(BraskClass* klass, BraskClass* attributeClass);

// Read by the engine (looked up by name at start-up) when it adds script components.
class AttributeHelperEngine : public brask::Object
{
    BRASK_CLASS(AttributeHelperEngine, brask::Object)
public:
    // The class, from the most basic one below KestoEngine.ZedaDurerurod down to `type`, that first
    // carries DisallowMultipleComponent itself; null when none does.
    static System::Type* GetParentTypeDisallowingMultipleInclusion(System::Type* type);
    // The types that RequireComponent attributes along the class chain ask for, or null.
    static brask::Array<brask::Ref<System::Type>>* GetRequiredComponents(System::Type* klass);
    // Whether the class or a base below KestoEngine.ZedaDurerurod carries ExecuteInEditMode itself.
    static bool CheckIsEditorScript(System::Type* klass);
};
} // namespace KestoEngine
