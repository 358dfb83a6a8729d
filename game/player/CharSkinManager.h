#pragma once
// CharSkinManager: the player's skins by base character (Ch_Number): which evolution stage's look
// and which special skin each wears, and which special skins are open; and what the skins add to
// a held card (stats from the equipped open skin, clovers from every open skin); and the single
// skin list box waiting for the next skin reply, which the skin replies reach through it.
#include <cstdint>

#include "game/core/Singleton.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class InvenCard;
struct BasicEquipedSkinInfo;
struct ReplyOutcomes;
class SC_SkinInfo;
class SC_BuySkin;
class SC_EquipSkin;

// The skin list box (MsgBoxSkinList) as the skin replies reach it; the skin screens implement it.
class SkinListBox
{
public:
    virtual ~SkinListBox() = default;
    // Shows the skin list of SC_SkinInfo.
    virtual void ConfirmOpen(const SC_SkinInfo& msg) = 0;
    // The purchase reply, whatever its code: the bought place of the same character is replaced
    // and redrawn.
    virtual void OnBuy(const SC_BuySkin& msg) = 0;
    // Takes the worn skins from the skin store into its entries.
    virtual void OnEquip() = 0;
    // Opened from the card detail popup, which then redraws its card with the skins.
    bool FromCardInfoPopup = false;
};

class EquipedSkinInfo : public brask::Object
{
    BRASK_CLASS(EquipedSkinInfo, brask::Object)
public:
    static EquipedSkinInfo* New(uint8_t basicSkin, uint8_t specialSkin, brask::Array<bool>* specialOpen);
    uint8_t basic_skin;
    // 1-based index into the character's Ch_Skins; 0 for none.
    uint8_t special_skin;
    // One flag per entry of Ch_Skins.
    brask::Ref<brask::Array<bool>> special_open;
};

class CharSkinManager : public brask::Object
{
    BRASK_CLASS(CharSkinManager, brask::Object)
public:
    static constexpr int32_t kSpecialSkinCnt = 3;

    static CharSkinManager* get_Instance() { return Singleton<CharSkinManager>::get_Instance(); }
    static void ResetForTests() { Singleton<CharSkinManager>::ResetForTests(); }
    void Ctor();
    // Empties the store.
    void Clear();
    // The record's character takes (or gets) its entry: the worn basic and special skins, and the
    // three owned flags from bits 0-2 of special_open.
    void AddInfo(const BasicEquipedSkinInfo& info);
    // Special skin skinIdx (0-2) of the character is owned; other indexes change nothing.
    void SetOpenSpecialSkin(int32_t base_id, int32_t skinIdx);
    // The worn skin number (index + 1, 0 for none): the basic one for type BASIC, else the special.
    void SetEquipSkin(int32_t base_id, uint8_t skinType, uint8_t equip);

    // ---- The waiting skin list box (one at most; a reply is handed to it once)
    void RegWaitMsgBox(SkinListBox* box) { m_WaitMsgBox = box; }
    SkinListBox* WaitMsgBox() const { return m_WaitMsgBox; }
    // SC_SkinInfo: the waiting box is taken and shows the list; nothing without one.
    void OnRcvSkinInfo(const SC_SkinInfo& msg);
    // SC_BuySkin: 0 marks the special skin new_skin_index owned; another code shows the error box;
    // the waiting box is taken and gets the reply either way.
    void OnRecvBuySkin(const SC_BuySkin& msg, ReplyOutcomes& out);
    // SC_EquipSkin: a non-zero code changes nothing (the box keeps waiting); otherwise the worn
    // number (0 when equip_type is 2, else equiped_skin_index + 1) is stored, the waiting box is
    // taken (its card detail redraws first), and the lobby's team view redraws the character's
    // card pictures.
    void OnRecvEquipSkin(const SC_EquipSkin& msg, ReplyOutcomes& out);
    // The record of a base character, or null.
    EquipedSkinInfo* GetInfo(int32_t base_id);
    void SetInfo(int32_t base_id, EquipedSkinInfo* info);
    // 0 unless the inventory holds the card and its character has a record; otherwise the sum of
    // Ch_status of the open skin the card wears.
    int32_t GetIncStatBySkin(InvenCard* card);
    // As GetIncStatBySkin, the sum of Ch_luck over every open skin, worn or not.
    int32_t GetIncCloverBySkin(InvenCard* card);

    brask::Ref<System::Collections::Generic::Dictionary<int32_t, brask::Ref<EquipedSkinInfo>>> m_Infos;
    // A native screen object, not a script one: the box outlives its wait.
    SkinListBox* m_WaitMsgBox;

private:
    // Takes or makes the entry of a character.
    EquipedSkinInfo* EntryOf(int32_t base_id);
    SkinListBox* TakeWaitMsgBox();
    template <class Column> int32_t SumOpenSkins(InvenCard* card, bool equippedOnly, Column column);
};
} // namespace game
