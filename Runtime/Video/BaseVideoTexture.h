#pragma once
// The common base of textures fed by a moving source. It keeps a CPU image buffer of 32-bit
// pixels laid out for upload (padded one column and one row past the picture when the GPU texture
// is larger, with a spare row before row 0), a GPU texture whose size may be rounded up to powers
// of two, and the UV scale mapping the picture's part of that texture. Every live video texture
// stands in one process-wide list: the player loop updates the playing ones once per frame,
// level loading pauses them all and quitting stops them all. Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/Graphics/Texture.h"

class BaseVideoTexture : public Texture
{
public:
    BaseVideoTexture(MemLabelId label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    int GetRuntimeMemorySize() const override;
    int GetDimension() const override { return kTexDim2D; }
    // Copies the picture into the view (mip is ignored); false without an image buffer.
    bool ExtractImage(ImageReference* image, int mip = 0) const override;
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // Sizes the buffers for a picture of width x height and creates the GPU texture. A readable
    // texture whose buffer size overflows logs the overflow and creates nothing.
    virtual void InitVideoMemory(int width, int height);
    // Frees the image buffer (readable layout: the allocation starts one padded row before it).
    virtual void ReleaseVideoMemory();
    virtual uint32_t* GetImageBuffer() const { return m_ImageBuffer; }
    // Brings in the source's new frame; run once per frame while playing.
    virtual void Update() = 0;
    virtual void Play() { m_IsPlaying = true; }
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    virtual bool IsPlaying() const { return m_IsPlaying; }
    virtual void Suspend() {}
    virtual void Resume() {}
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    // The pixel format of the image buffer (ARGB32).
    virtual int GetBufferTextureFormat() const;
    virtual bool CanSetReadable(bool readable) const { return readable; }

    // (Re)creates the GPU texture (with the image buffer, or blank and then, with uploadCurrent,
    // the padded region), sets its parameters and the UV scale.
    void CreateGfxTextureAndUploadData(bool uploadCurrent);
    // Replaces the GPU texture with a full upload of texture width x height pixels.
    void UploadGfxTextureBuffer(uint32_t* pixels);
    // Repeats the picture's last column and row into the padding, then sends the padded region
    // as one sub-image. Nothing without an image buffer.
    void UploadTextureData();

    int GetVideoWidth() const { return m_VideoWidth; }
    int GetVideoHeight() const { return m_VideoHeight; }
    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    int GetPaddedWidth() const { return m_PaddedWidth; }
    int GetPaddedHeight() const { return m_PaddedHeight; }
    bool IsReadable() const { return m_IsReadable; }

    // The player loop's update of the playing textures, level loading's pause and quitting's stop.
    static void UpdateVideoTextures();
    static void PauseVideoTextures();
    static void StopVideoTextures();
    // Every live video texture, in construction order.
    static const std::vector<BaseVideoTexture*>& GetVideoList();
    // Tests: forgets the list (the textures themselves stay the caller's).
    static void ResetVideoListForTests();

protected:
    uint32_t* m_ImageBuffer = nullptr;
    int m_VideoWidth = 16;
    int m_VideoHeight = 16;
    int m_TextureWidth = 16;
    int m_TextureHeight = 16;
    int m_PaddedWidth = 0;
    int m_PaddedHeight = 0;
    bool m_IsPlaying = false;
    bool m_IsReadable = true;
};
