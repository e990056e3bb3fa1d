// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the plugin finds the game: the version test, the four places (hero, town and date sites
// that get redirected, and the routine that lists the weeks), their addresses in the known game
// version and the byte signatures that find them in any other build.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "plugin/logic/GameMemory.h"

namespace tarvisk::plugin {

enum class PlaceKind { Hero = 0, Town = 1, Date = 2, Week = 3 };

inline constexpr PlaceKind AllPlaceKinds[] = {PlaceKind::Hero, PlaceKind::Town, PlaceKind::Date, PlaceKind::Week};

// The version test's result: the game "3.1" whose places are known, or any other.
inline constexpr std::int32_t KnownVersion = 1;
inline constexpr std::int32_t UnknownVersion = -1;

// Where the game keeps its version text (UTF-16; the low byte of each character is read).
inline constexpr std::array<GameAddr, 3> VersionTextBytes = {0xE317D0, 0xE317D2, 0xE317D4};

// The signature search looks at every position from the executable's base up to and including
// the base plus this distance.
inline constexpr GameAddr SearchDistance = 0x900000;

struct Place {
    PlaceKind kind;
    const char* foundLog;   // logged with the address when a search finds the place
    const char* failedLog;  // logged when it does not
    GameAddr knownAddress;  // in the game "3.1"
    std::span<const std::uint8_t> signature;
    std::size_t offsetInMatch;  // where the place lies in a match of the signature
};

const Place& PlaceOf(PlaceKind kind);

// KnownVersion when the three version bytes read "3.1", UnknownVersion otherwise (also when a
// byte cannot be read).
std::int32_t VersionTest(const GameMemory& memory);

// The lowest position p in [from, from + SearchDistance] where `signature` lies, read through
// `memory` a page at a time; positions whose bytes cannot all be read do not match.
std::optional<GameAddr> FindSignature(const GameMemory& memory, GameAddr from, std::span<const std::uint8_t> signature);

// Whether `place`'s signature lies around `address` (the place itself at its offset).
bool SignatureAt(const GameMemory& memory, const Place& place, GameAddr address);

// Resolves each place once for the plugin's life and remembers the outcome.
//
// The known version's addresses are taken only after their bytes were checked: a patched or
// different build with the same version text is never given a jump into the middle of other code;
// such a place is searched for like in an unknown version. A search that finds nothing is reported
// once through `reportFailure`, and logged.
class PlaceResolver {
public:
    using Report = std::function<void(PlaceKind)>;
    using Log = std::function<void(const std::string&)>;

    PlaceResolver(const GameMemory& memory, Report reportFailure, Log log)
        : memory_(memory), reportFailure_(std::move(reportFailure)), log_(std::move(log)) {}

    void SetGame(std::int32_t versionCode, GameAddr moduleBase);
    std::int32_t VersionCode() const { return versionCode_; }
    GameAddr ModuleBase() const { return moduleBase_; }

    // The place's address, or nothing when it cannot be found.
    std::optional<GameAddr> Resolve(PlaceKind kind);

private:
    struct Outcome {
        bool decided = false;
        std::optional<GameAddr> address;
    };

    std::optional<GameAddr> Search(const Place& place);

    const GameMemory& memory_;
    Report reportFailure_;
    Log log_;
    std::int32_t versionCode_ = UnknownVersion;
    GameAddr moduleBase_ = 0;
    std::array<Outcome, 4> outcomes_{};
};

}  // namespace tarvisk::plugin
