// The little the program asks of the operating system itself.
#pragma once

namespace VOREN {

// Hides the console window the program was started with (Windows only).
void HideConsoleWindow();

// Makes the folder holding the executable the working directory, so
// "resources/..." is found beside it wherever the program was started from.
// False (with a message) when the folder cannot be found or entered.
bool ChangeToExecutableDirectory();

} // namespace VOREN
