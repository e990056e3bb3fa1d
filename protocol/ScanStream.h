// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The byte stream inside a scan block: Int32 little-endian whatever the host, Str as an Int32
// byte count and the bytes, lists as an Int32 count and the elements. No header, padding or
// checksum.
//
// The writer fills a buffer the publisher sized exactly; it never writes past the end and
// remembers that it tried, so the publisher can withhold a block whose size was miscomputed
// instead of corrupting the memory behind it (it runs inside the game, so it throws nothing).
//
// The reader trusts nothing in the block: every count, length and value it reads is checked
// against the bytes that remain before anything is allocated or read, and a violation raises
// ScanDecodeError naming the block and the offset.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvisk::scan {

class ScanWriter {
public:
    explicit ScanWriter(std::span<std::uint8_t> view) : view_(view) {}

    void PutByte(std::uint8_t value);
    void PutInt(std::int32_t value);
    void PutStr(std::string_view text);
    // The count that opens a list; the caller then puts the elements.
    void PutCount(std::size_t count);
    void PutIntList(const std::vector<std::int32_t>& values);

    std::size_t Position() const { return position_; }
    // A write was refused because it did not fit (or a count did not fit in an Int32).
    bool Overflowed() const { return overflowed_; }
    // Every byte of the buffer was written and nothing was refused.
    bool Complete() const { return !overflowed_ && position_ == view_.size(); }

private:
    std::span<std::uint8_t> view_;
    std::size_t position_ = 0;
    bool overflowed_ = false;
};

// A block that cannot be decoded. what() reads like "HeroScanMap, offset 12: negative string
// length -3".
class ScanDecodeError : public std::runtime_error {
public:
    ScanDecodeError(std::string_view block, std::size_t offset, std::string_view problem);
    std::size_t Offset() const { return offset_; }

private:
    std::size_t offset_;
};

class ScanReader {
public:
    // `block` names the block in error messages.
    ScanReader(std::span<const std::uint8_t> bytes, std::string_view block) : bytes_(bytes), block_(block) {}

    std::uint8_t GetByte();
    std::int32_t GetInt();
    std::string GetStr();
    // An Int32 that must not be negative (`what` names it in the error).
    std::int32_t GetNonNegativeInt(std::string_view what);
    // A list count: not negative, and small enough that `count` elements of at least
    // `minElementSize` bytes fit in what remains, so a corrupt count never allocates much.
    std::size_t GetCount(std::size_t minElementSize, std::string_view what);
    std::vector<std::int32_t> GetIntList(std::string_view what);

    // A list whose elements `getElement(reader)` reads.
    template <typename Element, typename GetElement>
    std::vector<Element> GetList(std::size_t minElementSize, std::string_view what, GetElement getElement) {
        const std::size_t count = GetCount(minElementSize, what);
        std::vector<Element> list;
        list.reserve(count);
        for (std::size_t i = 0; i < count; ++i) list.push_back(getElement(*this));
        return list;
    }

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }

    // Raises ScanDecodeError for this block at `offset`.
    [[noreturn]] void Fail(std::size_t offset, std::string_view problem) const;

private:
    void Need(std::size_t count, std::string_view what) const;

    std::span<const std::uint8_t> bytes_;
    std::string_view block_;
    std::size_t position_ = 0;
};

}  // namespace tarvisk::scan
