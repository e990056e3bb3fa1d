// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts that may pass 64 bits: a search pass estimates 4 to the power of its depth, up to 4^40.
// Where the compiler has a 128-bit integer (GCC and Clang on 64-bit targets) the count is that;
// elsewhere (32-bit targets, MSVC) it is WideUnsigned, a 128-bit unsigned number with the few
// operations the search needs. Both behave alike: wrapping arithmetic modulo 2^128.

#include <cstdint>

namespace tarvisk {

class WideUnsigned {
public:
    constexpr WideUnsigned(unsigned long long value = 0) noexcept : hi_(0), lo_(value) {}

    explicit constexpr operator bool() const noexcept { return hi_ != 0 || lo_ != 0; }
    // The low 64 bits, as a cast of a 128-bit integer gives them.
    explicit constexpr operator uint64_t() const noexcept { return lo_; }
    explicit constexpr operator int64_t() const noexcept { return static_cast<int64_t>(lo_); }
    explicit constexpr operator uint32_t() const noexcept { return static_cast<uint32_t>(lo_); }
    explicit constexpr operator int() const noexcept { return static_cast<int>(lo_); }
    explicit constexpr operator double() const noexcept {
        return static_cast<double>(hi_) * 18446744073709551616.0 + static_cast<double>(lo_);
    }

    friend constexpr bool operator==(const WideUnsigned& a, const WideUnsigned& b) noexcept {
        return a.hi_ == b.hi_ && a.lo_ == b.lo_;
    }
    friend constexpr bool operator<(const WideUnsigned& a, const WideUnsigned& b) noexcept {
        return a.hi_ != b.hi_ ? a.hi_ < b.hi_ : a.lo_ < b.lo_;
    }
    friend constexpr bool operator>(const WideUnsigned& a, const WideUnsigned& b) noexcept { return b < a; }
    friend constexpr bool operator<=(const WideUnsigned& a, const WideUnsigned& b) noexcept { return !(b < a); }
    friend constexpr bool operator>=(const WideUnsigned& a, const WideUnsigned& b) noexcept { return !(a < b); }

    friend constexpr WideUnsigned operator+(const WideUnsigned& a, const WideUnsigned& b) noexcept {
        const uint64_t lo = a.lo_ + b.lo_;
        return {a.hi_ + b.hi_ + (lo < a.lo_ ? 1 : 0), lo};
    }
    friend constexpr WideUnsigned operator-(const WideUnsigned& a, const WideUnsigned& b) noexcept {
        return {a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0), a.lo_ - b.lo_};
    }
    friend constexpr WideUnsigned operator*(const WideUnsigned& a, const WideUnsigned& b) noexcept {
        const WideUnsigned low = MultiplyWide(a.lo_, b.lo_);
        return {low.hi_ + a.hi_ * b.lo_ + a.lo_ * b.hi_, low.lo_};
    }
    friend constexpr WideUnsigned operator/(const WideUnsigned& a, const WideUnsigned& b) noexcept {
        WideUnsigned quotient, remainder;
        Divide(a, b, quotient, remainder);
        return quotient;
    }
    friend constexpr WideUnsigned operator%(const WideUnsigned& a, const WideUnsigned& b) noexcept {
        WideUnsigned quotient, remainder;
        Divide(a, b, quotient, remainder);
        return remainder;
    }
    friend constexpr WideUnsigned operator&(const WideUnsigned& a, const WideUnsigned& b) noexcept {
        return {a.hi_ & b.hi_, a.lo_ & b.lo_};
    }
    friend constexpr WideUnsigned operator<<(const WideUnsigned& a, int shift) noexcept {
        if (shift <= 0) return a;
        if (shift >= 128) return {};
        if (shift >= 64) return {a.lo_ << (shift - 64), 0};
        return {(a.hi_ << shift) | (a.lo_ >> (64 - shift)), a.lo_ << shift};
    }
    friend constexpr WideUnsigned operator>>(const WideUnsigned& a, int shift) noexcept {
        if (shift <= 0) return a;
        if (shift >= 128) return {};
        if (shift >= 64) return {0, a.hi_ >> (shift - 64)};
        return {a.hi_ >> shift, (a.lo_ >> shift) | (a.hi_ << (64 - shift))};
    }

    constexpr WideUnsigned& operator+=(const WideUnsigned& b) noexcept { return *this = *this + b; }
    constexpr WideUnsigned& operator-=(const WideUnsigned& b) noexcept { return *this = *this - b; }
    constexpr WideUnsigned& operator*=(const WideUnsigned& b) noexcept { return *this = *this * b; }
    constexpr WideUnsigned& operator/=(const WideUnsigned& b) noexcept { return *this = *this / b; }
    constexpr WideUnsigned& operator++() noexcept { return *this += 1; }

private:
    constexpr WideUnsigned(uint64_t hi, uint64_t lo) noexcept : hi_(hi), lo_(lo) {}

    // The full 128-bit product of two 64-bit numbers, from their 32-bit halves.
    static constexpr WideUnsigned MultiplyWide(uint64_t a, uint64_t b) noexcept {
        const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
    }

    // Long division, a bit at a time: only progress reports and printing divide. Division by 0
    // gives 0 and 0 (a count is never divided by 0).
    static constexpr void Divide(WideUnsigned a, WideUnsigned b, WideUnsigned& quotient,
                                 WideUnsigned& remainder) noexcept {
        quotient = {};
        remainder = {};
        if (!b) return;
        for (int bit = 127; bit >= 0; --bit) {
            remainder = remainder << 1;
            if (((a >> bit).lo_ & 1) != 0) remainder.lo_ |= 1;
            if (remainder >= b) {
                remainder -= b;
                quotient = quotient + (WideUnsigned{1} << bit);
            }
        }
    }

    uint64_t hi_;
    uint64_t lo_;
};

// TARVISK_NO_INT128 forces the portable class, so a build here proves it compiles.
#if defined(__SIZEOF_INT128__) && !defined(TARVISK_NO_INT128)
#define TARVISK_NATIVE_WIDE_COUNT 1
using WideCount = unsigned __int128;
#else
using WideCount = WideUnsigned;
#endif

}  // namespace tarvisk
