/*
 * Keeps the comfort choices in one file-local struct that a class-state reset returns to its
 * defaults. Each setter stores first and raises Changed only on a real difference, so listeners
 * read the new value and repeated calls stay silent.
 */
#include "ui/ComfortSettings.h"

#include <cstdlib>

#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"

namespace {

struct Choices {
    bool reducedMotion = false;
    int textSize = 100;
    bool highContrastOutline = false;
};

Choices choices;

const ClassStateReset kResetComfort{[] { choices = Choices{}; }};

}  // namespace

bool ComfortSettings::reducedMotion() {
    return choices.reducedMotion;
}

void ComfortSettings::SetReducedMotion(bool on) {
    if (choices.reducedMotion != on) {
        choices.reducedMotion = on;
        Changed.Raise();
    }
}

int ComfortSettings::textSizePercent() {
    return choices.textSize;
}

void ComfortSettings::SetTextSizePercent(int percent) {
    int nearest = kTextSizes.front();
    for (int size : kTextSizes) {
        // For 140 the distances are 40, 15 and 10, so 150 wins.
        if (std::abs(size - percent) < std::abs(nearest - percent)) {
            nearest = size;
        }
    }
    // Set before Changed is raised, because listeners such as FitHeightToText measure with this
    // scale.
    Text::sizeScale = static_cast<float>(nearest) / 100.0f;
    if (choices.textSize != nearest) {
        choices.textSize = nearest;
        Changed.Raise();
    }
}

bool ComfortSettings::highContrastOutline() {
    return choices.highContrastOutline;
}

void ComfortSettings::SetHighContrastOutline(bool on) {
    if (choices.highContrastOutline != on) {
        choices.highContrastOutline = on;
        Changed.Raise();
    }
}
