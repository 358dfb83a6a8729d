#pragma once
// One notice page on screen: a web view showing the page of one view descriptor, either framed as
// a pop-up (board "custom": outline, close button and a "don't show this again today" check box)
// or filling the screen with a small close button in the corner (any other board). The views are
// a view model: their frames, images and captions are what a screen would show.
//
// Framed layout on a screen of W x H points: the design size is 492 x 900 for "wratio" 9, else
// 842 x 550; E = min(W / design width, H / design height); the panel is K x L with
// K = (E x design width + 0.5) x (1 - margin / 100) and L likewise, centred; a panel wider than
// tall takes the wide image set. The images are drawn at their natural size times Q, K / 842 for
// a wide panel, else L / 900.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/ViewControllers.h"

class UIWebView;
class UILabel;
class UIImageView;

// The close button of the full-screen page, whose touch area may reach past its bounds.
class PellowButton : public UIButton
{
public:
    struct Insets
    {
        CGFloat top = 0, left = 0, bottom = 0, right = 0;
    };
    void setHitTestEdgeInsets(const Insets& insets) { m_Insets = insets; }
    const Insets& hitTestEdgeInsets() const { return m_Insets; }
    // Whether a touch at the point (in the button's coordinates) hits it.
    bool hits(const CGPoint& point) const;

private:
    Insets m_Insets;
};

class PellowView;

class PellowViewCloseDelegate
{
public:
    virtual ~PellowViewCloseDelegate() = default;
    virtual void pellowWebViewClosed(bool ticked, const std::string& promotionID) = 0;
};

class PellowView : public UIView
{
public:
    static constexpr const char* kResourceFolder = "PellowResource.bundle/Contents/Resources/";

    explicit PellowView(const CGRect& fullscreenRect);
    ~PellowView() override;

    // Reads the descriptor and builds the view; false (nothing built) when it is no JSON object.
    bool initWithJsonDic(const nlohmann::json& descriptor);
    // Turns the view into a full-screen page (after a page's full-screen command).
    void resize();
    // Leaves the screen and tells the close delegate whether the box was ticked, with the id.
    void closeSelf();
    void buttonAction() { closeSelf(); }
    void popupBlockerCheckBoxTouchDown();
    void popupBlockerCheckBoxAction();

    static int getCornerRadius(int width, int height);
    // The captions for the language of the common request fields.
    static std::string getPopupBlockerTextContents();
    static std::string getCloseTextContents();
    static std::string popupBlockerTextFor(const std::string& language);
    static std::string closeTextFor(const std::string& language);

    void setCloseDelegate(PellowViewCloseDelegate* delegate) { m_CloseDelegate = delegate; }
    const std::string& webViewJSON() const { return m_WebViewJSON; }
    const std::string& urlString() const { return m_UrlString; }
    void setUrlString(const std::string& url) { m_UrlString = url; }
    bool isFullScreen() const { return m_IsFullScreen; }
    void setIsFullScreen(bool on) { m_IsFullScreen = on; }
    bool isCustomView() const { return m_IsCustomView; }
    bool checkBoxSelected() const { return m_CheckBoxSelected; }
    const std::string& pid() const { return m_Pid; }
    const std::string& board() const { return m_Board; }
    const std::string& webViewType() const { return m_WebViewType; }
    int margin() const { return m_Margin; }
    int wRatio() const { return m_WRatio; }
    int hRatio() const { return m_HRatio; }
    // Q of the framed layout (0 for a full-screen page).
    CGFloat frameRatio() const { return m_FrameRatio; }
    bool usesWideImages() const { return m_Wide; }
    const std::string& outLineImageName() const { return m_OutLineImageName; }
    const std::string& checkBoxDeselectedImageName() const { return m_CheckBoxDeselectedImageName; }
    const std::string& checkBoxSelectedImageName() const { return m_CheckBoxSelectedImageName; }
    const std::string& closeBoxImageName() const { return m_CloseBoxImageName; }

    UIWebView* webView() const { return m_WebView.get(); }
    UIView* containerView() const { return m_ContainerView.get(); }
    UIButton* popupBlockerCheckBox() const { return m_CheckBox.get(); }
    UIButton* closeButton() const { return m_CloseButton.get(); }
    PellowButton* noticeCloseButton() const { return m_NoticeCloseButton.get(); }
    UILabel* captionLabel() const { return m_Caption.get(); }

private:
    void buildFramed(int width, int height);
    void buildFullScreen(int width, int height);
    void makeNoticeCloseButton(int width);
    static std::shared_ptr<UIImage> image(const std::string& name);

    CGRect m_FullscreenRect;
    std::string m_WebViewJSON, m_UrlString, m_Pid, m_Board, m_WebViewType;
    bool m_IsFullScreen = false, m_IsCustomView = false, m_CheckBoxSelected = false, m_Wide = false;
    bool m_Closed = false;
    int m_Margin = 0, m_WRatio = 0, m_HRatio = 0;
    CGFloat m_FrameRatio = 0;
    std::string m_OutLineImageName, m_CheckBoxDeselectedImageName, m_CheckBoxSelectedImageName, m_CloseBoxImageName;
    std::shared_ptr<UIWebView> m_WebView;
    std::shared_ptr<UIView> m_ContainerView;
    std::shared_ptr<UIImageView> m_Outline;
    std::shared_ptr<UIButton> m_CheckBox;
    std::shared_ptr<UIButton> m_CloseButton;
    std::shared_ptr<PellowButton> m_NoticeCloseButton;
    std::shared_ptr<UILabel> m_Caption;
    PellowViewCloseDelegate* m_CloseDelegate = nullptr;
};
