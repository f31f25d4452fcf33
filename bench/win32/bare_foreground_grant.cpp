// The least any hand-over of a link to a running program can cost: a process that lets another
// come to the front (AllowSetForegroundWindow, as the handing process does for the program that
// takes the link) and ends. It links like Quillmere.exe (static, GUI subsystem) and imports only
// what the call needs, so the link road's figures are read against it.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Whether the grant was taken changes nothing of what the process costs.
    (void)::AllowSetForegroundWindow(ASFW_ANY);
    return 0;
}
