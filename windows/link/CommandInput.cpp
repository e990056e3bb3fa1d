#include "windows/link/CommandInput.h"

#include <string>
#include <thread>

#include "protocol/LinkFrames.h"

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
    std::string pending;
    char buffer[256];
    DWORD count = 0;
    while (ReadFile(input, buffer, sizeof buffer, &count, nullptr) && count > 0) {
        pending.append(buffer, count);
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (const auto command = scan::ParseLinkCommand(line))
                PostCommand(window, *command);
            else
                frames.Emit(scan::TextFrame(scan::LinkFrameType::Notice, "Unknown command: " + line));
        }
        if (pending.size() > 4096)
            pending.clear();  // no command is this long
    }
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
