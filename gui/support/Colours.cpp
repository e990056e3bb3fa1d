// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/Colours.h"

#include <algorithm>
#include <cmath>

namespace tarvisk::gui {

namespace {

// The relative luminance of a colour (sRGB channels made linear, weighted as the eye sees them).
double Luminance(const QColor& colour) {
    auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

bool IsDark(const QPalette& palette) { return palette.color(QPalette::Base).lightness() < 128; }

QColor WantedColour(const QPalette& palette) { return IsDark(palette) ? QColor(0x7c, 0xdc, 0x7c) : QColor(0, 128, 0); }

QColor UnwantedColour(const QPalette& palette) {
    return IsDark(palette) ? QColor(0xff, 0x80, 0x80) : QColor(0xc8, 0, 0);
}

QColor CurrentRowColour(const QPalette& palette) {
    constexpr float kTinge = 0.3f;
    const QColor base = palette.color(QPalette::Base), tinge = palette.color(QPalette::Highlight);
    auto mixed = [&](float from, float to) { return from + (to - from) * kTinge; };
    return QColor::fromRgbF(mixed(base.redF(), tinge.redF()), mixed(base.greenF(), tinge.greenF()),
                            mixed(base.blueF(), tinge.blueF()));
}

QPalette DarkPalette() {
    QPalette dark;
    const QColor window(0x2d, 0x2d, 0x30), base(0x1e, 0x1e, 0x20), text(0xee, 0xee, 0xee);
    for (auto [role, colour] : {std::pair{QPalette::Window, window},
                                {QPalette::Base, base},
                                {QPalette::AlternateBase, window},
                                {QPalette::Button, window},
                                {QPalette::WindowText, text},
                                {QPalette::Text, text},
                                {QPalette::ButtonText, text},
                                {QPalette::BrightText, QColor(Qt::white)},
                                {QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90)},
                                {QPalette::ToolTipBase, base},
                                {QPalette::ToolTipText, text},
                                {QPalette::Highlight, QColor(0x2f, 0x6e, 0xb8)},
                                {QPalette::HighlightedText, QColor(Qt::white)},
                                {QPalette::Light, QColor(0x50, 0x50, 0x54)},
                                {QPalette::Midlight, QColor(0x40, 0x40, 0x44)},
                                {QPalette::Mid, QColor(0x38, 0x38, 0x3c)},
                                {QPalette::Dark, QColor(0x18, 0x18, 0x1a)},
                                {QPalette::Shadow, QColor(Qt::black)}})
        dark.setColor(role, colour);
    // As a real theme does, what is switched off is drawn dimmer than what can be used.
    const QColor dimmed(0x80, 0x80, 0x84);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, dimmed);
    return dark;
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

}  // namespace tarvisk::gui
