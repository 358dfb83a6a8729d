#pragma once
// The scenes make-ui-controls-fixtures writes for the UI controls acceptance. Each has the overlay
// canvas of the UI scenes ("Graphics Canvas", scale 1 unless a scaler sets it) with a
// GraphicRaycaster, an "EventSystem" object with an EventSystem and a TouchInputModule, and
// elements anchored at their parent's lower-left corner (pivot 0). Rectangles are (x, y, width,
// height) in canvas units from the screen's lower-left corner; at scale 1 a unit is a pixel of the
// default device's landscape screen, 1136 x 640.
namespace accept
{
// The recording script's object (a UIControlsRecorder) of the button and slider scenes.
constexpr const char* kRecorderName = "Recorder";

// A Button on a white image whose onClick holds one persistent listener: the recorder's Clicked.
constexpr const char* kButtonScene = "ui-controls-button.kesto";
constexpr const char* kButtonName = "Button";
constexpr float kButtonRect[4] = {120, 300, 200, 100};

// A vertical-only ScrollRect without inertia on the view; its content, 200 x 1000 with a white
// image, stands with its middle on the view's middle.
constexpr const char* kScrollScene = "ui-controls-scroll.kesto";
constexpr const char* kScrollViewName = "Scroll View";
constexpr const char* kScrollContentName = "Scroll Content";
constexpr float kScrollViewRect[4] = {220, 400, 200, 200};
constexpr float kScrollContentSize[2] = {200, 1000};
// The content's anchored position in the view as written.
constexpr float kScrollContentY = -400;

// A horizontal Slider (0 to 1, left to right) on a dark grey image, its white handle (the target
// graphic) in a 400-wide slide area; onValueChanged holds the recorder's ValueChanged.
constexpr const char* kSliderScene = "ui-controls-slider.kesto";
constexpr const char* kSliderName = "Slider";
constexpr const char* kSliderHandleName = "Handle";
constexpr float kSliderRect[4] = {600, 100, 400, 40};
constexpr float kSliderHandleWidth = 20;
constexpr int kSliderTrackGrey = 64;

// The frame-driven controls: a CanvasScaler on the canvas scaling with the screen from a reference
// of 320 x 568 (matching the width), and an elastic ScrollRect whose content, of the view's size,
// is written pulled kSpringPull below its rest position.
constexpr const char* kFramesScene = "ui-controls-frames.kesto";
constexpr float kScalerReference[2] = {320, 568};
constexpr const char* kSpringViewName = "Spring View";
constexpr const char* kSpringContentName = "Spring Content";
constexpr float kSpringViewRect[4] = {20, 20, 100, 100};
constexpr float kSpringPull = 100;
} // namespace accept
