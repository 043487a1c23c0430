#pragma once
// A prize wheel: slots laid edge to edge around the circle, each sector its share of the summed
// priorities (equal shares when they sum to 0), the first centred on 0 degrees under the pointer.
// A spin turns the wheel 8 to 10 whole turns over 5 s along the spin curve, then the slot under
// the pointer flashes; exactly one slot is under it at any angle.
#include <functional>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/economy/roulette/rulet_element.h"

class Rulet : public engine::Component {
public:
    static constexpr float kSpinTime = 5.0f;
    static constexpr float kMinTurns = 8.0f;
    static constexpr float kMaxTurns = 10.0f;

    // Scene data. `original` makes one slot under the turning node.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::function<RuletElement&(engine::GameObject& parent)> original;
    engine::Handle<engine::RectTransform> elementParent;
    std::vector<RuletElement::ElementInfo> elementsInfo;

    std::vector<engine::Handle<RuletElement>> elementList;

    // Destroys the slots and makes one per entry of elementsInfo.
    void ReMake();
    // Takes the slot with that ID off the wheel and lays the rest again; false when there was no
    // such slot or none is left.
    bool RemoveElement(int id);
    engine::Routine RuletAnimation();
    // The slot under the pointer (the nearest one should rounding leave a hair's gap); none on an
    // empty wheel.
    RuletElement* GetSelectElement() const;
    const RuletElement::ElementInfo* GetSelectElementInfo() const;
    // Each slot's share of the circle and its turn, for these priorities.
    static std::vector<float> Ratios(const std::vector<int>& priorities);
    static std::vector<float> Rotations(const std::vector<float>& ratios);

    // Lays the slots again from their priorities, the wheel back at 0; each skin slot checks that
    // its skin is still locked.
    void ReLay();

private:
    void Lay(const std::vector<RuletElement*>& slots);
};
