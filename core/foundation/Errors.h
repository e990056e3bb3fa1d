// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error kinds of the core. Lookups never throw; these are for what a caller must hear about.

#include <stdexcept>
#include <string>

namespace tarvisk {

// Base of every error the core raises on purpose.
class TarviskError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Data the program cannot continue with (inconsistent type codes, a missing start-up file).
// Raised by Fatal after the text is in "Alert.log"; the window shows it and ends the process,
// the command-line tool prints it and exits non-zero.
class FatalError : public TarviskError {
public:
    using TarviskError::TarviskError;
};

// A value outside the range a rule is defined for (a hero class outside 1..8, a negative level).
// An ordinary error: the caller reports it and keeps what it had.
class RangeError : public TarviskError {
public:
    using TarviskError::TarviskError;
};

// Data that contradicts the game's rules: an offer that cannot be taken, a perk of a hero list
// that the database does not know. An ordinary error: the caller reports it and keeps what it had.
class DataError : public TarviskError {
public:
    using TarviskError::TarviskError;
};

// Input that cannot be used (a malformed file, a failed write). The message names the file and
// the place; whatever was loaded before stays as it was.
class InputError : public TarviskError {
public:
    using TarviskError::TarviskError;
};

}  // namespace tarvisk
