#pragma once
// KestoEngine.UI.LayoutRebuilder, its least form: MarkLayoutForRebuild records each rectangle it
// is given, in order, so that the graphics' layout marks can be seen; the layout passes come
// with the layout system.
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class RectTransform;
}

namespace KestoEngine::UI
{
class LayoutRebuilder : public brask::Object
{
    BRASK_CLASS(LayoutRebuilder, brask::Object)
public:
    using RectList = System::Collections::Generic::List<brask::Ref<RectTransform>>;
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Every rectangle marked since the last reset, null ones included.
    static RectList* MarkedForTests();
    static void ResetForTests();
};
} // namespace KestoEngine::UI
