/*
 * Lets animation curves drive a renderer's material slots and its material properties.
 * GenerateBinding turns a curve's path into a 32-bit attribute, BindValue stores that attribute in
 * the BoundCurve, and the get and set methods decode it on each access. Slot curves swap entries
 * in the material array, whereas property curves write to the renderer's property block and leave
 * the materials alone. Both binding objects are created and registered together, then unregistered
 * and deleted together.
 */
#include "Runtime/Filters/RendererAnimationBinding.h"

#include <cstdint>
#include <cstdlib> // std::strtol

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

namespace
{
const char kMaterialSlotPrefix[] = "m_Materials.Array.data[";
const char kMaterialPrefix[] = "material.";
// A property attribute keeps its kind in bits 31 and 30, its component in bits 29 and 28, and its
// name in the low 28 bits.
constexpr uint32_t kNameMask = 0x0FFFFFFFu;

RendererAnimationBinding* gSlotBinding = nullptr;
RendererMaterialAnimationBinding* gPropertyBinding = nullptr;

uint32_t AttributeOf(const BoundCurve& bound)
{
    // valuePtr holds a number here, not an address, and must not be dereferenced. This reverses
    // the cast made in both BindValue methods.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bound.valuePtr));
}

Renderer& RendererOf(const BoundCurve& bound)
{
    // Valid because both bindings are registered for ClassID(Renderer), so the target must be a
    // Renderer.
    return *static_cast<Renderer*>(bound.target);
}

int KindOf(uint32_t attribute)
{
    // The attribute is unsigned, so the shift brings in zeros and leaves just the two kind bits.
    return static_cast<int>(attribute >> 30);
}
int ComponentOf(uint32_t attribute)
{
    return static_cast<int>((attribute >> 28) & 3);
}
Fennic::FastPropertyName NameOf(uint32_t attribute)
{
    Fennic::FastPropertyName name;
    const uint32_t index = attribute & kNameMask;
    // An unknown name was bound as all 28 bits set.
    name.index = index == kNameMask ? -1 : static_cast<int>(index);
    return name;
}

float ColorComponent(const ColorRGBAf& c, int component)
{
    switch (component)
    {
        case 0: return c.r;
        case 1: return c.g;
        case 2: return c.b;
        default: return c.a;
    }
}
} // namespace

// ---- Material slots -------------------------------------------------------------------------------

bool RendererAnimationBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                               GenericBinding& binding) const
{
    // The prefix ends in the bracket found here, so the digits start right after it. For
    // "m_Materials.Array.data[2]" the attribute becomes 2.
    const size_t open = attribute.find('[');
    if (attribute.empty() || open == std::string::npos || attribute.find(']') == std::string::npos ||
        attribute.compare(0, sizeof(kMaterialSlotPrefix) - 1, kMaterialSlotPrefix) != 0)
        return false;
    // Text without digits parses as 0. Negative values other than -1 pass, but wrap to huge
    // unsigned slots that the range checks in SetPPtrValue and GetPPtrValue turn away.
    const long index = std::strtol(attribute.c_str() + open + 1, nullptr, 10);
    if (index == -1 || !isPPtrCurve)
        return false;
    binding.attribute = static_cast<uint32_t>(index);
    return true;
}

int RendererAnimationBinding::BindValue(Object& target, const GenericBinding& binding, BoundCurve& bound) const
{
    bound.target = &target;
    bound.valuePtr = reinterpret_cast<void*>(static_cast<uintptr_t>(binding.attribute));
    bound.bindingInterface = const_cast<RendererAnimationBinding*>(this);
    bound.bindKind = kRendererMaterialSlotBinding;
    // The returned class id tells the caller that this curve's values are Material references.
    return ClassID(Material);
}

void RendererAnimationBinding::SetPPtrValue(const BoundCurve& bound, int instanceID) const
{
    Renderer& renderer = RendererOf(bound);
    const uint32_t slot = AttributeOf(bound);
    // The material count can shrink after binding, so the slot is checked on each write; a curve
    // for a missing slot is ignored.
    if (slot < static_cast<uint32_t>(renderer.GetMaterialCount()))
        renderer.SetMaterial(PPtr<Material>::FromInstanceID(instanceID), static_cast<int>(slot));
}

int RendererAnimationBinding::GetPPtrValue(const BoundCurve& bound) const
{
    const Renderer& renderer = RendererOf(bound);
    const uint32_t slot = AttributeOf(bound);
    if (slot < static_cast<uint32_t>(renderer.GetMaterialCount()))
        return renderer.GetMaterial(static_cast<int>(slot)).GetInstanceID();
    // Instance id 0 stands for no material when the slot is out of range.
    return 0;
}

// ---- Material properties --------------------------------------------------------------------------

bool RendererMaterialAnimationBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                                       GenericBinding& binding) const
{
    // sizeof counts the terminating zero, hence the minus one.
    const size_t prefix = sizeof(kMaterialPrefix) - 1;
    if (isPPtrCurve || attribute.compare(0, prefix, kMaterialPrefix) != 0)
        return false;
    const std::string rest = attribute.substr(prefix);
    const size_t dot = rest.find('.');
    if (dot == std::string::npos)
    {
        // A name without a dot is a plain float, so its component bits stay 0.
        binding.attribute = (uint32_t(kFloat) << 30) | Fennic::GenerateFastPropertyName28BitHash(rest.c_str());
        return true;
    }
    // Exactly one character must follow the first dot. "_Color.g" has its dot at 6 and length 8,
    // so it passes; "_Color.rg" and names with a second dot fail.
    if (rest.size() != dot + 2)
        return false;
    int kind, component;
    switch (rest[dot + 1])
    {
        case 'r': kind = kColorComponent, component = 0; break;
        case 'g': kind = kColorComponent, component = 1; break;
        case 'b': kind = kColorComponent, component = 2; break;
        case 'a': kind = kColorComponent, component = 3; break;
        case 'x': kind = kVectorComponent, component = 0; break;
        case 'y': kind = kVectorComponent, component = 1; break;
        case 'z': kind = kVectorComponent, component = 2; break;
        case 'w': kind = kVectorComponent, component = 3; break;
        default: return false;
    }
    const std::string name = rest.substr(0, dot);
    // For "material._Color.g" the component is 1, which adds 0x10000000 to the kind bits and the
    // hash of "_Color".
    binding.attribute =
        (uint32_t(kind) << 30) | (uint32_t(component) << 28) | Fennic::GenerateFastPropertyName28BitHash(name.c_str());
    return true;
}

// Replaces the name's hash with its index in the property name table, so later accesses need no
// hash lookup. The top four bits, kind and component, are carried over unchanged. A name that is
// not found gets all 28 low bits set, which NameOf turns back into an invalid name.
int RendererMaterialAnimationBinding::BindValue(Object& target, const GenericBinding& binding, BoundCurve& bound) const
{
    Fennic::FastPropertyName name;
    name.InitBy28BitHash(binding.attribute & kNameMask);
    const uint32_t index = name.IsValid() ? static_cast<uint32_t>(name.index) & kNameMask : kNameMask;
    const uint32_t attribute = index | (binding.attribute & ~kNameMask);
    bound.target = &target;
    bound.valuePtr = reinterpret_cast<void*>(static_cast<uintptr_t>(attribute));
    bound.bindingInterface = const_cast<RendererMaterialAnimationBinding*>(this);
    bound.bindKind = kRendererMaterialPropertyBinding;
    return kBindFloatValue;
}

void RendererMaterialAnimationBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    const uint32_t attribute = AttributeOf(bound);
    const Fennic::FastPropertyName name = NameOf(attribute);
    // Leaving before the block is requested means an unknown property never creates an empty one.
    if (!name.IsValid())
        return;
    Renderer& renderer = RendererOf(bound);
    MaterialPropertyBlock& block = renderer.GetPropertyBlockRememberToUpdateHash();
    const uint8_t component = static_cast<uint8_t>(ComponentOf(attribute));
    switch (KindOf(attribute))
    {
        // The partial calls replace a single component, so curves for x and y of one vector can
        // each write their own part.
        case kVectorComponent: block.ReplacePartialFloatProperty(name, value, 4, component); break;
        case kColorComponent: block.ReplacePartialFloatColorProperty(name, value, 4, component); break;
        default: block.ReplacePropertyFloat(name, value); break;
    }
    // The getter leaves the hash stale by contract, so it is recomputed after every write.
    renderer.ComputeCustomPropertiesHash();
}

// Looks where SetFloatValue writes first: an override in the property block wins. If the block is
// absent or lacks the property, the first material that has it supplies the value, and 0 is
// returned when none does.
float RendererMaterialAnimationBinding::GetFloatValue(const BoundCurve& bound) const
{
    const uint32_t attribute = AttributeOf(bound);
    const Fennic::FastPropertyName name = NameOf(attribute);
    if (!name.IsValid())
        return 0.0F;
    const Renderer& renderer = RendererOf(bound);
    const int kind = KindOf(attribute);
    const int component = ComponentOf(attribute);
    if (const MaterialPropertyBlock* block = renderer.GetCustomProperties())
    {
        if (kind == kVectorComponent)
        {
            if (const float* v = block->FindVector(name))
                return v[component];
        }
        else if (kind == kColorComponent)
        {
            ColorRGBAf color;
            if (block->GetColor(name, color))
                return ColorComponent(color, component);
        }
        else if (const float* f = block->FindFloat(name))
            return *f;
    }
    for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
    {
        Material* material = renderer.GetMaterial(slot).Resolve();
        if (material == nullptr || !material->HasProperty(name))
            continue;
        // Vector components are read through GetColor too: x, y, z and w correspond to r, g, b and
        // a, so z, component 2, comes back as c.b.
        return kind == kFloat ? material->GetFloat(name) : ColorComponent(material->GetColor(name), component);
    }
    return 0.0F;
}

void InitializeRendererAnimationBindingInterface()
{
    // One pointer stands for both, since they are set together. If the cache does not exist yet,
    // nothing is allocated and a later call can still succeed.
    if (gSlotBinding != nullptr)
        return;
    GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache();
    if (cache == nullptr)
        return;
    gSlotBinding = KESTO_NEW(RendererAnimationBinding, kMemAnimation)();
    gPropertyBinding = KESTO_NEW(RendererMaterialAnimationBinding, kMemAnimation)();
    cache->RegisterIAnimationBinding(ClassID(Renderer), kRendererMaterialSlotBinding, gSlotBinding);
    cache->RegisterIAnimationBinding(ClassID(Renderer), kRendererMaterialPropertyBinding, gPropertyBinding);
}

void CleanupRendererAnimationBindingInterface()
{
    if (gSlotBinding == nullptr)
        return;
    if (GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache())
    {
        // The cache must forget both objects before they are deleted, or it would keep dangling
        // pointers. If the cache is already gone, only the deletion is left to do.
        cache->RegisterIAnimationBinding(ClassID(Renderer), kRendererMaterialSlotBinding, nullptr);
        cache->RegisterIAnimationBinding(ClassID(Renderer), kRendererMaterialPropertyBinding, nullptr);
    }
    KESTO_DELETE(gSlotBinding, kMemAnimation);
    KESTO_DELETE(gPropertyBinding, kMemAnimation);
    // Clearing the pointers lets the bindings be initialized again after a cleanup.
    gSlotBinding = nullptr;
    gPropertyBinding = nullptr;
}
