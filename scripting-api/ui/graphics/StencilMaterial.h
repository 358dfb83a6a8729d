#pragma once
// KestoEngine.UI.StencilMaterial and Misc: the shared cache of stencil-testing copies of
// materials, one per base material and stencil id with a count of holders, so that graphics
// under the same masks render with one material and batch together; and the two destroy helpers
// that free the copies.
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Material;
class Object;
} // namespace KestoEngine

namespace KestoEngine::UI
{
class StencilMaterial : public brask::Object
{
    BRASK_CLASS(StencilMaterial, brask::Object)
public:
    class MatEntry : public brask::Object
    {
        BRASK_CLASS(MatEntry, brask::Object)
    public:
        brask::Ref<Material> baseMat;
        brask::Ref<Material> customMat;
        int32_t count;
        int32_t stencilID;
    };
    using EntryList = System::Collections::Generic::List<brask::Ref<MatEntry>>;

    // The copy of baseMat testing for stencilID, shared with earlier callers; null for an id of
    // 0 or less, a null material, or one without stencil properties (warned).
    static Material* Add(Material* baseMat, int32_t stencilID);
    // Gives back one hold on a copy; the last one destroys it.
    static void Remove(Material* customMat);

    static EntryList* List();
    // Forgets every entry without destroying the copies (tests).
    static void ResetForTests();
};

class Misc : public brask::Object
{
    BRASK_CLASS(Misc, brask::Object)
public:
    static void Destroy(KestoEngine::Object* obj);
    static void DestroyImmediate(KestoEngine::Object* obj);
};
} // namespace KestoEngine::UI
