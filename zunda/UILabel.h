#pragma once
// UILabel: the toolkit's text widget. It turns its raw text into the processed text (password
// masking, word wrapping, a line limit, a character limit marked by "..", shrink-to-fit scaling),
// measures it in font units, and fills the panel's buffers with the glyph quads its UIFont prints,
// with an optional vertical colour gradation and shadow or outline copies. The label's local scale
// is the font's pixel size on screen: a scale equal to the font size shows the font 1:1.
//
// Processing is lazy: setters only mark the label; the processed text and its size are rebuilt
// when processedText, relativeSize or CalculateLineEndPos is read while hasChanged reads true.
#include <cstdint>
#include <vector>

#include "zunda/UIFont.h"
#include "zunda/UIWidget.h"

namespace zunda
{
class UILabel : public UIWidget
{
    BRASK_CLASS(UILabel, UIWidget)
public:
    using SymbolStyle = UIFont::SymbolStyle;

    enum class Effect : int32_t
    {
        None = 0,
        Shadow = 1,
        Outline = 2,
    };

    brask::Ref<UIFont> mFont;
    brask::Ref<brask::String> mText;
    int32_t mMaxLineWidth;
    bool mEncoding;
    int32_t mMaxLineCount;
    int32_t mMaxShowCharCount;
    bool mPassword;
    bool mShowLastChar;
    Effect mEffectStyle;
    Color mEffectColor;
    SymbolStyle mSymbols;
    Vector2 mEffectDistance;
    bool mShrinkToFit;
    bool mUseGradation;
    Color mGradationColor;
    float mLineWidth; // the older serialized line width, moved into mMaxLineWidth at start
    bool mMultiline;  // the older serialized multi-line switch, converted at start
    bool mShouldBeProcessed;
    brask::Ref<brask::String> mProcessedText;
    Vector3 mLastScale;
    brask::Ref<brask::String> mLastText;
    int32_t mLastWidth;
    bool mLastEncoding;
    int32_t mLastCount;
    bool mLastPass;
    bool mLastShow;
    Effect mLastEffect;
    Vector2 mSize; // of the processed text in font units, at least 1 high
    bool mPremultiply;
    // What the last fill wrote: its vertex count, how many of them (the last) show the text in the
    // label's colour, the rest its effect's; and whether those took one colour each (not script
    // fields).
    int32_t mFilledCount;
    int32_t mFilledTextCount;
    bool mFilledOneColor;

    void Ctor();

    UIFont* get_font() { return mFont.Get(); }
    void set_font(UIFont* value);
    brask::String* get_text() { return mText.Get(); }
    void set_text(brask::String* value);
    bool get_supportEncoding() { return mEncoding; }
    void set_supportEncoding(bool value);
    SymbolStyle get_symbolStyle() { return mSymbols; }
    void set_symbolStyle(SymbolStyle value);
    int32_t get_lineWidth() { return mMaxLineWidth; }
    void set_lineWidth(int32_t value);
    bool get_multiLine() { return mMaxLineCount != 1; }
    void set_multiLine(bool value);
    int32_t get_maxLineCount() { return mMaxLineCount; }
    void set_maxLineCount(int32_t value);
    int32_t get_maxShowCharCount() { return mMaxShowCharCount; }
    void set_maxShowCharCount(int32_t value);
    bool get_password() { return mPassword; }
    void set_password(bool value);
    bool get_showLastPasswordChar() { return mShowLastChar; }
    void set_showLastPasswordChar(bool value);
    Effect get_effectStyle() { return mEffectStyle; }
    void set_effectStyle(Effect value);
    Color get_effectColor() { return mEffectColor; }
    void set_effectColor(Color value);
    Vector2 get_effectDistance() { return mEffectDistance; }
    void set_effectDistance(Vector2 value);
    bool get_shrinkToFit() { return mShrinkToFit; }
    void set_shrinkToFit(bool value);
    bool get_useGradation() { return mUseGradation; }
    void set_useGradation(bool value);
    Color get_gradationColor() { return mGradationColor; }
    void set_gradationColor(Color value);
    bool get_hasChanged();
    void set_hasChanged(bool value);
    brask::String* get_processedText();

    Material* get_material() override;
    void MarkAsChanged() override;
    void MakePixelPerfect() override;
    Vector2 get_relativeSize() override;
    void OnStart() override;
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols) override;
    bool RefillColors(BetterList<Color32>* cols) override;

    // The end of line `line` (from 1) of the processed text, scaled by the local scale; in the
    // parent's space when isFromParent.
    Vector2 CalculateLineEndPos(int32_t line, bool isFromParent);
    // The ends of several lines in one pass over the processed text, in the order asked.
    std::vector<Vector2> CalculateLineEndPositions(const std::vector<int32_t>& lines, bool isFromParent);
    // The printed size of any text with this label's font and settings, scaled by the local scale.
    Vector2 CalculateEndPos(brask::String* text);

private:
    void ProcessText();
    // The effect's colour with the label's alpha, as its vertices take it.
    Color32 EffectFillColor();
    // Appends a copy of vertices [start, end) and moves the originals by (x, y) in the effect
    // colour: the moved ones are the shadow, the copies drawn later show the text on top.
    void ApplyShadow(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols, int32_t start,
                     int32_t end, float x, float y);
};
} // namespace zunda
BRASK_ENUM(zunda::UILabel::Effect)
