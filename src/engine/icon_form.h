#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/icon_image.h"
#include "platform/desktop.h"

namespace quillmere {

class TForm1;

// The floating icon window's state that the start-up and the settings rely on.
class TIconForm {
public:
    TIconForm(Desktop& desktop, TForm1& form1) : desktop_(desktop), form1_(form1) {}

    // Waits for the settings window's start sequence, then takes its own two settings and
    // refills the no-hotkey combo box from the slot captions.
    void FormCreate();

    int NoHotKeyBrowserID = 1;
    bool IsMouseOnImgIcon = false;
    bool IconMoving = false;
    std::u16string URLByDragDrop;
    bool MenuDeleteURLOnSwitchChecked = false;
    // One icon per slot, index = slot index; none stands for the application's icon.
    std::vector<std::optional<IconImage>> ImageList1;

private:
    Desktop& desktop_;
    TForm1& form1_;
};

}  // namespace quillmere
