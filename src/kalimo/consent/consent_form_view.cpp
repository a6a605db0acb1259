/*
 * Builds a modal two-button consent panel on the engine's overlay and turns a touch, a close or a
 * teardown into a single outcome. open() creates the FormNode and records it in g_openForm, the
 * shared pointer that tells whether a form is up and that close() and the button getters go
 * through. A touch on a button or a call to close() leads to finish(), which takes the form down
 * and then runs the answer. present() queues the same open() for the main thread, and the JNI
 * entry point at the end uses it to pass the outcome to the Java platform class.
 */
#include "kalimo/consent/consent_form_view.h"

#include <jni.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/node.h"
#include "kalimo/consent/consent_android.h"
#include "platform/native_bridge.h"

namespace kalimo {

namespace {

constexpr engine::Color kDim{0, 0, 0, 170};
constexpr engine::Color kPanel{250, 250, 252, 255};
constexpr engine::Color kText{32, 33, 36, 255};
constexpr engine::Color kAccept{26, 115, 232, 255};
constexpr engine::Color kReject{95, 99, 104, 255};
constexpr const char* kFont = "Arial";

// One string per drawn line: the breaks are made by hand here, and build() gives each entry its
// own label.
const std::vector<std::string>& bodyLines() {
    static const std::vector<std::string> lines{
        "We and our partners store and read data",
        "on this device to show ads and measure them.",
        "Personalised ads need your consent.",
        "You can change your choice in the options.",
    };
    return lines;
}

// Runs its answer exactly once: with the outcome given, or with Dismissed when it is destroyed
// unanswered, so a form that goes without a choice still ends its showing.
class OnceAnswer {
  public:
    explicit OnceAnswer(ConsentFormView::Answer answer) : answer_(std::move(answer)) {}
    ~OnceAnswer() { give(ConsentFormOutcome::Dismissed); }
    // The exchange leaves the source null, so a moved-from object's destructor gives nothing. A
    // plain move of a std::function leaves its source unspecified, which could let the answer run
    // twice.
    OnceAnswer(OnceAnswer&& other) noexcept : answer_(std::exchange(other.answer_, nullptr)) {}
    OnceAnswer(const OnceAnswer&) = delete;
    OnceAnswer& operator=(const OnceAnswer&) = delete;
    OnceAnswer& operator=(OnceAnswer&&) = delete;

    void give(ConsentFormOutcome outcome) {
        // The stored function is emptied before the call, so a nested give() or the later
        // destructor finds null and does nothing. The test also lets an empty answer pass without
        // being called.
        if (auto answer = std::exchange(answer_, nullptr)) {
            answer(outcome);
        }
    }

  private:
    ConsentFormView::Answer answer_;
};

class FormNode;
// Does not own the form: the overlay holds the node. open() sets it, and finish() or the node's
// destructor clears it.
FormNode* g_openForm = nullptr;

class FormNode : public engine::Node {
  public:
    FormNode(ConsentFormView::Answer onAnswer, bool wasModal)
        : answer(std::move(onAnswer)), previousModal(wasModal) {
        const engine::Size screen = engine::Director::instance().visibleSize();
        setAnchorPoint({0.0f, 0.0f});
        setContentSize(screen);
        build(screen);
        auto touches = std::make_unique<engine::TouchListener>();
        // The first touch in the list that hits a button decides. finish() takes this node out of
        // the tree and may destroy it, so the handler returns at once without reading another
        // member or touch.
        touches->onTouchesEnded = [this](const std::vector<engine::Touch>& list) {
            for (const auto& t : list) {
                if (acceptRect.contains(t.location)) {
                    finish(ConsentFormOutcome::AcceptAll);
                    return;
                }
                if (rejectRect.contains(t.location)) {
                    finish(ConsentFormOutcome::RejectAll);
                    return;
                }
            }
        };
        addTouchListener(std::move(touches));
    }

    // An engine reset drops the overlay's children without closing them: forget the form and
    // answer it as dismissed.
    ~FormNode() override {
        // The comparison matters because an answer run by finish() may already have opened a newer
        // form, whose pointer an older node's destructor must not clear.
        if (g_openForm == this) {
            g_openForm = nullptr;
        }
        // Does nothing after finish(), which has moved the answer out.
        answer.give(ConsentFormOutcome::Dismissed);
    }

    // Removes the form, then answers; the answer may open another form.
    void finish(ConsentFormOutcome outcome) {
        // The answer moves to a local because the node may not survive removeFromParent(). The
        // pointer is cleared and the modality restored before the answer runs, so a form opened
        // from inside it is not refused and records the right previous modality.
        OnceAnswer onAnswer = std::move(answer);
        if (g_openForm == this) {
            g_openForm = nullptr;
        }
        // The overlay goes back to its previous modality.
        engine::Director::instance().setOverlayModal(previousModal);
        // From here on only locals may be used.
        removeFromParent();
        onAnswer.give(outcome);
    }

    engine::Rect acceptRect;
    engine::Rect rejectRect;

  private:
    void build(engine::Size screen) {
        addChild(engine::ColorLayer::create(kDim, screen.width, screen.height));

        // Heights and text sizes scale with the shorter side, widths with the screen width. On a
        // 960 by 640 screen unit is 640, the panel is 844.8 by 512 and its origin is (57.6, 64).
        const float unit = std::min(screen.width, screen.height);
        const float panelW = screen.width * 0.88f;
        const float panelH = unit * 0.8f;
        const engine::Vec2 panelOrigin{(screen.width - panelW) * 0.5f,
                                       (screen.height - panelH) * 0.5f};
        auto panel = engine::ColorLayer::create(kPanel, panelW, panelH);
        panel->setPosition(panelOrigin);
        addChild(std::move(panel));

        const float centreX = screen.width * 0.5f;
        // y falls as the text runs down the panel. With unit 640 the title sits at 505.6 and the
        // four body lines at 428.8, 387.2, 345.6 and 304, above the buttons' top edge at 185.6.
        float y = panelOrigin.y + panelH - unit * 0.11f;
        addText("Your privacy", centreX, y, unit * 0.065f);
        y -= unit * 0.12f;
        for (const auto& line : bodyLines()) {
            addText(line, centreX, y, unit * 0.038f);
            y -= unit * 0.065f;
        }

        const float buttonW = panelW * 0.42f;
        const float buttonH = unit * 0.12f;
        const float buttonY = panelOrigin.y + unit * 0.07f;
        // The same rectangles are drawn and hit-tested, so a layout change here moves both
        // together. Each button starts 4% of the panel width from the centre: for a panel 844.8
        // wide on a 960 screen, reject spans about 91.4 to 446.2 and accept 513.8 to 868.6.
        rejectRect = {{centreX - panelW * 0.04f - buttonW, buttonY}, {buttonW, buttonH}};
        acceptRect = {{centreX + panelW * 0.04f, buttonY}, {buttonW, buttonH}};
        addButton("Reject all", "consentReject", rejectRect, kReject, unit);
        addButton("Accept all", "consentAccept", acceptRect, kAccept, unit);
    }

    void addText(const std::string& text, float x, float y, float size) {
        auto label = engine::Label::create(text, kFont, size);
        label->setTextColor(kText);
        label->setPosition({x, y});
        addChild(std::move(label));
    }

    void addButton(const std::string& text, const std::string& name, const engine::Rect& rect,
                   engine::Color fill, float unit) {
        auto button = engine::ColorLayer::create(fill, rect.size.width, rect.size.height);
        button->setPosition(rect.origin);
        button->setName(name);
        addChild(std::move(button));
        auto label = engine::Label::create(text, kFont, unit * 0.05f);
        label->setTextColor(engine::WHITE);
        label->setPosition(
            {rect.origin.x + rect.size.width * 0.5f, rect.origin.y + rect.size.height * 0.5f});
        addChild(std::move(label));
    }

    OnceAnswer answer;
    bool previousModal;
};

}  // namespace

bool ConsentFormView::open(Answer answer) {
    if (g_openForm != nullptr) {
        // The temporary wrapper makes an empty answer harmless, where calling an empty
        // std::function directly would throw.
        OnceAnswer(std::move(answer)).give(ConsentFormOutcome::Dismissed);
        return false;
    }
    engine::Director& director = engine::Director::instance();
    // The current modality is read here, before setOverlayModal(true) below, or finish() would
    // restore the form's own modal state.
    auto form = std::make_unique<FormNode>(std::move(answer), director.isOverlayModal());
    form->setName("consentForm");
    g_openForm = director.overlay().addChild(std::move(form), 1000);
    director.setOverlayModal(true);
    return true;
}

bool ConsentFormView::isOpen() {
    return g_openForm != nullptr;
}

void ConsentFormView::present(Answer answer) {
    // Dropped unrun with the main thread's queue (an engine reset), it answers as dismissed.
    auto once = std::make_shared<OnceAnswer>(std::move(answer));
    // The answer is shared because std::function needs a copyable callable and OnceAnswer can only
    // be moved. If open() refuses the form, the Dismissed it gives travels through the same shared
    // object.
    engine::Director::instance().runOnMainThread(
        [once] { open([once](ConsentFormOutcome outcome) { once->give(outcome); }); });
}

void ConsentFormView::close() {
    if (g_openForm != nullptr) {
        g_openForm->finish(ConsentFormOutcome::Dismissed);
    }
}

engine::Rect ConsentFormView::acceptButton() {
    return g_openForm != nullptr ? g_openForm->acceptRect : engine::Rect{};
}

engine::Rect ConsentFormView::rejectButton() {
    return g_openForm != nullptr ? g_openForm->rejectRect : engine::Rect{};
}

}  // namespace kalimo

// The host's consent platform asks for its form from its own thread; the form opens on the
// main thread and hands the outcome back to the platform, which ends its showing with it.
extern "C" JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativePresentConsentForm(JNIEnv* /*env*/,
                                                                              jclass /*clazz*/) {
    // The lambda captures nothing: a JNIEnv belongs to its own thread and the class reference to
    // this call, while the answer runs later on another thread.
    kalimo::ConsentFormView::present([](kalimo::ConsentFormOutcome outcome) {
        const char* platform = kalimo::ConsentAndroid::PLATFORM_CLASS_NAME;
        // Dismissed needs its own Java method because the boolean of answerConsentForm only tells
        // AcceptAll (true) from RejectAll (false).
        if (outcome == kalimo::ConsentFormOutcome::Dismissed) {
            NativeBridge::callStaticVoidMethod(platform, "dismissConsentForm");
        } else {
            NativeBridge::callStaticVoidMethod(platform, "answerConsentForm",
                                               outcome == kalimo::ConsentFormOutcome::AcceptAll);
        }
    });
}
