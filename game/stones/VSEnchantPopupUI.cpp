#include "game/stones/VSEnchantPopupUI.h"

#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// A global: the collector scans it.
brask::StaticRef<VSEnchantPopupUI> s_Instance;

const char* YesNo(bool value)
{
    return value ? "true" : "false";
}

// Takes the action out of its field and runs it once.
void RunOnce(brask::Ref<System::Action>& field)
{
    brask::Ref<System::Action> action = field;
    field = nullptr;
    if (action != nullptr)
        action->Invoke();
}
} // namespace

void VornStoneAction::Invoke(VornStone* stone)
{
    void* args[] = {stone};
    DynamicInvoke(args);
}

VornStoneAction* VornStoneAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<VornStoneAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

void VornStoneAction::Register(brask::ClassBuilder<VornStoneAction>& c)
{
    c.Name("System", "Action`1")
        .GenericArgument(brask::ClassOf<VornStone>())
        .Method("Invoke", &VornStoneAction::Invoke);
}
BRASK_REGISTER_AT_STARTUP(VornStoneAction)

std::vector<std::string>& VSEnchantPopupUI::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

VSEnchantPopupUI* VSEnchantPopupUI::get_Instance()
{
    // A popup destroyed with its scene is no instance.
    return brask::IsAlive(s_Instance.Get()) ? s_Instance.Get() : nullptr;
}

void VSEnchantPopupUI::Awake()
{
    s_Instance = this;
}

void VSEnchantPopupUI::OnDestroy()
{
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void VSEnchantPopupUI::Open(VornStone* stone, VornStoneAction* refresh, bool isRight, InvenCard* card,
                            std::optional<int32_t> slotIdx, bool canEnchant, System::Action* onReplaceFunc,
                            System::Action* onSuccessCloseFunc, System::Action* onCloseFunc)
{
    Calls().push_back("Open " + (stone != nullptr ? std::to_string(stone->get_ID()) : std::string("none")) + " " +
                      (slotIdx ? std::to_string(*slotIdx) : std::string("none")) + " " + YesNo(isRight) + " " +
                      YesNo(canEnchant));
    if (stone == nullptr)
        return;
    IsOpened = true;
    m_VornStone = stone;
    m_RefreshFunc = refresh;
    m_IsRight = isRight;
    m_Card = card;
    m_SlotIdx = slotIdx.value_or(-1);
    m_CanEnchant = canEnchant;
    m_OnReplaceFunc = onReplaceFunc;
    m_OnSuccessCloseFunc = onSuccessCloseFunc;
    m_OnCloseFunc = onCloseFunc;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
}

void VSEnchantPopupUI::Close(bool bCallOnCloseFunc, bool bImmediately)
{
    Calls().push_back(std::string("Close ") + YesNo(bCallOnCloseFunc) + " " + YesNo(bImmediately));
    IsOpened = false;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
    m_RefreshFunc = nullptr;
    m_OnReplaceFunc = nullptr;
    if (bCallOnCloseFunc)
        RunOnce(m_OnSuccessCloseFunc);
    RunOnce(m_OnCloseFunc);
}

void VSEnchantPopupUI::RefreshTop(int32_t optIdx)
{
    Calls().push_back("RefreshTop " + std::to_string(optIdx));
    if (m_RefreshFunc != nullptr)
        brask::Ref<VornStoneAction>(m_RefreshFunc)->Invoke(m_VornStone.Get());
}

bool VSEnchantPopupUI::IsShown()
{
    return IsOpened && brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_activeSelf();
}

void VSEnchantPopupUI::Register(brask::ClassBuilder<VSEnchantPopupUI>& c)
{
    using Self = VSEnchantPopupUI;
    c.Name("", "VSEnchantPopupUI")
        .Field("IsOpened", &Self::IsOpened)
        .Field("m_VornStone", &Self::m_VornStone, BRASK_FIELD_PRIVATE)
        .Field("m_Card", &Self::m_Card, BRASK_FIELD_PRIVATE)
        .Field("m_SlotIdx", &Self::m_SlotIdx, BRASK_FIELD_PRIVATE)
        .Field("m_IsRight", &Self::m_IsRight, BRASK_FIELD_PRIVATE)
        .Field("m_CanEnchant", &Self::m_CanEnchant, BRASK_FIELD_PRIVATE)
        .Field("m_RefreshFunc", &Self::m_RefreshFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnReplaceFunc", &Self::m_OnReplaceFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnSuccessCloseFunc", &Self::m_OnSuccessCloseFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnCloseFunc", &Self::m_OnCloseFunc, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Close", &Self::Close)
        .Method("RefreshTop", &Self::RefreshTop);
}
} // namespace game
