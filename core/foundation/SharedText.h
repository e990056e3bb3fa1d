// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An unchanging text that copies share instead of copying its characters. A hero's name goes into
// every node of its development tree, and the search makes nodes by the million: a long name must
// cost a node no more than a short one.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvisk {

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text)
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    const std::string& str() const noexcept { return text_ ? *text_ : Empty(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }
    bool empty() const noexcept { return !text_; }
    size_t size() const noexcept { return str().size(); }
    void clear() noexcept { text_.reset(); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.text_ == b.text_ || a.str() == b.str();
    }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const SharedText& a, std::string_view b) { return a.str() + std::string(b); }
    friend std::string operator+(std::string_view a, const SharedText& b) { return std::string(a) + b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

private:
    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> text_;  // null for the empty text
};

}  // namespace tarvisk
