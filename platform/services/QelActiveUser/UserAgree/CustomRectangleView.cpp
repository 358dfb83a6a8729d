#include "platform/services/QelActiveUser/UserAgree/CustomRectangleView.h"

#include "platform/services/QelActiveUser/UserAgree/UIImageEffects.h"
#include "stand-ins/uikit/Foundation.h"

void CustomRectangleView::setupLayout()
{
    static const char* const kPieces[] = {
        "00_board_textbox_edge_1.png",     "00_board_textbox_edge_2.png",      "00_board_textbox_edge_3.png",
        "00_board_textbox_edge_4.png",     "00_board_textbox_side_left.png",   "00_board_textbox_side_right.png",
        "00_board_textbox_center_top.png", "00_board_textbox_center_down.png",
    };
    for (const char* name : kPieces)
        addSubview(std::make_shared<UIImageView>(UIImageBundle::imageNamed(name, resourceBundle.get())));
    m_Center = std::make_shared<UIView>();
    const CGFloat grey = colorType == 0 ? 0.84375 : 0.05859375;
    m_Center->setBackgroundColor(UIColorWhite(grey, 1));
    addSubview(m_Center);
    for (const char* rule :
         {"V:|[leftTopEdge(==11)][leftSide][leftBottomEdge(==11)]|",
          "V:|[centerTop(==11)][centerView][centerBottom(==11)]|",
          "V:|[rightTopEdge(==11)][rightSide][rightBottomEdge(==11)]|",
          "H:|[leftTopEdge(==11)][centerTop][rightTopEdge(==11)]|", "H:|[leftSide(==11)][centerView][rightSide(==11)]|",
          "H:|[leftBottomEdge(==11)][centerBottom][rightBottomEdge(==11)]|"})
        addLayoutRule(rule);
}

KESTO_REGISTER_CLASS(CustomRectangleView);
