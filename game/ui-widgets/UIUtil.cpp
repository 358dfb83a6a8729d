#include "game/ui-widgets/UIUtil.h"

#include "stand-ins/brask/TextInfo.h"

namespace game
{
System::Globalization::TextInfo* UIUtil::get_m_TextInfo()
{
    return System::Globalization::TextInfo::get_EnUS();
}

brask::String* UIUtil::ConvertToTitleCase(brask::String* str)
{
    return get_m_TextInfo()->ToTitleCase(str);
}
} // namespace game
