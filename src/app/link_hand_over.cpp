/*
 * Decides what happens to an address found on this start's command line: it goes over the user's
 * pipe to a running instance, onto the clipboard when that cannot be done, or back to the caller
 * to open. The caller reads `handled` first and goes on with the start only while it is false.
 */
#include "app/link_hand_over.h"

#include <windows.h>

#include "core/link_message.h"
#include "engine/single_instance.h"
#include "platform/win32/link_hand_over.h"
#include "platform/win32/link_pipe.h"
#include "platform/win32/wide.h"

namespace quillmere {

StartLink HandOverArrivingLink() {
    StartLink start;
    start.address = ArrivingAddress(win32::FromWide(::GetCommandLineW()));
    if (!start.address) return start;
    // Tested before the pipe is tried, so the outcome is the same whether or not an instance runs.
    if (start.address->size() > kMaxLinkAddressUnits) {
        win32::LeaveLinkOnClipboard(*start.address, TextId::LinkTooLong);
        start.handled = true;
        return start;
    }
    const std::optional<std::wstring> pipeName = win32::OwnLinkPipeName();
    // A process that cannot name its user's pipe has no Quillmere to reach: it is the program.
    if (!pipeName) return start;
    win32::HandOver handOver =
        win32::HandOverLink(*start.address, {*pipeName, win32::ToWide(kSingleInstanceMutex)});
    switch (handOver.end) {
        case win32::HandOverEnd::Taken:
            start.handled = true;
            break;
        case win32::HandOverEnd::NotRunning:
            // `handled` stays false and the address stays set, so the caller starts up and opens
            // it itself.
            start.instance = std::move(handOver.instance);
            break;
        case win32::HandOverEnd::NotTaken:
            win32::LeaveLinkOnClipboard(*start.address, TextId::LinkNotTaken);
            start.handled = true;
            break;
        case win32::HandOverEnd::Refused:
            win32::LeaveLinkOnClipboard(*start.address, TextId::LinkRefusedByElevated);
            start.handled = true;
            break;
    }
    return start;
}

}  // namespace quillmere
