#pragma once

// The application icon has the lowest id, so the shell shows it for the exe.
#define IDI_QUILLMERE 1
