// The consent form drawn in the game window: one answer per showing, the overlay's modal
// state given back, and an engine reset that drops the form without a dismissal.
#include <gtest/gtest.h>

#include <optional>

#include "engine/director.h"
#include "engine/offscreen.h"
#include "kalimo/consent/consent_form_view.h"

namespace {

using kalimo::ConsentFormView;

engine::Vec2 centreOf(const engine::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

class ConsentForm : public ::testing::Test {
  protected:
    void SetUp() override { engine::Offscreen::start({450.0f, 800.0f}); }
    void TearDown() override { engine::Offscreen::stop(); }

    void tap(engine::Vec2 at) {
        engine::Offscreen::touchDown(0, at);
        engine::Offscreen::touchUp(0, at);
    }
};

TEST_F(ConsentForm, EachButtonAnswersOnceAndGivesTheOverlayBack) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept all" : "reject all");
        int answers = 0;
        std::optional<bool> choice;
        ASSERT_TRUE(ConsentFormView::open([&](bool acceptAll) {
            ++answers;
            choice = acceptAll;
            // The form is gone before its answer runs.
            EXPECT_FALSE(ConsentFormView::isOpen());
        }));
        EXPECT_TRUE(engine::Director::instance().isOverlayModal());
        EXPECT_FALSE(ConsentFormView::open([](bool) {})) << "a second form while one is open";

        // A tap beside the buttons is no answer.
        tap({5.0f, 5.0f});
        EXPECT_TRUE(ConsentFormView::isOpen());
        const engine::Rect button =
            accept ? ConsentFormView::acceptButton() : ConsentFormView::rejectButton();
        tap(centreOf(button));
        tap(centreOf(button));
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(choice, accept);
        EXPECT_FALSE(ConsentFormView::isOpen());
        EXPECT_FALSE(engine::Director::instance().isOverlayModal());
    }
}

TEST_F(ConsentForm, EngineResetForgetsTheOpenForm) {
    int answers = 0;
    ASSERT_TRUE(ConsentFormView::open([&](bool) { ++answers; }));
    engine::Offscreen::stop();
    engine::Offscreen::start({450.0f, 800.0f});
    EXPECT_FALSE(ConsentFormView::isOpen());
    // A later showing opens a fresh form, which answers.
    ASSERT_TRUE(ConsentFormView::open([&](bool) { ++answers; }));
    tap(centreOf(ConsentFormView::acceptButton()));
    EXPECT_EQ(answers, 1);
}

}  // namespace
