#pragma once
// What a locked family of the design catalogue needs before it opens.

#include <string>

/// An unlock rule of a family: whether it is met, and what to tell the player while it is not.
class IUnlockRequirement {
public:
    virtual ~IUnlockRequirement() = default;
    /// True once the player's collection meets the rule.
    virtual bool CanUnlock() const = 0;
    /// The text shown on the locked family's page.
    virtual const std::string& lockedMessage() const = 0;
};
