// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/ScanReceiver.h"

#include <string>

#include "protocol/LinkFrames.h"

namespace tarvisk::link {

using scan::BlockKind;
using scan::ScanCode;

ScanReceiver::ScanReceiver(GamePlatform& platform, GameWatch& watch, FrameSink& frames)
    : platform_(platform), watch_(watch), frames_(frames) {}

void ScanReceiver::OnScanMessage(std::int64_t wParam, std::int64_t lParam) {
    const auto code = scan::ToScanCode(wParam);
    if (!code) return;
    const BlockKind kind = scan::KindOfCode(*code);
    if (*code == scan::ReadyCode(kind)) {
        TakeBlock(kind, lParam);
    } else if (*code == scan::FailedCode(kind)) {
        received_.TakeFailure(kind);
        frames_.Emit(scan::CodeFrame(scan::LinkFrameType::ScanFailed, *code));
        watch_.OnScanFailed(*code);
    }
    // Requests and acknowledgements are meant for the game, not for the link.
}

void ScanReceiver::TakeBlock(BlockKind kind, std::int64_t announcedSize) {
    const std::string name(scan::BlockName(kind));
    std::size_t size = 0;
    try {
        size = scan::CheckedBlockSize(kind, announcedSize);
    } catch (const scan::ScanDecodeError& error) {
        return Refuse(error.what());
    }
    if (size > scan::MaxLinkFramePayload)
        return Refuse(name + ": a block of " + std::to_string(size) + " bytes is larger than any game holds");

    const auto block = platform_.ReadBlock(name, size);
    if (!block) return Refuse(name + ": cannot be opened with " + std::to_string(size) + " bytes");
    try {
        received_.Take(kind, *block);
    } catch (const scan::ScanDecodeError& error) {
        return Refuse(error.what());
    }

    if (watch_.GameWindow() != 0) platform_.SendScan(watch_.GameWindow(), scan::TakenCode(kind));
    frames_.Emit(scan::BlockFrame(kind, *block));
    // The window takes heroes and towns over, and that stops the watch.
    if (kind == BlockKind::Hero || kind == BlockKind::Town) watch_.Stop();
}

void ScanReceiver::Refuse(const std::string& why) {
    frames_.Emit(scan::TextFrame(scan::LinkFrameType::Notice, "Refused: " + why));
}

}  // namespace tarvisk::link
