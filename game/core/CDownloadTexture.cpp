#include "game/core/CDownloadTexture.h"

namespace game
{
void CDownloadTexture::SetDownLoad(brask::String* fileName, System::Action* complete, System::Action* fail)
{
    m_FileName = fileName;
    m_CompleteAction = complete;
    m_FailAction = fail;
}

void CDownloadTexture::Register(brask::ClassBuilder<CDownloadTexture>& c)
{
    using Self = CDownloadTexture;
    c.Name("", "CDownloadTexture")
        .Field("m_FileName", &Self::m_FileName, BRASK_FIELD_PRIVATE)
        .Field("m_CompleteAction", &Self::m_CompleteAction, BRASK_FIELD_PRIVATE)
        .Field("m_FailAction", &Self::m_FailAction, BRASK_FIELD_PRIVATE)
        .Method("get_FileName", &Self::get_FileName)
        .Method("SetDownLoad", &Self::SetDownLoad);
}
BRASK_REGISTER_AT_STARTUP(CDownloadTexture)
} // namespace game
