// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/SafePath.h"

#include <algorithm>
#include <array>

#include "core/foundation/GamePath.h"
#include "core/foundation/Text.h"

namespace tarvisk {

namespace {

bool IsSeparator(char c) noexcept { return c == '/' || c == '\\'; }

// Names Windows opens as devices whatever folder they are in ("CON", "nul.txt", "COM1.dds").
bool IsDeviceName(std::string_view step) {
    std::string base = FoldedAscii(step.substr(0, step.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
    if (std::find(kDevices.begin(), kDevices.end(), base) != kDevices.end()) return true;
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '1' && base[3] <= '9';
}

// Why one step cannot be a file or folder name of ours; empty when it can.
std::string StepProblem(std::string_view step) {
    if (step == "..") return "climbs out of its folder (\"..\")";
    for (char c : step) {
        if (c == ':') return "names a drive or a stream (\":\")";
        if (static_cast<unsigned char>(c) < 0x20) return "holds a control character";
    }
    if (step.back() == '.' || step.back() == ' ') return "ends in a dot or a blank, which Windows drops";
    if (IsDeviceName(step)) return "is a device name on Windows";
    return {};
}

// Splits at "/" and "\"; empty and "." steps are dropped. With allowParent, ".." removes the
// step before it (refused above the first step).
SafePath Split(std::string_view text, bool allowParent, SafePath start = {}) {
    SafePath path = std::move(start);
    for (std::string_view step : PathSteps(text)) {
        if (step == ".." && allowParent) {
            if (path.Steps.empty()) {
                path.Problem = "climbs out of the game's folders (\"..\")";
                return path;
            }
            path.Steps.pop_back();
            continue;
        }
        if (std::string problem = StepProblem(step); !problem.empty()) {
            path.Problem = "\"" + std::string(step) + "\" " + problem;
            return path;
        }
        path.Steps.emplace_back(step);
    }
    if (path.Steps.empty()) path.Problem = "names no file";
    return path;
}

}  // namespace

std::string FoldedAscii(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), LowerAscii);
    return folded;
}

std::string SafePath::Key() const { return FoldedAscii(Joined('/')); }

std::string SafePath::Joined(char separator) const {
    std::string joined;
    for (const std::string& step : Steps) {
        if (!joined.empty()) joined += separator;
        joined += step;
    }
    return joined;
}

std::string_view SafePath::FileName() const noexcept {
    return Steps.empty() ? std::string_view{} : std::string_view(Steps.back());
}

SafePath SafePath::Folder() const {
    SafePath folder;
    if (!Steps.empty()) folder.Steps.assign(Steps.begin(), Steps.end() - 1);
    return folder;
}

SafePath EntryPath(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return {{}, "holds a NUL character"};
    if (!name.empty() && IsSeparator(name.front())) return {{}, "is an absolute path"};
    return Split(name, false);
}

SafePath ReferencePath(std::string_view reference) {
    if (reference.find('\0') != std::string_view::npos) return {{}, "holds a NUL character"};
    return Split(reference, false);
}

SafePath ResolveAgainst(const SafePath& folder, std::string_view href) {
    if (href.find('\0') != std::string_view::npos) return {{}, "holds a NUL character"};
    SafePath start;
    if (href.empty() || !IsSeparator(href.front())) start.Steps = folder.Steps;
    return Split(href, true, std::move(start));
}

}  // namespace tarvisk
