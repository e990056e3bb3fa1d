// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-link: the window's link to the running game. It watches for the game's main window,
// has the game load the plugin, asks for heroes, towns, the date and weeks, and forwards every
// block the plugin publishes, once decoded and acknowledged, as a frame on its standard output.
// Commands come on its standard input; it ends when that input ends.
//
//   tarvisk-link [--tick-ms N]     N: milliseconds between two ticks of the game watch (1000)

#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>

#include "protocol/LinkFrames.h"
#include "windows/link/CommandInput.h"
#include "windows/link/FrameOutput.h"
#include "windows/link/LinkWindow.h"

namespace {

constexpr UINT DefaultTickMs = 1000;

bool ParseTickMs(int argc, wchar_t** argv, UINT& tickMs) {
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) != L"--tick-ms" || i + 1 == argc) return false;
        wchar_t* end = nullptr;
        const unsigned long value = std::wcstoul(argv[++i], &end, 10);
        if (*end != L'\0' || value < 10 || value > 60000) return false;
        tickMs = static_cast<UINT>(value);
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    UINT tickMs = DefaultTickMs;
    if (!ParseTickMs(argc, argv, tickMs)) {
        std::fputws(L"usage: tarvisk-link [--tick-ms 10..60000]\n", stderr);
        return 2;
    }
    // Shared with the input's reader, which may still answer a line after the window has ended.
    const auto output = std::make_shared<tarvisk::link::FrameOutput>(GetStdHandle(STD_OUTPUT_HANDLE));
    output->Emit(tarvisk::scan::HelloFrame());
    tarvisk::link::LinkWindow window(*output, tickMs);
    tarvisk::link::StartCommandInput(GetStdHandle(STD_INPUT_HANDLE), window.Handle(), output);
    const int status = window.Run();
    output->Close();
    return status;
}
