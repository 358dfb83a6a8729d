#pragma once
// Layout files of the terms module's resource bundle ("<name>.json"), the project's form of its
// interface files: a root view with subviews by class, each with a frame and optionally an
// outlet name, an image of the bundle and, for buttons, the action it sends:
//   {"frame": [0, 0, 320, 480], "subviews": [
//     {"class": "UIWebView", "outlet": "webView", "frame": [0, 33, 320, 447]},
//     {"class": "UIButton", "outlet": "closeButton", "frame": [285, 0, 35, 33],
//      "image": "00_close.png", "action": "confirmBtnClick:"}]}
// Known classes: UIView, UIWebView, UIButton, UIImageView, UIActivityIndicatorView.
#include <map>
#include <memory>
#include <string>

class NSBundle;
class UIView;

struct AULayout
{
    std::shared_ptr<UIView> root;
    std::map<std::string, std::shared_ptr<UIView>> outlets;
    // Button outlet name -> the action's selector.
    std::map<std::string, std::string> actions;
};

// The layout `name` of the bundle; none (root null) when the file is missing or not a layout.
AULayout LoadLayoutFile(const std::string& name, const NSBundle* bundle);
