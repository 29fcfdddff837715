#pragma once
// Places the compendium's page for the shape of the window: a wide window gets one header row,
// two rows of eight slots and the page arrows at the sides; a tall one a two-row header, four
// rows of four slots and the arrows beside the counts below the grid.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class RectTransform;
class Text;

/// Lives on the compendium's page (the element every part below is placed in). It lays the
/// page out when enabled and again whenever the page's size changes.
class CompendiumLayout final : public Component {
public:
    Ref<RectTransform> icon;
    Ref<RectTransform> familyName;
    /// The quality pills (one per quality, one shown at a time) and the quality's name below.
    std::vector<Ref<RectTransform>> qualityBanners;
    Ref<RectTransform> qualityText;
    Ref<RectTransform> coins;
    Ref<RectTransform> fragments;
    Ref<RectTransform> close;
    /// The slots' parent and the slots in page order.
    Ref<RectTransform> grid;
    std::vector<Ref<RectTransform>> slots;
    Ref<RectTransform> highlight;
    /// The locked page's message box (above the grid) and the dimming over the grid.
    Ref<RectTransform> lockedBox;
    Ref<RectTransform> lockedVeil;
    Ref<RectTransform> previous;
    Ref<RectTransform> next;
    Ref<RectTransform> familyCount;
    Ref<RectTransform> totalCount;

    /// The family's name, shrunk (from `familyNameSize`) to fit its line whenever it changes.
    Ref<Text> familyNameText;
    float familyNameSize = 40;

    /// Lays the page out for its current size.
    void Apply();

    /// A page narrower than this (in canvas units) takes the tall arrangement.
    static constexpr float kWideLayoutMinWidth = 1240;

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

private:
    void FitName();

    Vector2 _laidOutFor{-1, -1};
    std::string _fittedName;
};
