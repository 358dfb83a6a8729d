#pragma once
// CharSkinManager: the player's skins by base character (Ch_Number): which evolution stage's look
// and which special skin each wears, and which special skins are open; and what the skins add to
// a held card (stats from the equipped open skin, clovers from every open skin).
#include <cstdint>

#include "game/core/Singleton.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class InvenCard;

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
    static CharSkinManager* get_Instance() { return Singleton<CharSkinManager>::get_Instance(); }
    void Ctor();
    // The record of a base character, or null.
    EquipedSkinInfo* GetInfo(int32_t base_id);
    void SetInfo(int32_t base_id, EquipedSkinInfo* info);
    // 0 unless the inventory holds the card and its character has a record; otherwise the sum of
    // Ch_status of the open skin the card wears.
    int32_t GetIncStatBySkin(InvenCard* card);
    // As GetIncStatBySkin, the sum of Ch_luck over every open skin, worn or not.
    int32_t GetIncCloverBySkin(InvenCard* card);

    brask::Ref<System::Collections::Generic::Dictionary<int32_t, brask::Ref<EquipedSkinInfo>>> m_Infos;

private:
    template <class Column> int32_t SumOpenSkins(InvenCard* card, bool equippedOnly, Column column);
};
} // namespace game
