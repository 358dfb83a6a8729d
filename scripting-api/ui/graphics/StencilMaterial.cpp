/*
 * Hands out stencil-testing copies of materials and frees each one when its last holder lets go.
 * Add searches one static list for an entry with the same base and id, then either raises its
 * count or builds a new copy. Remove finds the entry by its copy and lowers the count. Each
 * successful Add therefore needs one matching Remove, given the returned copy and not the base
 * material. The Misc helpers pick the engine's destroy call by play mode or by editor.
 */
#include "scripting-api/ui/graphics/StencilMaterial.h"

#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
brask::StaticRef<StencilMaterial::EntryList> s_List;

// The comparison the copy's stencil test uses: draw only where the buffer holds the reference.
constexpr int32_t kCompareEqual = 3;

brask::String* Text(const char* utf8)
{
    return brask::String::New(utf8);
}
} // namespace

// Creates the list on first use, so Add and Remove can both call it without any set-up step.
StencilMaterial::EntryList* StencilMaterial::List()
{
    if (s_List.Get() == nullptr)
        s_List = EntryList::New();
    return s_List.Get();
}

void StencilMaterial::ResetForTests()
{
    s_List = nullptr;
}

Material* StencilMaterial::Add(Material* baseMat, int32_t stencilID)
{
    brask::Ref<Material> base = baseMat;
    if (stencilID <= 0 || base == nullptr)
        return nullptr;
    if (!base->HasProperty(Text("_Stencil")))
    {
        Debug::LogWarning(brask::String::Concat(brask::String::Concat(Text("Material "), base->get_name()),
                                                Text(" doesn't have stencil properties")),
                          base.Get());
        return nullptr;
    }
    EntryList* list = List();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        MatEntry* entry = list->get_Item(i);
        // Both parts must match: one base used under ids 1 and 2 gets two entries and two separate
        // copies.
        if (entry->baseMat == base && entry->stencilID == stencilID)
        {
            // A hit builds nothing. A second Add for the same pair returns the same copy with the
            // count at 2, so two Removes are needed to free it.
            ++entry->count;
            return entry->customMat.Get();
        }
    }
    MatEntry* entry = brask::NewObject<MatEntry>();
    entry->count = 1;
    entry->baseMat = base;
    entry->customMat = Material::New(base.Get());
    // A base named Panel with id 3 gives a copy named "Stencil 3 (Panel)".
    const std::string prefix = "Stencil " + std::to_string(stencilID) + " (";
    entry->customMat->set_name(
        brask::String::Concat(brask::String::Concat(Text(prefix.c_str()), base->get_name()), Text(")")));
    entry->customMat->set_hideFlags(HideFlags::HideAndDontSave);
    entry->stencilID = stencilID;
    // This property is optional, unlike _Stencil, which was checked before the copy was made.
    // Without it the copy still receives its id.
    if (base->HasProperty(Text("_StencilComp")))
        entry->customMat->SetInt(Text("_StencilComp"), kCompareEqual);
    entry->customMat->SetInt(Text("_Stencil"), stencilID);
    list->Add(entry);
    return entry->customMat.Get();
}

void StencilMaterial::Remove(Material* customMat)
{
    if (customMat == nullptr)
        return;
    EntryList* list = List();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        MatEntry* entry = list->get_Item(i);
        if (entry->customMat.Get() != customMat)
            continue;
        // The copy is destroyed before RemoveAt because the entry supplies the pointer. The return
        // that follows means the index is not used again after the list has shifted.
        if (--entry->count == 0)
        {
            Misc::DestroyImmediate(entry->customMat.Get());
            entry->baseMat = nullptr;
            list->RemoveAt(i);
        }
        return;
    }
}

void Misc::Destroy(KestoEngine::Object* obj)
{
    brask::Ref<KestoEngine::Object> target = obj;
    if (target == nullptr)
        return;
    if (!Application::get_isPlaying())
    {
        KestoEngine::Object::DestroyImmediate(target.Get());
        return;
    }
    // Detaches a GameObject first, so its parent stops holding it as a child before Destroy is
    // called. The class check is what makes the cast valid.
    if (brask_class_is_subclass_of(brask_object_get_class(target.Get()), brask::ClassOf<GameObject>(), false))
        static_cast<GameObject*>(target.Get())->get_transform()->set_parent(nullptr);
    KestoEngine::Object::Destroy(target.Get());
}

void Misc::DestroyImmediate(KestoEngine::Object* obj)
{
    brask::Ref<KestoEngine::Object> target = obj;
    if (target == nullptr)
        return;
    // Tests for the editor, not for play mode as Destroy does: while playing in the editor, this
    // still destroys immediately.
    if (Application::get_isEditor())
        KestoEngine::Object::DestroyImmediate(target.Get());
    else
        KestoEngine::Object::Destroy(target.Get());
}

void StencilMaterial::MatEntry::Register(brask::ClassBuilder<MatEntry>& c)
{
    c.Name("KestoEngine.UI", "StencilMaterial/MatEntry", kPackageImage)
        .Field("baseMat", &MatEntry::baseMat)
        .Field("customMat", &MatEntry::customMat)
        .Field("count", &MatEntry::count)
        .Field("stencilID", &MatEntry::stencilID);
}

void StencilMaterial::Register(brask::ClassBuilder<StencilMaterial>& c)
{
    c.Name("KestoEngine.UI", "StencilMaterial", kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .Method("Add", &StencilMaterial::Add)
        .Method("Remove", &StencilMaterial::Remove);
}

void Misc::Register(brask::ClassBuilder<Misc>& c)
{
    c.Name("KestoEngine.UI", "Misc", kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .Method("Destroy", &Misc::Destroy)
        .Method("DestroyImmediate", &Misc::DestroyImmediate);
}
} // namespace KestoEngine::UI
