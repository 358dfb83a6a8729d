#include "game/cards/MsgBoxYN_SkinStoreBuy.h"

#include "game/cards/MsgBoxSkinList.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void MsgBoxYN_SkinStoreBuy::Open(int32_t charBaseID, int32_t skinID, int32_t idx, MsgBoxSkinList* parentMsgBox)
{
    m_CharBaseID = charBaseID;
    m_SkinID = skinID;
    m_Idx = idx;
    m_ParentMsgBox = parentMsgBox;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
}

void MsgBoxYN_SkinStoreBuy::Register(brask::ClassBuilder<MsgBoxYN_SkinStoreBuy>& c)
{
    using Self = MsgBoxYN_SkinStoreBuy;
    c.Name("", "MsgBoxYN_SkinStoreBuy")
        .Field("m_CharBaseID", &Self::m_CharBaseID, BRASK_FIELD_PRIVATE)
        .Field("m_SkinID", &Self::m_SkinID, BRASK_FIELD_PRIVATE)
        .Field("m_Idx", &Self::m_Idx, BRASK_FIELD_PRIVATE)
        .Field("m_ParentMsgBox", &Self::m_ParentMsgBox, BRASK_FIELD_PRIVATE);
}
BRASK_REGISTER_AT_STARTUP(MsgBoxYN_SkinStoreBuy)
} // namespace game
