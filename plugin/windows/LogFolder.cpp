// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>

#include "plugin/windows/WindowsParts.h"

namespace tarvisk::plugin {

namespace {

std::wstring Wide(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// Creates `folder` and any missing parents.
bool CreateFolders(const std::wstring& folder) {
    if (folder.empty()) return false;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::size_t parent = folder.find_last_of(L"\\/");
    if (parent != std::wstring::npos && parent > 0 && folder[parent - 1] != L':')
        CreateFolders(folder.substr(0, parent));
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

bool LogFolder::Append(const std::string& fileName, const std::string& text) {
    const std::wstring folder = hostFolder_ + L"Logs";
    const std::wstring path = CreateFolders(folder) ? folder + L"\\" + Wide(fileName) : Wide(fileName);
    FILE* file = _wfopen(path.c_str(), L"ab");
    bool written = file != nullptr;
    if (file != nullptr) {
        const std::string line = text + "\r\n";
        written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
        written = std::fflush(file) == 0 && written;
        written = std::fclose(file) == 0 && written;
    }
    if (!written) MessageBoxW(nullptr, (L"Ошибка при записи лога [" + path + L"]").c_str(), L"ERROR", MB_OK);
    return written;
}

}  // namespace tarvisk::plugin
