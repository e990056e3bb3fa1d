// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/GameMemory.h"

#include <algorithm>

namespace tarvisk::plugin {

namespace {

// Texts are read a page piece at a time, so a text that ends just before an unreadable page is
// still read whole.
constexpr GameAddr PageSize = 4096;

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

bool GameReader::Copy(GameAddr at, void* out, std::size_t size) {
    if (failed_) return false;
    if (size != 0 && !memory_.Read(at, out, size)) failed_ = true;
    return !failed_;
}

std::uint32_t GameReader::U32(GameAddr at) {
    std::uint8_t bytes[4] = {};
    return Copy(at, bytes, sizeof bytes) ? LittleEndian32(bytes) : 0;
}

std::uint8_t GameReader::U8(GameAddr at) {
    std::uint8_t value = 0;
    return Copy(at, &value, 1) ? value : 0;
}

std::vector<std::uint8_t> GameReader::Bytes(GameAddr at, std::size_t size) {
    std::vector<std::uint8_t> bytes(failed_ ? 0 : size);
    if (!Copy(at, bytes.data(), bytes.size())) bytes.clear();
    return bytes;
}

GameList GameReader::ListAt(GameAddr at) {
    GameList list;
    list.first = U32(at);
    list.end = U32(at + 4);
    list.head = at;
    return list;
}

std::size_t GameReader::Count(const GameList& list, std::size_t elementSize) {
    if (failed_ || list.first == 0 || list.end == 0) return 0;
    const std::size_t count = static_cast<GameAddr>(list.end - list.first) / elementSize;
    const bool holdsOwnHead = list.head != 0 && list.head - list.first < list.end - list.first;
    if (count > MaxListElements || holdsOwnHead) {
        failed_ = true;
        return 0;
    }
    return count;
}

std::vector<std::uint8_t> GameReader::Elements(const GameList& list, std::size_t elementSize) {
    return Bytes(list.first, Count(list, elementSize) * elementSize);
}

std::vector<std::uint32_t> GameReader::Words(GameAddr head) {
    const std::vector<std::uint8_t> bytes = Elements(ListAt(head), 4);
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = WordAt(bytes, 4 * i);
    return words;
}

template <typename Unit>
std::basic_string<Unit> GameReader::Text(GameAddr at) {
    std::basic_string<Unit> text;
    GameAddr next = at;
    while (!failed_) {
        // Up to the end of the page, never more than the text may still hold.
        const std::size_t toPageEnd = PageSize - next % PageSize;
        const std::size_t room = MaxTextLength - text.size();
        const std::size_t units = std::max<std::size_t>(1, std::min(toPageEnd / sizeof(Unit), room));
        std::basic_string<Unit> piece(units, Unit{});
        if (!Copy(next, piece.data(), units * sizeof(Unit))) break;
        const auto zero = piece.find(Unit{});
        if (zero != std::basic_string<Unit>::npos) {
            text.append(piece, 0, zero);
            return text;
        }
        text += piece;
        if (text.size() >= MaxTextLength) failed_ = true;
        next += static_cast<GameAddr>(units * sizeof(Unit));
    }
    return {};
}

std::string GameReader::Text8(GameAddr at) { return Text<char>(at); }

std::u16string GameReader::Text16(GameAddr at) { return Text<char16_t>(at); }

bool GameReader::Executable(GameAddr at) {
    if (!failed_ && !memory_.IsExecutable(at)) failed_ = true;
    return !failed_;
}

std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return LittleEndian32(bytes.data() + offset);
}

}  // namespace tarvisk::plugin
