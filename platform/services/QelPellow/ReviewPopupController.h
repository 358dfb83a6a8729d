#pragma once
// The review prompt: the notice server says whether and with which texts to ask the player to
// rate the game ("/api/review"); the framed prompt then shows three buttons (next, no, yes; by
// default "Later", "No thanks", "Go"), yes opens the store page, the chosen word ("next", "no",
// "ok") goes to "/logging/review" and into the user defaults, and the module's delegate hears of
// the opening (-14) and the closing (-15).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/ViewControllers.h"

class Pellow;
class UILabel;

class ReviewPopupController : public UIViewController
{
public:
    using Completion = std::function<void(int status, const std::string& body, bool failed)>;

    // The prompt request (uid, vid, did; staging endpoints when asked): 0 when it went out.
    static int requestShowReviewPopup(const std::string& uid, const std::string& vid, const std::string& did,
                                      bool staging, Completion completion);
    // POSTs the body ("text/xml", 15 s); the completion runs on the main queue. -1 without a URL.
    static int sendAsynchronousRequest(const nlohmann::json& body, const std::string& url, Completion completion);
    static nlohmann::json requestBody(const std::string& uid, const std::string& vid, const std::string& did,
                                      bool withOrientation);
    // Whether a prompt reply asks for the prompt.
    static bool isUsableReply(const nlohmann::json& reply);
    // The layout for the device kind and the key window: "scalefactor", "frame", "color", "font".
    static nlohmann::json getPopupLayoutComponents();

    explicit ReviewPopupController(const nlohmann::json& reply);
    ~ReviewPopupController() override;

    void setDelegate(Pellow* delegate) { m_Delegate = delegate; }
    void setIdentity(const std::string& uid, const std::string& vid, const std::string& did, bool staging);
    bool showReviewPopup();
    void showReviewPopupWith(const std::function<void(bool)>& completion);
    // A button's title pressed: its word reported, stored and the prompt closed.
    void reviewPopupEventListener(const std::string& title);
    void sendPopupResultLog(const std::string& word);
    static std::string getSavedKey(const std::string& word);

    bool isShowing() const { return m_IsShowing; }
    const std::string& popupTitle() const { return m_PopupTitle; }
    const std::string& popupSubTitle() const { return m_PopupSubTitle; }
    const std::string& nextButtonTitle() const { return m_NextButtonTitle; }
    const std::string& noButtonTitle() const { return m_NoButtonTitle; }
    const std::string& yesButtonTitle() const { return m_YesButtonTitle; }
    UIView* popupContainerView() const { return m_Container.get(); }
    UIButton* button(const std::string& word) const;

private:
    void makePopupView();

    Pellow* m_Delegate = nullptr;
    nlohmann::json m_JsonData;
    std::string m_Did, m_Uid, m_Vid, m_RedirectURL, m_Language;
    std::string m_PopupTitle, m_PopupSubTitle, m_NextButtonTitle, m_NoButtonTitle, m_YesButtonTitle;
    bool m_IsStaging = false;
    bool m_IsShowing = false;
    std::shared_ptr<UIView> m_Container;
    std::shared_ptr<UIButton> m_Next, m_No, m_Yes;
};
