// Entry point of the Windows test program. Besides running the tests it has
// one helper mode the executable-folder test starts in a copy of itself:
//   dyadra_windows_tests --report-folder OUT   enter the executable's folder
//                                              and write it to OUT (UTF-16)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/app/platform.hpp"

int main(int argc, char** argv) {
    int wideCount = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &wideCount);
    if (wide != nullptr && wideCount == 3 && std::wcscmp(wide[1], L"--report-folder") == 0) {
        if (!VOREN::ChangeToExecutableDirectory()) return 3;
        const std::wstring folder = std::filesystem::current_path().wstring();
        std::FILE* out = ::_wfopen(wide[2], L"wb");
        if (out == nullptr) return 4;
        const bool written = std::fwrite(folder.data(), sizeof(wchar_t), folder.size(), out) == folder.size();
        return std::fclose(out) == 0 && written ? 0 : 5;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
