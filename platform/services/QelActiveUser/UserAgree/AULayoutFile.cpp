#include "platform/services/QelActiveUser/UserAgree/AULayoutFile.h"

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/UserAgree/UIImageEffects.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/WebView.h"

namespace
{
CGRect FrameOf(const nlohmann::json& node)
{
    const nlohmann::json* f = node.contains("frame") ? &node["frame"] : nullptr;
    if (f == nullptr || !f->is_array() || f->size() != 4)
        return CGRect{};
    for (const nlohmann::json& v : *f)
        if (!v.is_number())
            return CGRect{};
    return CGRectMake((*f)[0].get<double>(), (*f)[1].get<double>(), (*f)[2].get<double>(), (*f)[3].get<double>());
}

std::string Text(const nlohmann::json& node, const char* key)
{
    return node.contains(key) && node[key].is_string() ? node[key].get<std::string>() : std::string();
}

std::shared_ptr<UIView> Make(const std::string& cls)
{
    if (cls == "UIWebView")
        return std::make_shared<UIWebView>();
    if (cls == "UIButton")
        return UIButton::buttonWithType(UIButtonTypeCustom);
    if (cls == "UIImageView")
        return std::make_shared<UIImageView>();
    if (cls == "UIActivityIndicatorView")
        return std::make_shared<UIActivityIndicatorView>();
    if (cls == "UIView" || cls.empty())
        return std::make_shared<UIView>();
    return nullptr;
}

// Depth is bounded: a file nesting deeper is refused rather than followed.
constexpr int kMaxDepth = 16;

bool Build(const nlohmann::json& node, UIView& parent, const NSBundle* bundle, AULayout& out, int depth)
{
    if (!node.contains("subviews"))
        return true;
    if (!node["subviews"].is_array() || depth > kMaxDepth)
        return false;
    for (const nlohmann::json& child : node["subviews"])
    {
        if (!child.is_object())
            return false;
        std::shared_ptr<UIView> view = Make(Text(child, "class"));
        if (view == nullptr)
            return false;
        view->setFrame(FrameOf(child));
        const std::string image = Text(child, "image");
        if (!image.empty())
        {
            if (auto* imageView = dynamic_cast<UIImageView*>(view.get()))
                imageView->setImage(UIImageBundle::imageNamed(image, bundle));
            else if (auto* button = dynamic_cast<UIButton*>(view.get()))
                button->setImage(UIImageBundle::imageNamed(image, bundle));
        }
        const std::string outlet = Text(child, "outlet");
        if (!outlet.empty())
        {
            out.outlets[outlet] = view;
            const std::string action = Text(child, "action");
            if (!action.empty())
                out.actions[outlet] = action;
        }
        parent.addSubview(view);
        if (!Build(child, *view, bundle, out, depth + 1))
            return false;
    }
    return true;
}
} // namespace

AULayout LoadLayoutFile(const std::string& name, const NSBundle* bundle)
{
    if (bundle == nullptr)
        return {};
    const std::string path = bundle->pathForResource(name, "json");
    if (path.empty())
        return {};
    const std::optional<std::string> text = uikit::ReadWholeFile(path);
    if (!text)
        return {};
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object())
        return {};
    AULayout out;
    out.root = std::make_shared<UIView>(FrameOf(root));
    if (!Build(root, *out.root, bundle, out, 0))
        return {};
    return out;
}
