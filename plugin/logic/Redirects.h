// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Redirecting the game's hero, town and date sites to the plugin's stubs.
//
// A redirect is a 5-byte jump (E9 and a 32-bit displacement) at the site into the kind's stub; the
// stub catches a register, runs the scan, redoes the instruction the jump covered and jumps back
// behind it through a second 5-byte jump at its end. Installing writes the jump back first and the
// site's jump last, so the game can never enter a stub that has no way back yet; the code writer
// puts each jump in place with a single store, so no thread ever runs half of one.

#include <array>
#include <cstdint>
#include <span>

#include "plugin/logic/GameMemory.h"
#include "plugin/logic/Places.h"

namespace tarvisk::plugin {

using JumpBytes = std::array<std::uint8_t, 5>;

// E9 and target - at - 5, computed on 64-bit values and cut to its low 32 bits.
JumpBytes MakeJump(std::uint64_t target, std::uint64_t at);

// The seam for changing code: writes `jump` at `at`, even in write-protected code, all five bytes
// in one store. False when the memory cannot be made writable.
class CodeWriter {
public:
    virtual ~CodeWriter() = default;
    virtual bool WriteJump(std::uint64_t at, const JumpBytes& jump) = 0;
};

// How a redirect for one kind gets in place.
class Redirector {
public:
    virtual ~Redirector() = default;
    // Redirects the site at `site` of `kind` (hero, town or date); false when it could not.
    virtual bool Install(PlaceKind kind, GameAddr site) = 0;
};

// The bytes of the game's instruction that each redirected site holds: the stub redoes it, and the
// jump back lands right behind it.
std::size_t SiteInstructionLength(PlaceKind kind);

// A stub: where the site's jump enters it, and the 5-byte place at its end for the jump back.
struct Stub {
    std::uint64_t entry = 0;
    std::uint64_t jumpBack = 0;
};

using StubTable = std::array<Stub, 3>;  // hero, town, date

// Redirects with 5-byte jumps into the stubs of `stubs`, through `writer`.
class JumpRedirector : public Redirector {
public:
    JumpRedirector(CodeWriter& writer, const StubTable& stubs) : writer_(writer), stubs_(stubs) {}
    bool Install(PlaceKind kind, GameAddr site) override;

private:
    CodeWriter& writer_;
    StubTable stubs_;
};

}  // namespace tarvisk::plugin
