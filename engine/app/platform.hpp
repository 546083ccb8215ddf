// The little the program asks of the operating system itself.
#pragma once

#include <string>

namespace VOREN {

// Windows: hides a console window opened for the program alone, and when the
// program has no standard output or error (a GUI program started from
// Explorer) sends both to %LOCALAPPDATA%\Dyadra\dyadra.log. Elsewhere nothing.
void HideConsoleWindow();

#ifdef _WIN32
// File names in std::string are in the ANSI code page on Windows, the one
// fopen and the file streams read them in. Empty when a name does not fit it.
std::wstring WideFileName(const std::string& name);
std::string NarrowFileName(const std::wstring& name);
#endif

// Makes the folder holding the executable the working directory, so
// "resources/..." is found beside it wherever the program was started from.
// False (with a message) when the folder cannot be found or entered.
bool ChangeToExecutableDirectory();

} // namespace VOREN
