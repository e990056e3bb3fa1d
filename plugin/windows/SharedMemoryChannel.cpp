// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "plugin/windows/WindowsParts.h"

namespace tarvisk::plugin {

std::span<std::uint8_t> SharedMemoryChannel::CreateBlock(scan::BlockKind kind, std::size_t size) {
    Block& block = blocks_[static_cast<int>(kind)];
    const std::string name(scan::BlockName(kind));
    const auto low = static_cast<DWORD>(size);
    block.mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, low, name.c_str());
    if (block.mapping == nullptr) return {};
    block.view = MapViewOfFile(block.mapping, FILE_MAP_ALL_ACCESS, 0, 0, size);
    if (block.view == nullptr) return {};
    return {static_cast<std::uint8_t*>(block.view), size};
}

void SharedMemoryChannel::ReleaseBlock(scan::BlockKind kind) {
    Block& block = blocks_[static_cast<int>(kind)];
    if (block.view != nullptr) UnmapViewOfFile(block.view);
    if (block.mapping != nullptr) CloseHandle(block.mapping);
    block = {};
}

void SharedMemoryChannel::Send(WindowId window, scan::ScanCode code, std::intptr_t lParam) {
    SendMessageW(reinterpret_cast<HWND>(window), scan::WM_SCAN, static_cast<WPARAM>(code), static_cast<LPARAM>(lParam));
}

}  // namespace tarvisk::plugin
