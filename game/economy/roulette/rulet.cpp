/*
 * Builds a wheel from weighted entries, spins it and works out which slot won. Priorities become
 * shares of the circle, shares become centre angles, and Lay hands both to the slots; removing a
 * slot repeats this for the rest. No prize is chosen beforehand: the spin stops at a random angle,
 * and GetSelectElement reads the winner back from the wheel's rotation and the slots' shares.
 */
#include "game/economy/roulette/rulet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

// A negative priority counts as 0, so {3, 1, 0, -2} gives 0.75, 0.25, 0 and 0. Summing as double
// keeps large weights from overflowing an int.
std::vector<float> Rulet::Ratios(const std::vector<int>& priorities) {
    double sum = 0;
    for (int p : priorities) sum += std::max(0, p);
    std::vector<float> ratios;
    ratios.reserve(priorities.size());
    for (int p : priorities) {
        // All-zero weights would divide by zero: each slot then gets an equal share.
        ratios.push_back(sum > 0 ? static_cast<float>(std::max(0, p) / sum) : 1.0f / static_cast<float>(priorities.size()));
    }
    return ratios;
}

std::vector<float> Rulet::Rotations(const std::vector<float>& ratios) {
    std::vector<float> rotations;
    rotations.reserve(ratios.size());
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        // From one centre to the next is half the previous sector plus half this one: shares 0.5,
        // 0.25, 0.25 give 0, then 0 + 90 + 45 = 135, then 135 + 45 + 45 = 225.
        rotations.push_back(k == 0 ? 0.0f : rotations[k - 1] + 180.0f * ratios[k - 1] + 180.0f * ratios[k]);
    }
    return rotations;
}

void Rulet::Lay(const std::vector<RuletElement*>& slots) {
    std::vector<int> priorities;
    for (const RuletElement* s : slots) priorities.push_back(s->Info.Priority);
    const std::vector<float> ratios = Ratios(priorities);
    const std::vector<float> rotations = Rotations(ratios);
    for (std::size_t k = 0; k < slots.size(); ++k) slots[k]->Init(slots[k]->Info, ratios[k], rotations[k]);
}

void Rulet::ReMake() {
    for (const auto& slot : elementList) {
        if (RuletElement* s = slot.Get()) {
            s->GetGameObject().SetActive(false);
            GetScene().Destroy(s->GetGameObject());
        }
    }
    elementList.clear();
    engine::RectTransform* parent = elementParent.Get();
    if (!parent || !original) return;
    parent->SetRotationZ(0);
    std::vector<RuletElement*> slots;
    for (std::size_t k = 0; k < elementsInfo.size(); ++k) {
        RuletElement& slot = original(parent->GetGameObject());
        slot.ID = static_cast<int>(k);
        slot.wheel = this;
        slot.Info = elementsInfo[k];
        slot.GetGameObject().SetActive(true);
        slots.push_back(&slot);
        elementList.emplace_back(&slot);
    }
    Lay(slots);
}

void Rulet::ReLay() {
    if (auto* parent = elementParent.Get()) parent->SetRotationZ(0);
    std::vector<RuletElement*> slots;
    for (const auto& slot : elementList) {
        if (RuletElement* s = slot.Get()) slots.push_back(s);
    }
    Lay(slots);
}

namespace {

bool RemoveFrom(std::vector<engine::Handle<RuletElement>>& list, int id) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        RuletElement* s = it->Get();
        if (s && s->ID == id) {
            s->GetGameObject().SetActive(false);
            list.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace

bool Rulet::RemoveElement(int id) {
    // Taking the last slot also returns false: nothing is left to lay, and a caller's loop can end
    // on it.
    if (!RemoveFrom(elementList, id) || elementList.empty()) return false;
    ReLay();
    return true;
}

engine::Routine Rulet::RuletAnimation() {
    engine::RectTransform* parent = elementParent.Get();
    if (!parent) co_return;
    engine::Handle<engine::RectTransform> turning(parent);
    // Whole turns do not affect the prize, the fraction does: 9.25 turns is 3330 degrees, which
    // leaves the wheel at 90. The curve has to end at 1 for the wheel to stop at this target.
    const float target = GetScene().Random().Range(kMinTurns, kMaxTurns) * 360.0f;
    const engine::FrameTime& clock = co_await engine::CurrentTime{};
    for (float t = 0;;) {
        t += clock.deltaTime;
        const float rate = std::min(1.0f, t / kSpinTime);
        if (turning) turning->SetRotationZ(target * curve.Evaluate(rate));
        if (rate >= 1.0f) break;
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(0.1);
    if (RuletElement* won = GetSelectElement()) {
        engine::Routine flash = won->FlashAnim();
        co_await std::move(flash);
    }
}

// The pointer's angle on the wheel, measured from the lower edge of the first sector, is found
// in the running sum of the sectors; the last sector takes what rounding leaves up to 360, so
// every angle has exactly one winner and a slot of no weight never wins.
RuletElement* Rulet::GetSelectElement() const {
    std::vector<RuletElement*> slots;
    for (const auto& slot : elementList) {
        if (RuletElement* s = slot.Get()) slots.push_back(s);
    }
    if (slots.empty()) return nullptr;
    float turn = 0;
    if (const engine::RectTransform* parent = elementParent.Get()) {
        // Rotations add up through the parents, so a tilted container counts too.
        for (const engine::GameObject* o = &parent->GetGameObject(); o; o = o->Parent()) {
            if (const auto* rect = o->GetComponent<engine::RectTransform>()) turn += rect->RotationZ();
        }
    }
    const auto wrap = [](double a) {
        // fmod keeps the sign of its first argument, hence the correction: -90 becomes 270.
        a = std::fmod(a, 360.0);
        return a < 0 ? a + 360.0 : a;
    };
    const double firstEdge = slots[0]->rotationZ - 180.0 * slots[0]->ratio;
    // Shares 0.5, 0.25, 0.25 put the first edge at -90. With the wheel turned by 180 this is -180
    // + 90 = -90, wrapped to 270; the edges run 180, 270, 360, and 270 is not below 270, so the
    // third slot wins.
    const double onWheel = wrap(-static_cast<double>(turn) - firstEdge);
    double edge = 0;
    for (RuletElement* s : slots) {
        edge += 360.0 * s->ratio;
        if (onWheel < edge) return s;
    }
    // Reached when rounding leaves the last edge at or below the angle; slots of zero share are
    // passed over here too.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        if ((*it)->ratio > 0) return *it;
    }
    return slots.back();
}

const RuletElement::ElementInfo* Rulet::GetSelectElementInfo() const {
    const RuletElement* s = GetSelectElement();
    return s ? &s->Info : nullptr;
}
