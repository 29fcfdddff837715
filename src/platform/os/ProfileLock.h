#pragma once
// An exclusive hold on a profile folder while a copy of the game plays on it.

#include <filesystem>
#include <memory>
#include <string>

/// Locks a profile folder for as long as it lives, so that a second copy of the game started
/// on the same folder finds it taken instead of interleaving its saves with the first one's.
/// The lock is the operating system's (flock on the folder itself): it needs no file of its
/// own, and it is released when the process ends, however it ends.
class ProfileLock {
public:
    /// What an attempt to take the lock found.
    enum class Outcome {
        Locked,  // the folder is ours until the lock is let go
        InUse,   // another process holds the folder
        Failed,  // the folder could not be locked at all (see the error)
    };

    /// Takes the lock on `folder` without waiting. Null unless `outcome` is Locked; `error`
    /// then says why.
    static std::unique_ptr<ProfileLock> Acquire(const std::filesystem::path& folder,
                                                Outcome& outcome, std::string& error);

    /// Lets the folder go.
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

private:
    explicit ProfileLock(int descriptor) : _descriptor(descriptor) {}

    int _descriptor;
};
