#include "SlideShow.h"

#include "Media.h"
#include "PackageSession.h"
#include "package/PackageReader.h"

#include <algorithm>

namespace kivra::presenter {

namespace {

// A wait is cut into sleeps of this length with events handled in between,
// so the strip's buttons answer within one step.
constexpr int kWaitStepMs = 40;
// Each step is counted as 50 ms: the sleep plus the drawing and event
// handling that come with it.
constexpr int kWaitStepCountedMs = 50;
constexpr int kStoppedPollMs = 50;
constexpr int kOpeningPauseMs = 1000;

constexpr int kTitleHoldMs = 2000;
constexpr int kAfterTitleMs = 1000;
constexpr int kCreditHoldMs = 3000;
constexpr int kAfterCreditMs = 1000;
constexpr int kCreditSizeStep = 3;
constexpr int kHeadTextSize = 24;
constexpr Colour kTitleColour = 0xFFFF0000;
constexpr Colour kCreditColour = 0xFFFFD700;
constexpr int kBoldItalic = 3;
constexpr int kBold = 1;
constexpr int kCentred = 1;
constexpr int kStripHeight = 64;
constexpr int kLogoSize = 280;
// Played once, without waiting: the page stays while it sounds.
constexpr int kSoundOnce = 1;

const char* const kCredit = "Powered by Ostrelin";

void call(const std::function<void()>& f) {
    if (f)
        f();
}

TextStyle headStyle(double size, int fontStyle, Colour colour) {
    TextStyle style;
    style.fontName = "Arial";
    style.pointSize = size;
    style.fontStyle = fontStyle;
    style.alignment = kCentred;
    style.lineAlignment = kCentred;
    style.colour = colour;
    style.shadow = true;
    style.shadowOffset = 1;
    style.renderingHint = kAntiAliasHint;
    return style;
}

// Steps 1–8 show pages 7 down to 1, then the closing page.
int pageOfStep(int step) {
    const int page = 8 - step;
    return page == 0 ? SlideShow::kClosingPage : page;
}

} // namespace

SlideShowSettings slideShowSettings(const PackageSession& session) {
    const package::ShowSettings& s = session.header().settings;
    SlideShowSettings settings;
    settings.ownerName = session.titles()[0];
    settings.transitionSpeed = s.transitionSpeed;
    settings.holdingTime = s.holdingTime;
    settings.repeat = s.repeat;
    settings.volume = s.volume;
    if (session.hasMusic())
        settings.musicFile = session.musicFile();
    settings.closingSoundFile = session.closingSoundFile();
    return settings;
}

Picture loadPagePicture(const package::PackageReader& package, int page) {
    const int entry = package::pageEntry(page);
    if (!package.hasEntry(entry))
        return {};
    const auto bytes = package.readEntry(entry);
    if (!bytes.ok())
        return {};
    // Shown at the package's page size; nothing larger than a canvas.
    const package::ShowSettings& s = package.header().settings;
    return decodePicture(bytes.value(), s.pageWidth, s.pageHeight);
}

SlideShow::SlideShow(PresentationState& state, Clock& clock, ModuleMPEG& media,
                     PageSurface& surface, const ViewerLayout& layout, Picture stoppedLogo,
                     SlideShowSettings settings, PageLoader loadPage, ShowWindows windows)
    : state_(state), clock_(clock), media_(media), surface_(surface), layout_(layout),
      stoppedLogo_(std::move(stoppedLogo)), settings_(std::move(settings)),
      loadPage_(std::move(loadPage)), windows_(std::move(windows)) {}

void SlideShow::ShowPage(int page) {
    if (running_)
        return;
    sequence_ = showPage(page);
}

Task SlideShow::showPage(int page) {
    state_.showMode = PageViewMode;
    call(windows_.showHost);
    call(windows_.showPageWindow);
    call(windows_.showControlStrip);
    surface_.clear();
    surface_.commit(kCurtainAlpha);
    LoadPage(page);
    co_await DirectShow();
    ReleasePage();
}

void SlideShow::RunSlideShow(std::function<void()> ended) {
    if (running_)
        return;
    running_ = true;
    sequence_ = runSlideShow(std::move(ended));
}

Task SlideShow::runSlideShow(std::function<void()> ended) {
    state_.showMode = SlideShowMode;
    call(windows_.showHost);
    media_.CheckMciDrivers(windows_.mediaWindow);
    media_.setLoop(settings_.repeat != 0);
    media_.MciSetVolume(settings_.volume);
    call(windows_.showPageWindow);
    call(windows_.showControlStrip);
    surface_.clear();
    surface_.commit(kCurtainAlpha);
    co_await letEventsRun(clock_);
    co_await holdFrame(clock_, kOpeningPauseMs);

    int step = 0;
    while (step <= 8) {
        Next before = Next::Go;
        co_await checkStop(before);
        if (before == Next::Leave)
            break;
        if (before == Next::Restart) {
            step = 0;
            continue;
        }
        co_await showStep(step);
        Next after = Next::Go;
        co_await checkStop(after);
        ReleasePage();
        if (after == Next::Leave)
            break;
        step = after == Next::Restart ? 0 : step + 1;
    }
    closeScene();
    running_ = false;
    call(ended);
}

Task SlideShow::showStep(int step) {
    co_await showContent(step);
    // A skip ends one page's hold (or the title's), not the next one's.
    state_.skipPage = false;
}

Task SlideShow::showContent(int step) {
    if (step == 0) {
        co_await HeadShow();
        co_return;
    }
    const int page = pageOfStep(step);
    LoadPage(page);
    if (page == kClosingPage) {
        co_await DirectShow();
        media_.PlaySoundFile(settings_.closingSoundFile, kSoundOnce);
        co_await WaitMs(settings_.holdingTime);
    } else if (page == 1) {
        // The last page of the document stays up until the closing page
        // replaces it.
        co_await TransparentShow(Fade::In);
        co_await WaitMs(settings_.holdingTime);
    } else {
        co_await TransparentShow(Fade::In);
        co_await WaitMs(settings_.holdingTime);
        co_await TransparentShow(Fade::Out);
    }
}

Task SlideShow::checkStop(Next& next) {
    if (state_.stopRequest == StopShow) {
        co_await ShowStoppedScreen();
        next = state_.stopRequest == NoStop ? Next::Restart : Next::Leave;
        co_return;
    }
    next = stopRequested() ? Next::Leave : Next::Go;
}

void SlideShow::EndShow() {
    // A page view may still be in its last step; the show ends by itself.
    if (!running_)
        sequence_.reset();
    closeScene();
}

void SlideShow::closeScene() {
    media_.StopSounds();
    media_.MciStop();
    call(windows_.unloadControlStrip);
    call(windows_.unloadPageWindow);
    call(windows_.hideHost);
    ReleasePage();
    state_.showMode = MenuMode;
    state_.stopRequest = NoStop;
}

Task SlideShow::HeadShow() {
    const Text title = settings_.ownerName.trimmed() + "'s Resume";
    const TextStyle titleStyle = headStyle(kHeadTextSize, kBoldItalic, kTitleColour);
    const int speed = settings_.transitionSpeed;

    for (int i = 1; i <= kFadeSteps; ++i) {
        co_await showHeadText(title, titleStyle, ramp(i));
        co_await WaitMs(speed);
        if (stopRequested())
            co_return;
    }
    co_await WaitMs(kTitleHoldMs);
    for (int i = 1; i <= kFadeSteps; ++i) {
        co_await showHeadText(title, titleStyle, 255 - ramp(i));
        co_await WaitMs(speed);
        if (stopRequested())
            co_return;
    }
    co_await WaitMs(kAfterTitleMs);

    for (int size = kCreditSizeStep; size <= kHeadTextSize; size += kCreditSizeStep) {
        co_await showHeadText(kCredit, headStyle(size, kBold, kCreditColour), 255);
        co_await WaitMs(speed);
        if (stopRequested())
            co_return;
    }
    co_await WaitMs(kCreditHoldMs);
    const TextStyle creditStyle = headStyle(kHeadTextSize, kBold, kCreditColour);
    for (int i = 1; i <= kFadeSteps; ++i) {
        co_await showHeadText(kCredit, creditStyle, 255 - ramp(i));
        co_await WaitMs(speed);
        if (stopRequested())
            co_return;
    }

    // From its beginning, also when a stop interrupted it before.
    if (!settings_.musicFile.isEmpty())
        media_.PlayMedia(settings_.musicFile, "", "", 0, 0, 0, 0);
    co_await WaitMs(kAfterCreditMs);
}

Task SlideShow::showHeadText(const Text& text, const TextStyle& style, int alpha) {
    surface_.clear();
    surface_.drawText(text, TextBox(0, 0, layout_.width, layout_.height - kStripHeight), style);
    surface_.commit(alpha);
    if (state_.playState == Paused)
        co_await HoldWhilePaused();
}

Task SlideShow::ShowStoppedScreen() {
    media_.StopSounds();
    media_.MciStop();
    surface_.clear();
    surface_.drawImage(stoppedLogo_, layout_.cx - kLogoSize / 2, layout_.cy - kLogoSize / 2);
    surface_.commit(255);
    // Only the play button leaves this screen (pause does not: it only
    // changes PlayState), or the exit button ends the show.
    do {
        co_await waitStep(clock_, kStoppedPollMs);
    } while (state_.stopRequest == StopShow);
}

Task SlideShow::WaitMs(int ms) {
    if (ms <= kWaitStepMs) {
        co_await waitStep(clock_, std::max(ms, 0));
        if (state_.playState == Paused)
            co_await HoldWhilePaused();
        co_return;
    }
    // At least one step, so every wait above one step lets events run.
    const int steps = std::max(1, ms / kWaitStepCountedMs);
    for (int i = 0; i < steps; ++i) {
        co_await waitStep(clock_, kWaitStepMs);
        if (state_.playState == Paused)
            co_await HoldWhilePaused();
        if (stopRequested() || state_.skipPage)
            co_return;
    }
}

Task SlideShow::HoldWhilePaused() {
    media_.MciPause();
    for (;;) {
        co_await waitStep(clock_, kWaitStepMs);
        if (state_.playState != Paused) {
            media_.MciContinue();
            co_return;
        }
        // Stopped or left while paused: the music stays paused until the
        // stopped screen or the end of the show silences it.
        if (stopRequested())
            co_return;
    }
}

void SlideShow::LoadPage(int page) {
    page_ = loadPage_ ? loadPage_(page) : Picture();
}

void SlideShow::drawPage() {
    // A page that did not decode leaves its area empty; the show goes on.
    if (!page_.isNull())
        surface_.drawImage(page_, layout_.pageLeft, layout_.pageTop);
}

Task SlideShow::DirectShow() {
    surface_.clear();
    drawPage();
    surface_.commit(255);
    co_await letEventsRun(clock_);
}

Task SlideShow::TransparentShow(Fade fade) {
    for (int i = 1; i <= kFadeSteps; ++i) {
        surface_.clear();
        drawPage();
        surface_.commit(fade == Fade::In ? ramp(i) : 255 - ramp(i));
        co_await WaitMs(settings_.transitionSpeed);
        if (stopRequested())
            co_return;
    }
}

} // namespace kivra::presenter
