// The consent form drawn in the game window: exactly one answer per showing, whether the
// player chooses, the form is refused because another is open, closed, or dropped by an
// engine reset (open or still queued); and the overlay's modal state given back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director.h"
#include "engine/offscreen.h"
#include "kalimo/consent/consent_form_view.h"

namespace {

using kalimo::ConsentFormOutcome;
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

    // The outcomes one showing has answered so far.
    ConsentFormView::Answer recordInto(std::vector<ConsentFormOutcome>& outcomes) {
        return [&outcomes](ConsentFormOutcome outcome) {
            outcomes.push_back(outcome);
            // The form is gone before its answer runs.
            EXPECT_FALSE(ConsentFormView::isOpen());
        };
    }

    void restartEngine() {
        engine::Offscreen::stop();
        engine::Offscreen::start({450.0f, 800.0f});
    }
};

using Outcomes = std::vector<ConsentFormOutcome>;

TEST_F(ConsentForm, EachButtonAnswersOnceAndGivesTheOverlayBack) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept all" : "reject all");
        Outcomes outcomes;
        ASSERT_TRUE(ConsentFormView::open(recordInto(outcomes)));
        EXPECT_TRUE(engine::Director::instance().isOverlayModal());

        // A tap beside the buttons is no answer.
        tap({5.0f, 5.0f});
        EXPECT_TRUE(ConsentFormView::isOpen());
        const engine::Rect button =
            accept ? ConsentFormView::acceptButton() : ConsentFormView::rejectButton();
        tap(centreOf(button));
        tap(centreOf(button));
        restartEngine();
        EXPECT_EQ(outcomes,
                  Outcomes{accept ? ConsentFormOutcome::AcceptAll : ConsentFormOutcome::RejectAll});
        EXPECT_FALSE(ConsentFormView::isOpen());
        EXPECT_FALSE(engine::Director::instance().isOverlayModal());
    }
}

TEST_F(ConsentForm, FormRefusedWhileAnotherIsOpenAnswersDismissedOnce) {
    Outcomes first;
    Outcomes second;
    ASSERT_TRUE(ConsentFormView::open(recordInto(first)));
    EXPECT_FALSE(ConsentFormView::open([&second](ConsentFormOutcome outcome) {
        second.push_back(outcome);
        EXPECT_TRUE(ConsentFormView::isOpen()) << "the first form stays";
    }));
    EXPECT_EQ(second, Outcomes{ConsentFormOutcome::Dismissed});

    // The open form still takes its own answer, once.
    tap(centreOf(ConsentFormView::acceptButton()));
    restartEngine();
    EXPECT_EQ(first, Outcomes{ConsentFormOutcome::AcceptAll});
    EXPECT_EQ(second, Outcomes{ConsentFormOutcome::Dismissed});
}

TEST_F(ConsentForm, FormDroppedOrClosedWithoutAChoiceAnswersDismissedOnce) {
    // Open when the engine resets.
    Outcomes dropped;
    ASSERT_TRUE(ConsentFormView::open(recordInto(dropped)));
    restartEngine();
    EXPECT_FALSE(ConsentFormView::isOpen());
    EXPECT_FALSE(engine::Director::instance().isOverlayModal());
    EXPECT_EQ(dropped, Outcomes{ConsentFormOutcome::Dismissed});

    // Asked for, but the engine resets before the frame that would open it.
    Outcomes queued;
    ConsentFormView::present(recordInto(queued));
    EXPECT_FALSE(ConsentFormView::isOpen());
    restartEngine();
    EXPECT_EQ(queued, Outcomes{ConsentFormOutcome::Dismissed});
    engine::Offscreen::step(1);
    EXPECT_FALSE(ConsentFormView::isOpen());

    // Closed by code.
    Outcomes closed;
    ASSERT_TRUE(ConsentFormView::open(recordInto(closed)));
    ConsentFormView::close();
    EXPECT_FALSE(ConsentFormView::isOpen());
    EXPECT_FALSE(engine::Director::instance().isOverlayModal());
    restartEngine();
    EXPECT_EQ(closed, Outcomes{ConsentFormOutcome::Dismissed});

    // A later showing opens a fresh form at the next frame, which takes the player's choice.
    Outcomes later;
    ConsentFormView::present(recordInto(later));
    engine::Offscreen::step(1);
    ASSERT_TRUE(ConsentFormView::isOpen());
    tap(centreOf(ConsentFormView::rejectButton()));
    restartEngine();
    EXPECT_EQ(later, Outcomes{ConsentFormOutcome::RejectAll});
}

}  // namespace
