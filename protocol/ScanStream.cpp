// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ScanStream.h"

#include <limits>

namespace tarvisk::scan {

namespace {

constexpr std::size_t IntSize = 4;
constexpr std::size_t MaxCount = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

std::string Describe(std::string_view block, std::size_t offset, std::string_view problem) {
    std::string text(block);
    text += ", offset ";
    text += std::to_string(offset);
    text += ": ";
    text += problem;
    return text;
}

}  // namespace

// ---- writer ----

void ScanWriter::PutByte(std::uint8_t value) {
    if (position_ >= view_.size()) {
        overflowed_ = true;
        return;
    }
    view_[position_++] = value;
}

void ScanWriter::PutInt(std::int32_t value) {
    // Shifts on the unsigned value give the same bytes on any host byte order.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) PutByte(static_cast<std::uint8_t>(bits >> shift));
}

void ScanWriter::PutStr(std::string_view text) {
    PutCount(text.size());
    if (overflowed_) return;
    for (const char c : text) PutByte(static_cast<std::uint8_t>(c));
}

void ScanWriter::PutCount(std::size_t count) {
    if (count > MaxCount) {
        overflowed_ = true;
        return;
    }
    PutInt(static_cast<std::int32_t>(count));
}

void ScanWriter::PutIntList(const std::vector<std::int32_t>& values) {
    PutCount(values.size());
    for (const std::int32_t value : values) PutInt(value);
}

// ---- reader ----

ScanDecodeError::ScanDecodeError(std::string_view block, std::size_t offset, std::string_view problem)
    : std::runtime_error(Describe(block, offset, problem)), offset_(offset) {}

void ScanReader::Fail(std::size_t offset, std::string_view problem) const {
    throw ScanDecodeError(block_, offset, problem);
}

void ScanReader::Need(std::size_t count, std::string_view what) const {
    if (count > Remaining())
        Fail(position_, std::string(what) + " needs " + std::to_string(count) + " bytes, the block has " +
                            std::to_string(Remaining()) + " left");
}

std::uint8_t ScanReader::GetByte() {
    Need(1, "a byte");
    return bytes_[position_++];
}

std::int32_t ScanReader::GetInt() {
    Need(IntSize, "an Int32");
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < IntSize; ++i) bits |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
    position_ += IntSize;
    return static_cast<std::int32_t>(bits);
}

std::int32_t ScanReader::GetNonNegativeInt(std::string_view what) {
    const std::size_t start = position_;
    const std::int32_t value = GetInt();
    if (value < 0) Fail(start, "negative " + std::string(what) + " " + std::to_string(value));
    return value;
}

std::string ScanReader::GetStr() {
    const std::size_t start = position_;
    const auto length = static_cast<std::size_t>(GetNonNegativeInt("string length"));
    if (length > Remaining())
        Fail(start,
             "string length " + std::to_string(length) + " exceeds the " + std::to_string(Remaining()) + " bytes left");
    const auto* first = reinterpret_cast<const char*>(bytes_.data() + position_);
    position_ += length;
    return std::string(first, length);
}

std::size_t ScanReader::GetCount(std::size_t minElementSize, std::string_view what) {
    const std::size_t start = position_;
    const auto count = static_cast<std::size_t>(GetNonNegativeInt(std::string(what) + " count"));
    // Division, not multiplication: a count near 2^31 times an element size would wrap on a
    // 32-bit host.
    if (minElementSize > 0 && count > Remaining() / minElementSize)
        Fail(start, std::string(what) + " count " + std::to_string(count) + " cannot fit in the " +
                        std::to_string(Remaining()) + " bytes left");
    return count;
}

std::vector<std::int32_t> ScanReader::GetIntList(std::string_view what) {
    return GetList<std::int32_t>(IntSize, what, [](ScanReader& r) { return r.GetInt(); });
}

}  // namespace tarvisk::scan
