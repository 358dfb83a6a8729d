#pragma once
// The web dialog's close-button picture: a white close mark on a dark round plate, drawn by the
// module in the size for this device (pad with a retina screen 176 x 108, pad 88 x 54, phone with a
// retina screen 88 x 54, phone 44 x 27) and encoded as an 8-bit RGBA PNG.
#include <string>

class SmeldResources
{
public:
    // The PNG bytes for this device.
    static std::string closeImageData();
    // The PNG bytes of the picture in a given size.
    static std::string closeImageData(int width, int height);
};
