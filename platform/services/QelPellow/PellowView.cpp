#include "platform/services/QelPellow/PellowView.h"

#include <algorithm>
#include <climits>
#include <map>

#include "platform/services/QelCommonModule/QelCommonData.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/ViewModel.h"
#include "stand-ins/uikit/WebView.h"

namespace
{
const UIColor kWhite = UIColorRGBA(1, 1, 1, 1);
const UIColor kClear = UIColorRGBA(0, 0, 0, 0);

std::string TextMember(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

int IntMember(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return 0;
    // A number no int holds counts as none.
    const long long number = qel::WholeNumber(*found);
    return number < INT_MIN || number > INT_MAX ? 0 : static_cast<int>(number);
}

CGSize SizeOf(const std::shared_ptr<UIImage>& image)
{
    return image ? image->size() : CGSize{0, 0};
}

// The system font whose text fills the label's height.
UIFont FontFitting(const UILabel& label)
{
    const UIFont measure = UIFont::systemFontOfSize(10);
    return UIFont::systemFontOfSize(10 / measure.lineHeight() * label.frame().size.height);
}

std::string CommonLanguage()
{
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    const auto found = common.find("language");
    return found != common.end() && found->is_string() ? found->get<std::string>() : std::string();
}
} // namespace

bool PellowButton::hits(const CGPoint& point) const
{
    const CGRect b = bounds();
    const bool inset = m_Insets.top != 0 || m_Insets.left != 0 || m_Insets.bottom != 0 || m_Insets.right != 0;
    if (!inset || isHidden() || !isUserInteractionEnabled())
        return pointInside(point);
    const CGFloat x0 = b.origin.x + m_Insets.left, y0 = b.origin.y + m_Insets.top;
    const CGFloat x1 = b.origin.x + b.size.width - m_Insets.right, y1 = b.origin.y + b.size.height - m_Insets.bottom;
    return point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1;
}

PellowView::PellowView(const CGRect& fullscreenRect) : UIView(fullscreenRect), m_FullscreenRect(fullscreenRect)
{
    m_OutLineImageName = "0_length_outline.png";
    m_CheckBoxDeselectedImageName = "1_length_box_check_d.png";
    m_CheckBoxSelectedImageName = "1_length_box_check_s.png";
    m_CloseBoxImageName = "2_length_box_close.png";
}

PellowView::~PellowView()
{
    if (m_WebView)
        m_WebView->setDelegate(nullptr);
}

std::shared_ptr<UIImage> PellowView::image(const std::string& name)
{
    return UIImage::imageWithContentsOfFile(NSBundle::mainBundle()->bundlePath() + "/" + kResourceFolder + name);
}

bool PellowView::initWithJsonDic(const nlohmann::json& descriptor)
{
    if (!descriptor.is_object())
        return false;
    m_WebViewJSON = descriptor.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    m_UrlString = TextMember(descriptor, "url");
    m_Board = TextMember(descriptor, "board");
    m_WebViewType = TextMember(descriptor, "webview_type");
    m_Pid = TextMember(descriptor, "pid");
    m_Margin = IntMember(descriptor, "margin");
    m_WRatio = IntMember(descriptor, "wratio");
    m_HRatio = IntMember(descriptor, "hratio");
    m_IsCustomView = m_Board == "custom";
    const int width = static_cast<int>(m_FullscreenRect.size.width);
    const int height = static_cast<int>(m_FullscreenRect.size.height);
    if (m_IsCustomView)
        buildFramed(width, height);
    else
        buildFullScreen(width, height);
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    return true;
}

void PellowView::buildFramed(int width, int height)
{
    const bool tall = m_WRatio == 9;
    m_WRatio = tall ? 492 : 842;
    m_HRatio = tall ? 900 : 550;
    const float e = std::min(static_cast<float>(width) / m_WRatio, static_cast<float>(height) / m_HRatio);
    const float shrink = 1.0f - m_Margin * 0.01f;
    const CGFloat k = (e * m_WRatio + 0.5f) * shrink;
    const CGFloat l = (e * m_HRatio + 0.5f) * shrink;
    setBackgroundColor(UIColorRGBA(0, 0, 0, 0.8));
    m_ContainerView = std::make_shared<UIView>(CGRectMake((width - k) / 2, (height - l) / 2, k, l));
    if (k > l)
    {
        m_Wide = true;
        m_OutLineImageName = "0_wide_outline.png";
        m_CheckBoxDeselectedImageName = "1_wide_box_check_d.png";
        m_CheckBoxSelectedImageName = "1_wide_box_check_s.png";
        m_CloseBoxImageName = "2_wide_box_close.png";
    }
    const CGFloat q = m_Wide ? k / 842 : l / 900;
    m_FrameRatio = q;

    const std::shared_ptr<UIImage> outlineImage = image(m_OutLineImageName);
    const CGSize outline = SizeOf(outlineImage);
    m_Outline = std::make_shared<UIImageView>(outlineImage);
    m_Outline->setFrame(CGRectMake(0, 0, outline.width * q, outline.height * q));

    const std::shared_ptr<UIImage> boxImage = image(m_CheckBoxDeselectedImageName);
    const CGSize box = SizeOf(boxImage);
    m_CheckBox = UIButton::buttonWithType(UIButtonTypeCustom);
    m_CheckBox->setFrame(CGRectMake(0, outline.height * q, box.width * q, box.height * q));
    m_CheckBox->setBackgroundColor(kClear);
    m_CheckBox->setImage(boxImage);
    m_CheckBox->addTarget([this] { popupBlockerCheckBoxTouchDown(); }, UIControlEventTouchDown);
    m_CheckBox->addTarget([this] { popupBlockerCheckBoxAction(); }, UIControlEventTouchUpInside);

    m_Caption = std::make_shared<UILabel>(CGRectMake(87 * q, 20 * q, 300 * q, 28 * q));
    m_Caption->setText(getPopupBlockerTextContents());
    m_Caption->setTextColor(UIColorRGBA(0.4, 0.4, 0.4, 1));
    m_Caption->setBackgroundColor(kClear);
    m_Caption->setNumberOfLines(1);
    m_Caption->setFont(FontFitting(*m_Caption));
    m_CheckBox->addSubview(m_Caption);

    const std::shared_ptr<UIImage> closeImage = image(m_CloseBoxImageName);
    const CGSize close = SizeOf(closeImage);
    m_CloseButton = UIButton::buttonWithType(UIButtonTypeCustom);
    m_CloseButton->setBackgroundColor(kClear);
    m_CloseButton->setImage(closeImage);
    m_CloseButton->setFrame(
        CGRectMake(outline.width * q - q * close.width, outline.height * q, close.width * q, close.height * q));
    m_CloseButton->addTarget([this] { buttonAction(); }, UIControlEventTouchUpInside);

    m_WebView = std::make_shared<UIWebView>(CGRectMake(21 * q, 21 * q, k - 42 * q, l - 0.8 * close.height * q));
    m_WebView->setBackgroundColor(kWhite);
    const int radius = getCornerRadius(width, height);
    m_WebView->layer()->setCornerRadius(radius);
    m_WebView->scrollView()->layer()->setCornerRadius(radius);

    m_ContainerView->addSubview(m_WebView);
    m_ContainerView->addSubview(m_Outline);
    m_ContainerView->addSubview(m_CloseButton);
    m_ContainerView->addSubview(m_CheckBox);
    addSubview(m_ContainerView);
}

void PellowView::makeNoticeCloseButton(int width)
{
    const std::shared_ptr<UIImage> closeImage = image("btn_native_X.png");
    const CGSize size = SizeOf(closeImage);
    m_NoticeCloseButton = std::make_shared<PellowButton>();
    m_NoticeCloseButton->setFrame(CGRectMake(width - 1.5 - size.width, 2.5, size.width, size.height));
    m_NoticeCloseButton->setImage(closeImage);
    m_NoticeCloseButton->setBackgroundColor(kClear);
    m_NoticeCloseButton->addTarget([this] { buttonAction(); }, UIControlEventTouchUpInside);
}

void PellowView::buildFullScreen(int width, int height)
{
    setBackgroundColor(kWhite);
    m_WebView = std::make_shared<UIWebView>(CGRectMake(0, 0, width, height));
    m_WebView->setBackgroundColor(kWhite);
    makeNoticeCloseButton(width);
    addSubview(m_WebView);
    addSubview(m_NoticeCloseButton);
}

void PellowView::resize()
{
    const int width = static_cast<int>(m_FullscreenRect.size.width);
    setBackgroundColor(kWhite);
    if (m_ContainerView)
        m_ContainerView->setHidden(true);
    if (m_WebView)
    {
        m_WebView->removeFromSuperview();
        m_WebView->setFrame(m_FullscreenRect);
        m_WebView->layer()->setCornerRadius(0);
        m_WebView->scrollView()->layer()->setCornerRadius(0);
        m_WebView->setBackgroundColor(kWhite);
        addSubview(m_WebView);
    }
    if (m_NoticeCloseButton)
    {
        CGRect frame = m_NoticeCloseButton->frame();
        if (UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad)
            frame.size = SizeOf(image("btn_native_X.png"));
        frame.origin = CGPoint{width - 1.5 - frame.size.width, 2.5};
        m_NoticeCloseButton->setFrame(frame);
        m_NoticeCloseButton->removeFromSuperview();
        addSubview(m_NoticeCloseButton);
    }
    else
    {
        makeNoticeCloseButton(width);
        if (m_WebView)
            m_WebView->addSubview(m_NoticeCloseButton);
    }
    m_IsFullScreen = false;
}

void PellowView::closeSelf()
{
    if (m_Closed)
        return;
    m_Closed = true;
    if (m_WebView)
        m_WebView->stopLoading();
    removeFromSuperview();
    if (m_CloseDelegate != nullptr)
        m_CloseDelegate->pellowWebViewClosed(m_CheckBoxSelected, m_Pid);
}

void PellowView::popupBlockerCheckBoxTouchDown()
{
    if (m_CheckBox)
        m_CheckBox->setHighlightedImage(image(m_CheckBoxSelectedImageName));
}

void PellowView::popupBlockerCheckBoxAction()
{
    m_CheckBoxSelected = !m_CheckBoxSelected;
    if (m_CheckBoxSelected)
    {
        closeSelf();
        return;
    }
    if (m_CheckBox)
        m_CheckBox->setImage(image(m_CheckBoxDeselectedImageName));
}

int PellowView::getCornerRadius(int width, int height)
{
    auto either = [&](int value) { return width == value || height == value; };
    if (width <= 0 || height <= 0)
        return 0;
    if (either(480) || either(960))
        return 16;
    if (either(1136))
        return 20;
    if (either(1024))
        return 30;
    if (either(2048) || either(568))
        return 16;
    return 1;
}

std::string PellowView::popupBlockerTextFor(const std::string& language)
{
    static const std::map<std::string, std::string> captions = {
        {"ko", "오늘 하루 다시 보지 않기"},
        {"en", "Don't show this again today"},
        {"ja", "これ以上表示しない"},
        {"zh-hans", "今天不再提示"},
        {"de", "Heute nicht erneut anzeigen"},
        {"ru", "Сегодня больше не показывать"},
        {"fr", "Ne plus montrer aujourd'hui"},
        {"zh-hant", "今天不再提示"},
        {"es", "No Volver a Mostrar Hoy"},
        {"pt", "Não mostre mais hoje"},
        {"id", "Jangan Munculkan Lagi Hari Ini"},
        {"ms", "Jangan Tunjukkan Lagi Pada Hari Ini"},
        {"vi", "Không Hiển Thị Lại Hôm Nay"},
        {"th", "ไม่แสดงอีกในวันนี้"},
        {"it", "Non mostrare più oggi"},
        {"tr", "Bunu bugün tekrar gösterme"},
    };
    const auto found = captions.find(language);
    return found != captions.end() ? found->second : "Don't show this again today";
}

std::string PellowView::closeTextFor(const std::string& language)
{
    static const std::map<std::string, std::string> captions = {
        {"ko", "닫기"},      {"en", "Close"},   {"ja", "閉じる"}, {"zh-hans", "关闭"},
        {"de", "Schließen"}, {"ru", "Закрыть"}, {"fr", "Fermer"}, {"zh-hant", "關閉"},
        {"es", "Cerrar"},    {"pt", "Fechar"},  {"id", "Tutup"},  {"ms", "Tutup"},
        {"vi", "Đóng"},      {"th", "ปิด"},      {"it", "Chiudi"}, {"tr", "Kapat"},
    };
    const auto found = captions.find(language);
    return found != captions.end() ? found->second : "Close";
}

std::string PellowView::getPopupBlockerTextContents()
{
    return popupBlockerTextFor(CommonLanguage());
}

std::string PellowView::getCloseTextContents()
{
    return closeTextFor(CommonLanguage());
}
