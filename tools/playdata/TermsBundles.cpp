/*
 * Draws flat-coloured PNG images and writes JSON layouts, JSON metadata and HTML pages into the
 * resource folders of the terms and notice screens. The terms entry point makes its bundle folder,
 * then fills it and one information bundle per brand; the notice entry point works by itself and
 * shares only the image writer. The image and text writers print the path they failed on and
 * return false, and their callers stop there, so files written earlier stay on disk.
 */
#include "tools/playdata/TermsBundles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/EAGL.h"

namespace playdata
{
namespace
{
namespace fs = std::filesystem;
using nlohmann::json;

struct Colour
{
    uint8_t r, g, b, a;
};

// One image at 1x (w x h points) and 2x, a flat colour with a one-pixel darker edge so the pieces
// show where they meet.
bool WriteImage(const fs::path& folder, const std::string& name, int w, int h, Colour c)
{
    for (int scale : {1, 2})
    {
        const int pw = w * scale, ph = h * scale;
        std::vector<uint8_t> px(static_cast<size_t>(pw) * ph * 4);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
            {
                // The edge is one pixel at both scales, so half a point at 2x. Its colour channels
                // are halved with integer division, 230, 191, 0 giving 115, 95, 0, while alpha is
                // kept.
                const bool edge = x == 0 || y == 0 || x == pw - 1 || y == ph - 1;
                uint8_t* p = &px[(static_cast<size_t>(y) * pw + x) * 4];
                p[0] = edge ? c.r / 2 : c.r;
                p[1] = edge ? c.g / 2 : c.g;
                p[2] = edge ? c.b / 2 : c.b;
                p[3] = c.a;
            }
        // UIKit's naming for high-resolution images: a 35 by 33 close button also gets a 70 by 66
        // file with @2x before the extension.
        const std::string file = name + (scale == 2 ? "@2x" : "") + ".png";
        if (!uikit::WritePNG((folder / file).string(), pw, ph, px.data()))
        {
            std::fprintf(stderr, "cannot write %s\n", (folder / file).c_str());
            return false;
        }
    }
    return true;
}

bool WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
    if (!out)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

json Frame(double x, double y, double w, double h)
{
    return json::array({x, y, w, h});
}

// The under-six screen's layout for a screen of w x h points (bars `barWidth` wide and
// `barHeight` high, the page inside the margins).
json AgreementLayout(double w, double h, double barWidth, double barHeight, double margin, double top)
{
    const json bar = json::array({json{{"class", "UIImageView"}, {"frame", Frame(0, 0, barWidth, barHeight)}}});
    // A braced list made up wholly of pairs that start with a string becomes a JSON object, any
    // other an array, so the three views stay a list. For 320 by 568 with margin 10 and top 37 the
    // web view is 300 by 494. The strips lie above the screen, at y -70 and -35 for a bar height
    // of 35.
    return {
        {"frame", Frame(0, 0, w, h)},
        {"subviews",
         {{{"class", "UIWebView"}, {"outlet", "mainView"}, {"frame", Frame(margin, top, w - 2 * margin, h - 2 * top)}},
          {{"class", "UIView"},
           {"outlet", "topFrameView"},
           {"frame", Frame(5, -2 * barHeight, barWidth, barHeight)},
           {"subviews", bar}},
          {{"class", "UIView"},
           {"outlet", "bottomFrameView"},
           {"frame", Frame(5, -barHeight, barWidth, barHeight)},
           {"subviews", bar}}}}};
}

// The pieces tile a 320 by 480 screen: the button ends at x 320 and y 33, where the web view
// starts and runs 447 down to 480. The two viewers differ only in the outlet name of their
// indicator.
json ViewerLayout(const char* indicatorOutlet)
{
    return {
        {"frame", Frame(0, 0, 320, 480)},
        {"subviews",
         {{{"class", "UIWebView"}, {"outlet", "webView"}, {"frame", Frame(0, 33, 320, 447)}},
          {{"class", "UIButton"},
           {"outlet", "closeButton"},
           {"frame", Frame(285, 0, 35, 33)},
           {"image", "00_close_btn.png"},
           {"action", "confirmBtnClick:"}},
          {{"class", "UIActivityIndicatorView"}, {"outlet", indicatorOutlet}, {"frame", Frame(150, 230, 20, 20)}}}}};
}

bool WriteResources(const fs::path& bundle)
{
    const Colour steel{70, 100, 140, 255}, gold{230, 191, 0, 255}, light{216, 216, 216, 255}, dark{15, 15, 15, 255};
    for (const char* brand : {"astrel", "orvane"})
    {
        const fs::path folder = bundle / brand;
        fs::create_directories(folder);
        for (const char* bar : {"top", "down"})
        {
            // Equal heights let the left, middle and right pieces meet in one bar; with the logo
            // and both scales that is 16 files per brand.
            const std::string base = std::string("00_board_") + bar;
            if (!WriteImage(folder, base + "_l", 10, 35, steel) || !WriteImage(folder, base + "_m", 20, 35, steel) ||
                !WriteImage(folder, base + "_r", 10, 35, steel) || !WriteImage(folder, base + "_logo", 60, 20, gold))
                return false;
        }
    }
    struct Piece
    {
        const char* name;
        int w, h;
        Colour colour;
    } pieces[] = {
        {"00_btn_default_l", 10, 40, light},
        {"00_btn_default_m_1", 20, 40, light},
        {"00_btn_default_r", 10, 40, light},
        {"00_btn_select_l", 10, 40, gold},
        {"00_btn_select_m_1", 20, 40, gold},
        {"00_btn_select_r", 10, 40, gold},
        {"00_check_btn", 25, 24, gold},
        {"00_close_btn", 35, 33, dark},
        {"00_board_textbox_edge_1", 11, 11, light},
        {"00_board_textbox_edge_2", 11, 11, light},
        {"00_board_textbox_edge_3", 11, 11, light},
        {"00_board_textbox_edge_4", 11, 11, light},
        {"00_board_textbox_side_left", 11, 11, light},
        {"00_board_textbox_side_right", 11, 11, light},
        {"00_board_textbox_center_top", 11, 11, light},
        {"00_board_textbox_center_down", 11, 11, light},
    };
    // These go into the bundle's root, not a brand folder; 00_close_btn is the image the viewer
    // layouts name.
    for (const Piece& p : pieces)
        if (!WriteImage(bundle, p.name, p.w, p.h, p.colour))
            return false;
    // Portrait bars are 10 points narrower than the screen, 310 of 320 and 758 of 768, which with
    // their x of 5 leaves 5 on either side.
    const std::pair<const char*, json> layouts[] = {
        {"AgreementPortraitiPhone", AgreementLayout(320, 568, 310, 35, 10, 37)},
        {"AgreementLandscapeiPhone", AgreementLayout(568, 320, 470, 35, 10, 37)},
        {"AgreementPortraitiPad", AgreementLayout(768, 1024, 758, 70, 20, 80)},
        {"AgreementLandscapeiPad", AgreementLayout(1024, 768, 1014, 70, 20, 80)},
        {"AgreementTermsUIController", ViewerLayout("activityIndicator")},
        {"AgreementTermsUIALController", ViewerLayout("activityView")},
    };
    for (const auto& [name, layout] : layouts)
        if (!WriteText(bundle / (std::string(name) + ".json"), layout.dump(2)))
            return false;
    return true;
}

bool WriteAppInfo(const fs::path& bundle)
{
    fs::create_directories(bundle);
    // Countries of the shipped terms texts; the default device (no SIM, "US") matches none, so
    // only a device of these countries sees the local terms when the gateway does not answer.
    const json list = json::array({
        {{"mcc", {440, 441}}, {"country", {"JP"}}, {"version", 1}, {"file", "terms_ja.html"}},
        {{"mcc", {450}}, {"country", {"KR"}}, {"version", 1}, {"file", "terms_ko.html"}},
    });
    if (!WriteText(bundle / "au_terms_meta.json", list.dump(2)))
        return false;
    // The file names must match the file entries of the list above.
    for (const auto& [file, title] : {std::pair{"terms_ja.html", "利用規約"}, std::pair{"terms_ko.html", "이용약관"}})
    {
        // The titles are not ASCII, so the page declares its charset; without it a web view may
        // read the UTF-8 bytes in another encoding.
        const std::string page = std::string("<html><head><meta charset=\"utf-8\"><title>") + title +
                                 "</title></head><body><h1>" + title +
                                 "</h1><a href=\"qel://activeuser?agreement=1\">OK</a></body></html>";
        if (!WriteText(bundle / file, page))
            return false;
    }
    return true;
}
} // namespace

bool WriteNoticeBundle(const std::string& bundleFolder)
{
    const fs::path folder = fs::path(bundleFolder) / "PellowResource.bundle" / "Contents" / "Resources";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    // Natural sizes in the design's points: the tall set fits the 492 by 900 panel, the wide set
    // the 842 by 550 one.
    const Colour frame{236, 236, 236, 255}, box{250, 250, 250, 255}, close{90, 90, 90, 255};
    // The heights add up to the panels: 820 and 80 make 900, 480 and 70 make 550. In the tall set
    // the 380 and 112 wide boxes also add up to the width of 492. The check_d and check_s pictures
    // of a set match in size, so one can replace the other without moving anything.
    const struct
    {
        const char* name;
        int w, h;
        Colour c;
    } images[] = {
        {"0_length_outline", 492, 820, frame},    {"1_length_box_check_d", 380, 80, box},
        {"1_length_box_check_s", 380, 80, close}, {"2_length_box_close", 112, 80, close},
        {"0_wide_outline", 842, 480, frame},      {"1_wide_box_check_d", 600, 70, box},
        {"1_wide_box_check_s", 600, 70, close},   {"2_wide_box_close", 160, 70, close},
        {"btn_native_X", 30, 30, close},          {"01_article-box_review", 540, 300, box},
    };
    for (const auto& image : images)
        if (!WriteImage(folder, image.name, image.w, image.h, image.c))
            return false;
    return true;
}

bool WriteTermsBundles(const std::string& bundleFolder)
{
    const fs::path root(bundleFolder);
    std::error_code error;
    fs::create_directories(root / "QelActiveUserResources.bundle", error);
    if (error)
    {
        std::fprintf(stderr, "cannot make %s: %s\n", root.c_str(), error.message().c_str());
        return false;
    }
    // The information bundles make their own folders, and && skips them once an earlier part has
    // failed.
    return WriteResources(root / "QelActiveUserResources.bundle") &&
           WriteAppInfo(root / "QelAppInfoResources_astrel.bundle") &&
           WriteAppInfo(root / "QelAppInfoResources_orvane.bundle");
}
} // namespace playdata
