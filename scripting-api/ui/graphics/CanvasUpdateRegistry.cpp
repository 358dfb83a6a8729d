#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"

#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::CanvasUpdate)
{
    c.Name("KestoEngine.UI", "CanvasUpdate", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace
{
brask::StaticRef<CanvasUpdateRegistry> s_Instance;

// The interface's methods in declaration order: Rebuild, get_transform, IsDestroyed.
BraskMethod* ElementMethod(size_t slot)
{
    static BraskMethod* const* methods = ICanvasElement::StaticClass()->methods.data();
    return methods[slot];
}

// A message with the element's string form in place of {0}.
brask::String* Message(const char* before, brask::Object* element, const char* after)
{
    return brask::String::Concat(brask::String::Concat(brask::String::New(before), ElementText(element)),
                                 brask::String::New(after));
}

void LogRebuildException(System::Exception* exception, brask::Object* element)
{
    Transform* context = nullptr;
    // The context is only a help to the reader; an element that cannot name its transform is
    // still reported.
    try
    {
        context = ICanvasElement::CallTransform(element);
    }
    catch (const std::exception&)
    {
    }
    Debug::LogException(exception, context);
}
} // namespace

void ICanvasElement::CallRebuild(brask::Object* element, CanvasUpdate executing)
{
    void* args[] = {&executing};
    brask::detail::InvokeOrThrow(ElementMethod(0), element, args);
}

Transform* ICanvasElement::CallTransform(brask::Object* element)
{
    return static_cast<Transform*>(brask::detail::InvokeOrThrow(ElementMethod(1), element, nullptr));
}

bool ICanvasElement::CallIsDestroyed(brask::Object* element)
{
    return brask::detail::UnboxResult<bool>(brask::detail::InvokeOrThrow(ElementMethod(2), element, nullptr));
}

brask::String* ElementText(brask::Object* element)
{
    return element != nullptr ? element->ToString() : brask::String::New("");
}

void ICanvasElement::Register(brask::ClassBuilder<ICanvasElement>& c)
{
    c.Name("KestoEngine.UI", "ICanvasElement", kPackageImage)
        .Interface()
        .Abstract<void(CanvasUpdate)>("Rebuild")
        .Abstract<Transform*()>("get_transform")
        .Abstract<bool()>("IsDestroyed");
}

void CanvasUpdateRegistry::Ctor()
{
    m_LayoutRebuildQueue = Queue::New();
    m_GraphicRebuildQueue = Queue::New();
    BraskMethod* perform = brask_class_get_method_from_name(StaticClass(), "PerformUpdate", 0);
    Canvas::add_willRenderCanvases(static_cast<Canvas::WillRenderCanvases*>(
        System::MulticastDelegate::Create(Canvas::WillRenderCanvases::StaticClass(), this, perform)));
}

CanvasUpdateRegistry* CanvasUpdateRegistry::get_instance()
{
    if (s_Instance.Get() == nullptr)
    {
        CanvasUpdateRegistry* registry = brask::NewObject<CanvasUpdateRegistry>();
        s_Instance = registry;
        registry->Ctor();
    }
    return s_Instance.Get();
}

void CanvasUpdateRegistry::ResetForTests()
{
    s_Instance = nullptr;
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    get_instance()->m_LayoutRebuildQueue->Add(element);
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    CanvasUpdateRegistry* registry = get_instance();
    if (registry->m_PerformingGraphicUpdate)
    {
        Debug::LogError(Message("Trying to add ", element,
                                " for graphic rebuild while we are already inside a graphic rebuild loop. This is "
                                "not supported."));
        return;
    }
    registry->m_GraphicRebuildQueue->Add(element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element)
{
    static const char* const kBefore = "Trying to remove ";
    static const char* const kAfter =
        " from rebuild list while we are already inside a rebuild loop. This is not supported.";
    CanvasUpdateRegistry* registry = get_instance();
    if (registry->m_PerformingLayoutUpdate)
        Debug::LogError(Message(kBefore, element, kAfter));
    else
        registry->m_LayoutRebuildQueue->Remove(element);
    if (registry->m_PerformingGraphicUpdate)
        Debug::LogError(Message(kBefore, element, kAfter));
    else
        registry->m_GraphicRebuildQueue->Remove(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout()
{
    return get_instance()->m_PerformingLayoutUpdate;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics()
{
    return get_instance()->m_PerformingGraphicUpdate;
}

bool CanvasUpdateRegistry::ObjectValidForUpdate(ICanvasElement* element)
{
    // An engine object counts as gone once destroyed; any other element only when null.
    return brask::IsAlive(element);
}

int32_t CanvasUpdateRegistry::ParentCount(Transform* child)
{
    if (!brask::IsAlive(child))
        return 0;
    int32_t count = 0;
    for (brask::Ref<Transform> parent = child->get_parent(); parent != nullptr; parent = parent->get_parent())
        ++count;
    return count;
}

int32_t CanvasUpdateRegistry::SortLayoutList(ICanvasElement* x, ICanvasElement* y)
{
    return ParentCount(ICanvasElement::CallTransform(x)) - ParentCount(ICanvasElement::CallTransform(y));
}

void CanvasUpdateRegistry::CleanInvalidItems()
{
    auto invalid = [](ICanvasElement* element) {
        return !brask::IsAlive(element) || ICanvasElement::CallIsDestroyed(element);
    };
    m_LayoutRebuildQueue->RemoveAll(invalid);
    m_GraphicRebuildQueue->RemoveAll(invalid);
}

void CanvasUpdateRegistry::RunStages(Queue* queue, CanvasUpdate first, CanvasUpdate end)
{
    for (int32_t stage = int32_t(first); stage < int32_t(end); ++stage)
    {
        // The count is read on every step: elements queued during a stage join it.
        for (int32_t j = 0; j < queue->get_Count(); ++j)
        {
            ICanvasElement* element = queue->get_Item(j);
            if (!ObjectValidForUpdate(element))
                continue;
            try
            {
                ICanvasElement::CallRebuild(element, CanvasUpdate(stage));
            }
            catch (const brask::ScriptException& e)
            {
                LogRebuildException(static_cast<System::Exception*>(e.Exception()), element);
            }
            catch (const std::exception& e)
            {
                LogRebuildException(brask::detail::NewException(brask::ClassOf<System::Exception>(), e.what()),
                                    element);
            }
        }
    }
}

void CanvasUpdateRegistry::PerformUpdate()
{
    CleanInvalidItems();
    m_PerformingLayoutUpdate = true;
    m_LayoutRebuildQueue->Sort(&SortLayoutList);
    RunStages(m_LayoutRebuildQueue.Get(), CanvasUpdate::Prelayout, CanvasUpdate::PreRender);
    m_LayoutRebuildQueue->Clear();
    m_PerformingLayoutUpdate = false;
    m_PerformingGraphicUpdate = true;
    RunStages(m_GraphicRebuildQueue.Get(), CanvasUpdate::PreRender, CanvasUpdate::MaxUpdateValue);
    m_GraphicRebuildQueue->Clear();
    m_PerformingGraphicUpdate = false;
}

void CanvasUpdateRegistry::Register(brask::ClassBuilder<CanvasUpdateRegistry>& c)
{
    using Self = CanvasUpdateRegistry;
    c.Name("KestoEngine.UI", "CanvasUpdateRegistry", kPackageImage)
        .Field("m_PerformingLayoutUpdate", &Self::m_PerformingLayoutUpdate, BRASK_FIELD_PRIVATE)
        .Field("m_PerformingGraphicUpdate", &Self::m_PerformingGraphicUpdate, BRASK_FIELD_PRIVATE)
        .Field("m_LayoutRebuildQueue", &Self::m_LayoutRebuildQueue, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Field("m_GraphicRebuildQueue", &Self::m_GraphicRebuildQueue, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Constructor(&Self::Ctor)
        .Method("get_instance", &Self::get_instance)
        .Method("PerformUpdate", &Self::PerformUpdate)
        .Method("ObjectValidForUpdate", &Self::ObjectValidForUpdate)
        .Method("RegisterCanvasElementForLayoutRebuild", &Self::RegisterCanvasElementForLayoutRebuild)
        .Method("RegisterCanvasElementForGraphicRebuild", &Self::RegisterCanvasElementForGraphicRebuild)
        .Method("UnRegisterCanvasElementForRebuild", &Self::UnRegisterCanvasElementForRebuild)
        .Method("IsRebuildingLayout", &Self::IsRebuildingLayout)
        .Method("IsRebuildingGraphics", &Self::IsRebuildingGraphics)
        .Method("SortLayoutList", &Self::SortLayoutList)
        .Method("ParentCount", &Self::ParentCount);
}
} // namespace KestoEngine::UI

namespace KestoEngine::UI
{
// The classes of this file, for the library's registration list.
void RegisterCanvasUpdateRegistryClasses()
{
    brask::ClassOf<CanvasUpdateRegistry>();
}
} // namespace KestoEngine::UI
