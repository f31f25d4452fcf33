#pragma once

#include "platform/desktop.h"

namespace quillmere {

class TForm1;
class TIconForm;
class ListWindowView;

// The browser list window's behaviour: a pick hands the waiting URL to the picked browser, or
// starts that browser without a page.
class TToBrowserForm {
public:
    TToBrowserForm(Desktop& desktop, TForm1& form1, TIconForm& iconForm, ListWindowView& window)
        : desktop_(desktop), form1_(form1), iconForm_(iconForm), window_(window) {}

    // Fills the icon window's image list with every slot's picture, in slot order.
    void FormCreate();
    void OpenInListedBrowser(int browserId);

private:
    Desktop& desktop_;
    TForm1& form1_;
    TIconForm& iconForm_;
    ListWindowView& window_;
};

}  // namespace quillmere
