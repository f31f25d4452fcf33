#pragma once

#include "ui/controls.h"

// Where the rules window puts its parts, in pixels at 96 DPI: the window and the painting of its
// rows share the columns.
namespace quillmere::ui::rules_layout {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;  // with its frame, within 800 pixels at 150 %
constexpr int kRowHeight = 26;
constexpr int kPictureSize = 20;

// Where each column of a row starts, from the list's left edge.
constexpr int kPatternColumn = 6;
constexpr int kProgramColumn = 250;
constexpr int kBrowserColumn = 404;

constexpr DesignRect kListLabelRect{10, 10, 620, 16};
constexpr DesignRect kPatternHeadingRect{11 + kPatternColumn, 30, 230, 16};
constexpr DesignRect kProgramHeadingRect{11 + kProgramColumn, 30, 150, 16};
constexpr DesignRect kBrowserHeadingRect{11 + kBrowserColumn, 30, 214, 16};
constexpr DesignRect kListRect{10, 48, 620, 160};  // six rows and the border
constexpr DesignRect kAddRect{10, 216, 96, 28};
constexpr DesignRect kEditRect{112, 216, 96, 28};
constexpr DesignRect kDeleteRect{214, 216, 96, 28};
constexpr DesignRect kMoveUpRect{316, 216, 96, 28};
constexpr DesignRect kMoveDownRect{418, 216, 96, 28};
constexpr DesignRect kEditorCaptionRect{10, 254, 620, 16};
constexpr DesignRect kPatternLabelRect{10, 278, 110, 16};
constexpr DesignRect kPatternRect{124, 274, 506, 24};
constexpr DesignRect kProgramLabelRect{10, 308, 110, 16};
constexpr DesignRect kProgramRect{124, 304, 190, 24};
constexpr DesignRect kBrowserLabelRect{324, 308, 90, 16};
constexpr DesignRect kBrowserRect{416, 304, 214, 240};
constexpr DesignRect kProblemRect{10, 336, 410, 30};
constexpr DesignRect kSaveRect{430, 336, 96, 28};
constexpr DesignRect kCancelRect{534, 336, 96, 28};
constexpr int kSeparatorTop = 374;
constexpr DesignRect kTestLabelRect{10, 388, 140, 16};
constexpr DesignRect kTestAddressRect{154, 384, 476, 24};
constexpr DesignRect kTestProgramLabelRect{10, 418, 140, 16};
constexpr DesignRect kTestProgramRect{154, 414, 190, 24};
constexpr DesignRect kResultPictureRect{10, 446, kPictureSize, kPictureSize};
constexpr DesignRect kResultRect{36, 448, 480, 16};
constexpr DesignRect kCloseRect{534, 442, 96, 28};

}  // namespace quillmere::ui::rules_layout
