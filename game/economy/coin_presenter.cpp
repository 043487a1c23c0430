/*
 * Runs the coin flight as separate routines: PresentCoin starts a delayed count-up and Launch, and
 * Launch starts one Fly per image and calls back at the end. The images are only for show, as the
 * labels take their values from the numbers passed in. Flights run on game time and the count-up
 * on real time, so a changed time scale shifts them against each other. Init is the reset that
 * stops them all.
 */
#include "game/economy/coin_presenter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/economy/my_user_data_manager.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/kit/vell_utilities.h"

namespace {

// Half the time covers 0.75 of the way here and 0.875 in OutCubic.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float OutCubic(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

}  // namespace

int CoinPresenter::ImageCount(int coinNum) {
    if (coinNum <= 0) return 0;
    // A tenth, halves to even: 25 coins give 2 images, 35 give 4.
    int n = coinNum / 10;
    const int rest = coinNum % 10;
    if (rest > 5 || (rest == 5 && n % 2 == 1)) ++n;
    // From 155 coins on the rounded count passes 15 and the cap holds it there.
    return std::min(kMaxImages, n);
}

void CoinPresenter::Init() {
    // The routines stop before the images go back, so no flight moves or returns an image the pool
    // has already taken.
    StopAllRoutines();
    flights_.clear();
    if (auto* pool = imagePool.Get()) pool->ReturnAllInstance();
    MyUserDataManager* data = MyUserDataManager::Instance();
    WriteLabels(data ? data->CurrentCoinNum() : 0);
}

glm::vec2 CoinPresenter::Origin() {
    engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->CanvasPosition() : glm::vec2(0.0f);
}

void CoinPresenter::PresentCoin(int coinNum, glm::vec2 origin, int startCoinNum, std::function<void()> callback) {
    const int n = ImageCount(coinNum);
    const int end = coin_count::SaturatingAdd(startCoinNum, coinNum);
    // 30 coins give 3 images and a count-up of 0.24 s; under 6 coins there are no images, so the
    // total is written in one step.
    const float countUpLength = n * kCountUpSecondsPerImage;
    engine::Handle<CoinPresenter> self(this);
    StartRoutine(QuillonUtilities::VellUtilities::Delay(
        kPopTime + kEarnTime - 0.25f,
        [self, startCoinNum, end, countUpLength] {
            if (CoinPresenter* p = self.Get()) p->CountUpText(startCoinNum, end, countUpLength, true);
        },
        false));
    StartRoutine(Launch(n, origin, std::move(callback)));
}

engine::Routine CoinPresenter::Launch(int count, glm::vec2 origin, std::function<void()> callback) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) co_await engine::Frames{kFramesBetweenImages};
        auto* pool = imagePool.Get();
        QuillonUtilities::UGUIImage* image = pool ? pool->GetInstance() : nullptr;
        // A missing image is skipped rather than ending the loop, so the callback still comes.
        if (!image) continue;
        engine::RandomSource& random = GetScene().Random();
        const float distance = random.Range(130.0f, 150.0f) * screenSizeRate;
        glm::vec2 direction(random.Range(-1.0f, 1.0f), random.Range(0.0f, 1.0f));
        // A vector of almost no length cannot be normalized, so it is replaced by a fixed
        // direction.
        direction = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec2(0.0f, 1.0f);
        // The direction's y is never negative and is subtracted here, so images pop out level with
        // the origin or below it.
        const glm::vec2 pop = origin - distance * direction;
        flights_.push_back(StartRoutine(Fly(engine::Handle<QuillonUtilities::UGUIImage>(image), origin, pop)));
    }
    co_await engine::Seconds(kPopTime + kEarnTime);
    if (callback) callback();
}

engine::Routine CoinPresenter::Fly(engine::Handle<QuillonUtilities::UGUIImage> image, glm::vec2 origin, glm::vec2 pop) {
    const auto place = [image](glm::vec2 p) {
        if (auto* i = image.Get()) i->GetRectTransform().SetCanvasPosition(p);
    };
    place(origin);
    for (float t = 0.0f; t < kPopTime;) {
        co_await engine::NextFrame();
        t += Time().deltaTime;
        place(origin + (pop - origin) * OutQuad(std::min(1.0f, t / kPopTime)));
    }
    for (float t = 0.0f; t < kEarnTime;) {
        co_await engine::NextFrame();
        t += Time().deltaTime;
        // Read anew each frame to follow a moving counter; without a counter the image stays at
        // its pop point.
        engine::RectTransform* target = coinNumTextPos.Get();
        const glm::vec2 to = target ? target->CanvasPosition() : pop;
        place(pop + (to - pop) * OutCubic(std::min(1.0f, t / kEarnTime)));
    }
    if (auto* pool = imagePool.Get(); pool && image) pool->ReturnInstance(image.Get());
}

void CoinPresenter::CountUpText(int start, int end, float duration, bool vibrate) {
    // Two count-ups at once would both write the labels, so the old one and its ticks end first.
    StopRoutine(countUp_);
    StopRoutine(vibration_);
    if (duration <= 0.0f) {
        WriteLabels(end);
    } else {
        countUp_ = StartRoutine(CountUp(start, end, duration));
    }
    if (vibrate && duration > 0.0f) {
        // The ticks cover the first 80% of the count: 0.64 s for ten images.
        vibration_ = StartRoutine(QuillonUtilities::VellUtilities::FloatLerp(0.8f * duration, [](float) {
                                      QuillonUtilities::MyVibrationManager::Instance().Vibrate(VibrationType::SelectionChange);
                                  }).Run());
    }
}

engine::Routine CoinPresenter::CountUp(int start, int end, float duration) {
    // Taken in double so that the difference cannot overflow an int and large totals keep single
    // coins.
    const double span = static_cast<double>(end) - start;
    for (double t = 0.0; t < duration;) {
        WriteLabels(static_cast<int>(start + span * (t / duration)));
        co_await engine::NextFrame();
        t += Time().unscaledDeltaTime;
    }
    // The loop writes only values from before the end, so the exact total is written here.
    WriteLabels(end);
}

void CoinPresenter::WriteLabels(int value) {
    for (const auto& label : coinNumTexts) {
        if (auto* text = label.Get()) text->SetText(std::to_string(value));
    }
}
