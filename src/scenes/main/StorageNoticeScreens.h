#pragma once
// The notices of the main scene about progress that is not being kept on disk.

class Scene;

/// Object names the automation driver clicks (and tests look up).
inline constexpr const char* kStorageNotices = "StorageNotices";
inline constexpr const char* kUnsavedSessionOkButton = "UnsavedSessionOkButton";

/// Makes the window for a preference store that could not be opened and the short notice of a
/// failed save, on one canvas above every screen, with their StorageNotices watcher.
void BuildStorageNotices(Scene& scene);
