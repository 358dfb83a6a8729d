#pragma once
// MsgBoxYN_SkinStoreBuy: the purchase box of a special skin, as the skin list opens it; the skin
// shop builds its content and purchase. Here it shows itself and keeps what it was opened for.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MsgBoxSkinList;

class MsgBoxYN_SkinStoreBuy : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxYN_SkinStoreBuy, KestoEngine::ZedaDurerurod)
public:
    int32_t m_CharBaseID;
    int32_t m_SkinID;
    int32_t m_Idx;
    brask::Ref<MsgBoxSkinList> m_ParentMsgBox;

    void Open(int32_t charBaseID, int32_t skinID, int32_t idx, MsgBoxSkinList* parentMsgBox);
};
} // namespace game
