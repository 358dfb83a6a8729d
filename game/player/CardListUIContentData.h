#pragma once
// CardListUIContentData: the card-list screens' state of one card (selection number, deployed,
// remaining cost, what the list prints under it, used).
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
enum class eSortCategory : int32_t
{
    LV = 4,
};

class CardListUIContentData : public brask::Object
{
    BRASK_CLASS(CardListUIContentData, brask::Object)
public:
    // A card starts with 0, not deployed, no remaining cost, LV, not used.
    static CardListUIContentData* New(int32_t selectNum, bool isDeployed, int32_t remainCost, bool hasRemainCost,
                                      eSortCategory printCategory, bool isUsed)
    {
        CardListUIContentData* data = brask::NewObject<CardListUIContentData>();
        data->SelectNum = selectNum;
        data->IsDeployed = isDeployed;
        data->RemainCost = remainCost;
        data->HasRemainCost = hasRemainCost;
        data->PrintCategory = printCategory;
        data->IsUsed = isUsed;
        return data;
    }

    int32_t SelectNum;
    bool IsDeployed;
    int32_t RemainCost;
    bool HasRemainCost;
    eSortCategory PrintCategory;
    bool IsUsed;
};
} // namespace game
