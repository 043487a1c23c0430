/*
 * Tests two separate buttons that offer a reward for watching a video. Each test boots the
 * screens, builds a button with a loading icon and a movie icon, then switches Ads().rewardLoaded
 * and runs frames, so that the button notices the change by itself. The icons and the button's own
 * flags are then checked against the state of the video. BootScreens must come before Make, which
 * hangs the button under the UIManager's object.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_object.h"
#include "game/economy/cordane_reward_button.h"
#include "game/economy/reward_button.h"
#include "tests/game/screens/panels/screens_fixture.h"

namespace {

class RewardButtonTest : public ScreensFixture {
protected:
    QuillonUtilities::RewardButton& Make() {
        engine::GameObject& ui = UIManager::Instance()->GetGameObject();
        engine::GameObject& root = engine::CreateUiObject(*scene, "Reward", &ui, {0.5f, 0.5f}, {540, 960}, {300, 120});
        // The object stays inactive while the key, the two icons and the listener are set, so the
        // button does not start without them. The test switches it on.
        root.SetActive(false);
        root.AddComponent<engine::Image>();
        loading = &engine::CreateUiObject(*scene, "Loading", &root);
        movie = &engine::CreateUiObject(*scene, "Movie", &root);
        auto& button = root.AddComponent<QuillonUtilities::RewardButton>();
        button.key = "GetSkin";
        button.loadingImage = loading;
        button.movieImage = movie;
        // Counts the rewards granted, so that the test can tell one success from two.
        button.OnSuccess.Add([this] { ++successes; });
        return button;
    }
    engine::GameObject* loading = nullptr;
    engine::GameObject* movie = nullptr;
    int successes = 0;
};

TEST_F(RewardButtonTest, WaitsForAVideoThenPulsesAndAPressTwiceStartsOneVideo) {
    BootScreens();
    Ads().rewardLoaded = false;
    QuillonUtilities::RewardButton& button = Make();
    button.GetGameObject().SetActive(true);
    // The button has to find out about the video over the following frames, hence a short run
    // after each change of rewardLoaded.
    Frames(3);
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_FALSE(movie->ActiveSelf());
    EXPECT_FALSE(button.Interactable());
    EXPECT_FALSE(button.IsPulsing());

    Ads().rewardLoaded = true;
    Frames(2);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_TRUE(movie->ActiveSelf());
    EXPECT_TRUE(button.Interactable());
    EXPECT_TRUE(button.IsPulsing());

    button.OnClick();
    // The second press comes in the same frame, before any video could have finished. It must be
    // swallowed: one request and one success are expected after the 30 frames.
    button.OnClick();
    Frames(30);
    EXPECT_EQ(Ads().rewardRequests, 1);
    EXPECT_EQ(Ads().lastRewardKey, "GetSkin");
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(button.IsShowingVideo());
}

}  // namespace


namespace {

class CordaneRewardButtonTest : public ScreensFixture {
protected:
    Cordane::RewardButton& Make() {
        // Unlike the other button's object, this one is active from the start; the test begins the
        // button's work with Activate().
        engine::GameObject& root = engine::CreateUiObject(*scene, "CordaneReward", &UIManager::Instance()->GetGameObject(), {0.5f, 0.5f}, {540, 960}, {300, 120});
        root.AddComponent<engine::Image>();
        indicator = &engine::CreateUiObject(*scene, "Spinner", &root);
        movie = &engine::CreateUiObject(*scene, "Movie", &root);
        auto& button = root.AddComponent<Cordane::RewardButton>();
        button.loadingIndicatorIcon = indicator->GetComponent<engine::RectTransform>();
        button.movieIcon = movie;
        return button;
    }
    engine::GameObject* indicator = nullptr;
    engine::GameObject* movie = nullptr;
};

TEST_F(CordaneRewardButtonTest, SpinsGreyUntilAVideoLoadsAndLeavesTheReadyLook) {
    BootScreens();
    Cordane::RewardButton& button = Make();
    // Loaded at activation: no spinner at all.
    button.Activate();
    Frames(2);
    EXPECT_TRUE(button.CanShowReward);
    EXPECT_FALSE(button.IsWatching());

    Ads().rewardLoaded = false;
    // Activation decides between ready and loading, so the button is taken down and activated
    // again now that there is no video.
    button.Deactivate();
    button.Activate();
    Frames(30);
    EXPECT_FALSE(button.CanShowReward);
    EXPECT_TRUE(indicator->ActiveSelf());
    EXPECT_FALSE(movie->ActiveSelf());
    EXPECT_NE(indicator->GetComponent<engine::RectTransform>()->RotationZ(), 0.0f) << "the indicator spins";

    Ads().rewardLoaded = true;
    Frames(3);
    EXPECT_TRUE(button.CanShowReward);
    EXPECT_FALSE(indicator->ActiveSelf());
    EXPECT_TRUE(movie->ActiveSelf());

    // Leaving while loading: the ready look, CanShowReward untouched.
    Ads().rewardLoaded = false;
    // Puts the ready button back into loading, which clears CanShowReward. Deactivate then
    // restores only the icons, so the movie icon alone does not mean that a video can be shown:
    // the flag is still false.
    button.StartLoading();
    Frames(2);
    button.Deactivate();
    EXPECT_FALSE(button.CanShowReward);
    EXPECT_FALSE(indicator->ActiveSelf());
    EXPECT_TRUE(movie->ActiveSelf());
    EXPECT_FALSE(button.IsWatching());
}

}  // namespace
