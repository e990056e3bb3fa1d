#include "windows/link/CommandInput.h"

#include <string>
#include <thread>

#include "protocol/LinkFrames.h"
#include "windows/wintext/WinText.h"

namespace tarvisk::link {

namespace {

// After the input has ended, the link's window has this long to finish what it is doing (a send
// to a game that hangs) before the process ends anyway.
constexpr DWORD QuitGraceMs = 5000;

void PostCommand(HWND window, scan::LinkCommand command)
{
    PostMessageW(window, WM_LINK_COMMAND, static_cast<WPARAM>(command), 0);
}

void ReadCommands(HANDLE input, HWND window, FrameSink& frames)
{
    win::ReadLines(input, [&](std::string_view line) {
        if (const auto command = scan::ParseLinkCommand(line))
            PostCommand(window, *command);
        else
            frames.Emit(scan::TextFrame(scan::LinkFrameType::Notice, "Unknown command: " + std::string(line)));
    });
    PostCommand(window, scan::LinkCommand::Quit);
    Sleep(QuitGraceMs);
    ExitProcess(0);
}

}  // namespace

void StartCommandInput(HANDLE input, HWND linkWindow, FrameSink& frames)
{
    std::thread([input, linkWindow, &frames] { ReadCommands(input, linkWindow, frames); }).detach();
}

}  // namespace tarvisk::link
