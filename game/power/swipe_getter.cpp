/*
 * Follows one touch from start to end and sorts it into a tap or a swipe by how far it has
 * travelled. The panel's events drive it, but movement is measured from positions read afresh from
 * the touch model and scaled by a rate computed once at start. The start must come first, since it
 * clears the travel so far and decides whether the touch counts at all.
 */
#include "game/power/swipe_getter.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/power/touch_getter.h"

namespace {
constexpr float kReferenceWidth = 1080.0f;
}

void SwipeGetter::Start() {
    ComputeScreenSizeRate();
    if (!touchPanel) touchPanel = GetScene().FindObjectOfType<TouchPanel>();
    if (TouchPanel* panel = touchPanel.Get()) {
        startListener_ = panel->OnTouchStart.Listen([this](glm::vec2 p) { OnTouchStart(p); });
        moveListener_ = panel->OnTouching.Listen([this](glm::vec2 p) { OnTouchMove(p); });
        endListener_ = panel->OnTouchEnd.Listen([this](glm::vec2 p) { OnTouchEnd(p); });
    }
}

void SwipeGetter::ComputeScreenSizeRate() {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    // Without a camera the reference width stands in, which makes the rate 1.
    const float screenWidth = camera ? camera->PixelWidth() : kReferenceWidth;
    if (camera && camera->Orthographic()) {
        const float a = camera->ViewportToWorldPoint({1, 0, 1}).x;
        screenSizeRate_ = a * 2.0f / camera->OrthographicSize() * (kReferenceWidth / screenWidth);
    } else {
        screenSizeRate_ = screenWidth / kReferenceWidth;
    }
}

void SwipeGetter::OnTouchStart(glm::vec2 position) {
    // Settled once per touch: one that begins while input is off stays ignored, even if input
    // comes back before it ends.
    isStartTouch_ = CanTouch;
    if (!isStartTouch_) return;
    deltaPosition_ = glm::vec2(0.0f);
    swipePower_ = 0.0f;
    swipeValue_ = glm::vec2(0.0f);
    touchTime_ = 0.0f;
    const glm::vec3 c = TouchGetter::GetTouchPositon(GetScene());
    oldTouchPosition_ = {c.x, c.y};
    onTouchStart.Raise(position);
}

void SwipeGetter::OnTouchMove(glm::vec2) {
    const glm::vec3 c3 = TouchGetter::GetTouchPositon(GetScene());
    const glm::vec2 c{c3.x, c3.y};
    deltaPosition_ = (c - oldTouchPosition_) * screenSizeRate_;
    // Updated even for an ignored touch, so the next delta covers one move only.
    oldTouchPosition_ = c;
    if (!isStartTouch_) return;
    // Clearing the flag before raising the end makes the rest of this touch silent, so listeners
    // get a single end.
    if (!CanTouch) {
        isStartTouch_ = false;
        onTouchEnd.Raise(c);
        return;
    }
    onTouching.Raise(c);
    inputBuffer_[static_cast<std::size_t>(currentBufIndex_)] = deltaPosition_;
    currentBufIndex_ = (currentBufIndex_ + 1) % bufferSize;
    // Travel is the length of the summed moves, so going back and forth cancels out. With the
    // default border of 10, moves of (6, 0) and (0, 8) give 6 and then 10, and the move after
    // those is the first swipe.
    if (swipePower_ < swipePowerBoder) {
        touchTime_ += Time().deltaTime;
        swipeValue_ += deltaPosition_;
        swipePower_ = glm::length(swipeValue_);
    } else {
        glm::vec2 sum(0.0f);
        for (const glm::vec2& d : inputBuffer_) sum += d;
        // Swipes report the mean of the last five moves to smooth out jitter: 2, 4, 6, 8 and 10
        // give 6.
        deltaPosition_ = sum / static_cast<float>(bufferSize);
        onSwipe.Raise(deltaPosition_);
    }
}

void SwipeGetter::OnTouchEnd(glm::vec2 position) {
    if (!isStartTouch_) return;
    // Input turned off after the last move: the gesture still ends, or its listeners (a carried
    // plug) would wait for an end that never comes. It is no tap.
    if (!CanTouch) {
        isStartTouch_ = false;
        onTouchEnd.Raise(position);
        deltaPosition_ = glm::vec2(0.0f);
        return;
    }
    if (swipePower_ < swipePowerBoder) onTap.Raise(position);
    onTouchEnd.Raise(position);
    deltaPosition_ = glm::vec2(0.0f);
}
