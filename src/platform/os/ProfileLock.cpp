/*
 * Takes a non-blocking exclusive flock on the folder's own descriptor and moves that descriptor
 * into the returned object. Closing it in the destructor is what releases the lock. Acquire sets
 * outcome on each path, and the returned pointer is non-null just for Locked.
 */
#include "platform/os/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<ProfileLock> ProfileLock::Acquire(const std::filesystem::path& folder,
                                                  Outcome& outcome, std::string& error) {
    // Close-on-exec: a program the game starts (a browser for a link) must not keep the
    // profile locked after the game has ended.
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        outcome = Outcome::Failed;
        error = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int result = 0;
    // A signal can interrupt flock with EINTR; that says nothing about the lock, so the call is
    // repeated.
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // close may overwrite errno, so the cause is kept first.
        int cause = errno;
        close(descriptor);
        if (cause == EWOULDBLOCK) {
            outcome = Outcome::InUse;
            error = folder.string() + " is in use by another copy of the game";
        } else {
            outcome = Outcome::Failed;
            error = "cannot lock " + folder.string() + ": " + std::strerror(cause);
        }
        return nullptr;
    }
    outcome = Outcome::Locked;
    error.clear();
    return std::unique_ptr<ProfileLock>(new ProfileLock(descriptor));
}

ProfileLock::~ProfileLock() {
    close(_descriptor);
}
