#pragma once
// What a control shows: a text, a tooltip and an image (by instance id, 0 for none).
#include <string>

struct GUIContent
{
    std::u16string m_Text;
    std::u16string m_Tooltip;
    int m_Image = 0;
};
