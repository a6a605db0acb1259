// The system font of the dialogs' labels. Depends on nothing.
#pragma once

inline constexpr const char* kDialogFont = "Arial";
