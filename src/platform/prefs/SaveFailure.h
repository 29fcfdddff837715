#pragma once
// Why a preference store could not write its file, in the terms a player can act on.

#include <string>

/// The kind of fault behind a failed save.
enum class SaveFailureKind {
    DiskFull,  // no room left on the disk (or over the quota)
    ReadOnly,  // the file or its folder cannot be written
    Other,     // any other fault of the disk or the file
};

/// One failed save: its kind and the underlying reason, as the file system or SQLite gave it.
struct SaveFailure {
    SaveFailureKind kind = SaveFailureKind::Other;
    std::string reason;
};
