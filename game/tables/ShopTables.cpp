// The hand-written members of the shop rows: the cash product's price state and sort order, and the
// package's five number columns over its number list.
#include "game/tables/ShopRows.gen.h"

namespace game
{
bool crystal::get_IsiOSPriceLoaded()
{
    return m_crystal_price_iOS_formattedString != nullptr && m_crystal_price_iOS_formattedString->Length() > 0;
}

int32_t crystal::CompareSortOrder(crystal* other)
{
    const int32_t mine = m_crystal_id;
    const int32_t theirs = brask::Ref<crystal>(other)->m_crystal_id;
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

namespace
{
// Number n (from 1): 0 stores nothing; appended while the list is shorter than n, else element
// n - 1 is replaced.
void SetPackageNumber(IntList* list, int32_t n, int32_t value)
{
    if (value == 0)
        return;
    if (list->get_Count() < n)
        list->Add(value);
    else
        list->set_Item(n - 1, value);
}
} // namespace

#define KESTO_PACKAGE_NUMBER(N) \
    int32_t package::get_package_number##N() \
    { \
        return shapes::AppendGet(m_package_numbers, N); \
    } \
    void package::set_package_number##N(int32_t value) \
    { \
        SetPackageNumber(m_package_numbers, N, value); \
    }
KESTO_PACKAGE_NUMBER(1)
KESTO_PACKAGE_NUMBER(2)
KESTO_PACKAGE_NUMBER(3)
KESTO_PACKAGE_NUMBER(4)
KESTO_PACKAGE_NUMBER(5)
#undef KESTO_PACKAGE_NUMBER
} // namespace game
