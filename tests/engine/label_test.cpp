// Label sizes: a label measures each text in its own font, and a text met again (sizes are
// kept per font and text) measures as it did the first time, whatever came in between.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/label.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using LabelSizeTest = EngineTest;

engine::Size sizeOf(engine::Label& label, const std::string& text) {
    label.setString(text);
    return label.getContentSize();
}

TEST_F(LabelSizeTest, TextsMetAgainMeasureAsTheFirstTime) {
    auto label = engine::Label::create("", "Arial", 30.0f);
    const std::string longText(60, 'i');
    const std::string longTextOtherEnd = std::string(59, 'i') + "W";
    std::vector<std::string> texts = {"1", "1,000,000", "Reward in 5 s", longText,
                                      longTextOtherEnd};
    // More texts than the sizes kept, so some are dropped and measured again.
    for (int n = 0; n < 1200; ++n) {
        texts.push_back(std::to_string(n * 7919));
    }
    std::vector<engine::Size> first;
    for (const std::string& t : texts) {
        first.push_back(sizeOf(*label, t));
    }
    const float one = sizeOf(*label, "1").width;
    const float million = sizeOf(*label, "1,000,000").width;
    const float thin = sizeOf(*label, longText).width;
    const float wideEnd = sizeOf(*label, longTextOtherEnd).width;
    ASSERT_TRUE(million > one);
    ASSERT_TRUE(wideEnd > thin) << "long texts differing at their end";
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = texts.size(); i-- > 0;) {
            const engine::Size again = sizeOf(*label, texts[i]);
            EXPECT_FLOAT_EQ(again.width, first[i].width) << "'" << texts[i] << "' round " << round;
            EXPECT_FLOAT_EQ(again.height, first[i].height)
                << "'" << texts[i] << "' round " << round;
        }
    }
}

TEST_F(LabelSizeTest, SameTextKeepsEachFontsOwnSize) {
    auto small = engine::Label::create("2,048", "Arial", 20.0f);
    auto large = engine::Label::create("2,048", "Arial", 60.0f);
    auto other = engine::Label::create("2,048", "Courier New", 60.0f);
    const engine::Size s = small->getContentSize();
    const engine::Size l = large->getContentSize();
    EXPECT_TRUE(l.width > s.width);
    EXPECT_TRUE(l.height > s.height);
    // Each label switched away and back reads its own font's size, not the last one stored.
    small->setString("x");
    large->setString("x");
    other->setString("x");
    EXPECT_FLOAT_EQ(sizeOf(*small, "2,048").width, s.width);
    EXPECT_FLOAT_EQ(sizeOf(*large, "2,048").width, l.width);
    const float mono = sizeOf(*other, "2,048").width;
    EXPECT_TRUE(mono > 0.0f);
    EXPECT_TRUE(mono != l.width) << "a monospaced face measures apart";
}

}  // namespace
}  // namespace enginetest
