#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"

#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using brask::String;

zunda::UICheckbox* CheckboxOf(KestoEngine::GameObject* row)
{
    brask::Array<brask::Ref<zunda::UICheckbox>>* boxes = row->GetComponentsInChildren<zunda::UICheckbox>(true);
    return boxes != nullptr && boxes->Length() > 0 ? (*boxes)[0].Get() : nullptr;
}

void ShowIdTag(UIStaticLabel* label, brask::String* id)
{
    if (brask::Ref<UIStaticLabel>(label) != nullptr)
        label->SetIdTag(String::New(FormatValues("<@{0}>", id != nullptr ? id->ToUTF8() : std::string())));
}
} // namespace

void MsgBoxOptionSelect::Ctor()
{
    OptionItemList = RowArray::New(c_RowCount);
    m_TitleID = String::Empty();
    m_YesTextID = String::Empty();
}

void MsgBoxOptionSelect::Open(System::Action* onClickYesBtnFunc, brask::String* title_id, brask::String* y_text_id,
                              TextList* names, int32_t def)
{
    boxes::SetShown(this, true);
    m_OnClickYesBtnFunc = onClickYesBtnFunc;
    m_TitleID = title_id != nullptr ? title_id : String::Empty();
    m_YesTextID = y_text_id != nullptr ? y_text_id : String::New("ui_ch_button_confirm");
    Render();
    const int32_t count = names != nullptr ? names->get_Count() : 0;
    const int32_t rows = OptionItemList != nullptr ? static_cast<int32_t>(OptionItemList->Length()) : 0;
    for (int32_t i = 0; i < rows; ++i)
    {
        brask::Ref<KestoEngine::GameObject> row = (*OptionItemList)[i];
        if (row == nullptr)
            continue;
        if (i >= count)
        {
            row->SetActive(false);
            continue;
        }
        row->SetActive(true);
        if (i == def)
            if (zunda::UICheckbox* check = CheckboxOf(row.Get()))
                check->set_isChecked(true);
        brask::Array<brask::Ref<zunda::UILabel>>* labels = row->GetComponentsInChildren<zunda::UILabel>(true);
        for (int32_t k = 0; labels != nullptr && k < static_cast<int32_t>(labels->Length()); ++k)
            (*labels)[k]->set_text(names->get_Item(i).Get());
    }
    OnActivateOption();
}

void MsgBoxOptionSelect::Render()
{
    ShowIdTag(m_TitleLabel.Get(), m_TitleID.Get());
    ShowIdTag(m_YBtnLabel.Get(), m_YesTextID.Get());
}

void MsgBoxOptionSelect::OnActivateOption()
{
    const int32_t rows = OptionItemList != nullptr ? static_cast<int32_t>(OptionItemList->Length()) : 0;
    for (int32_t i = 0; i < rows; ++i)
    {
        brask::Ref<KestoEngine::GameObject> row = (*OptionItemList)[i];
        zunda::UICheckbox* check = row != nullptr ? CheckboxOf(row.Get()) : nullptr;
        if (check != nullptr && check->get_isChecked())
        {
            Result = i;
            return;
        }
    }
}

void MsgBoxOptionSelect::OnClickYesBtn()
{
    boxes::PlaySound(boxes::c_SndConfirm);
    boxes::SetShown(this, false);
    // Taken first: the action may open the box again with another one.
    brask::Ref<System::Action> action = m_OnClickYesBtnFunc;
    m_OnClickYesBtnFunc = nullptr;
    boxes::Run(action.Get());
}

void MsgBoxOptionSelect::OnEnable()
{
    boxes::PlaySound(boxes::c_SndOpen);
}

bool MsgBoxOptionSelect::IsShown()
{
    return boxes::IsShown(this);
}

void MsgBoxOptionSelect::Register(brask::ClassBuilder<MsgBoxOptionSelect>& c)
{
    using Self = MsgBoxOptionSelect;
    c.Name("", "MsgBoxOptionSelect")
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_YBtnLabel", &Self::m_YBtnLabel)
        .Field("OptionItemList", &Self::OptionItemList)
        .Field("m_TitleID", &Self::m_TitleID, BRASK_FIELD_FAMILY)
        .Field("m_YesTextID", &Self::m_YesTextID, BRASK_FIELD_FAMILY)
        .Field("Result", &Self::Result)
        .Field("m_OnClickYesBtnFunc", &Self::m_OnClickYesBtnFunc, BRASK_FIELD_FAMILY)
        .Constructor(&Self::Ctor)
        .Method("OnActivateOption", &Self::OnActivateOption)
        .Method("OnClickYesBtn", &Self::OnClickYesBtn)
        .Method("OnEnable", &Self::OnEnable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxOptionSelectClasses()
{
    brask::ClassOf<MsgBoxOptionSelect>();
}
} // namespace game
