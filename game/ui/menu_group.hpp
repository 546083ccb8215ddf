// A keyboard-operated menu: sliders followed by buttons, with one cursor
// whose selectedIndex names the selected item. Items are numbered sliders
// first (0 .. sliderCount - 1), then buttons (sliderCount + k is button k).
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/widgets.hpp"

namespace DY {

class DYMenuGroup {
public:
    DYMenuGroup(std::uint16_t sliderCount, std::uint16_t buttonCount);
    virtual ~DYMenuGroup();
    DYMenuGroup(const DYMenuGroup&) = delete;
    DYMenuGroup& operator=(const DYMenuGroup&) = delete;

    // Shows or hides every slider, every button and the cursor; the group
    // takes part (active) only while shown.
    void SetActive(bool on);

    // Moves the cursor's target beside the selected item and gives every
    // item its state: the selected one Selected (a selected button sparks),
    // the others Idle.
    void UpdateSelection();

    DYMenuButton& Button(std::uint16_t k) const { return buttons[k]; }
    DYUISlider& Slider(std::uint16_t k) const { return sliders[k]; }
    DYCursor& Cursor() const { return *cursor; }
    std::uint16_t SelectedIndex() const { return cursor->selectedIndex; }
    // The button under the cursor, or null on a slider.
    DYMenuButton* SelectedButton() const;

    std::uint16_t sliderCount = 0;
    std::uint16_t buttonCount = 0;
    std::unique_ptr<DYUISlider[]> sliders;
    std::unique_ptr<DYMenuButton[]> buttons;
    std::unique_ptr<DYCursor> cursor;
    std::uint16_t itemCount = 0;
    bool active = true;
};

} // namespace DY
