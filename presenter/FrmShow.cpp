#include "FrmShow.h"

#include "platform/Canvas.h"

#include <QPainter>

namespace kivra::presenter {

bool FrmShow::Drawing::operator==(const Drawing& o) const {
    // A picture is the same when it is the same unchanged image (cache keys
    // are never reused): drawing it again would give the same pixels.
    return imageKey == o.imageKey && at == o.at && text == o.text && rect == o.rect &&
           style == o.style;
}

FrmShow::FrmShow(QWidget* host, const QRect& screen, PresentationState& state)
    : LayeredWindow(host), screen_(screen), state_(state) {}

void FrmShow::setVisible(bool visible) {
    // Loaded before the window is mapped, so it appears in place and empty.
    if (visible && !loaded_)
        load();
    LayeredWindow::setVisible(visible);
}

void FrmShow::load() {
    loaded_ = true;
    IniForm(screen_);
    state_.playState = Running;
    CreateGraphic();
    RestoreGDIPlus();
    frame_.clear();
    onCanvas_.clear();
    CommitLayer();
}

void FrmShow::Unload() {
    hide();
    if (!loaded_)
        return;
    loaded_ = false;
    DeleteGraphic();
    frame_.clear();
    onCanvas_.clear();
    state_.playState = PageWindowUnloaded;
}

void FrmShow::clear() {
    frame_.clear();
}

void FrmShow::drawImage(const QImage& image, int x, int y) {
    if (loaded_ && !image.isNull())
        frame_.push_back({image, image.cacheKey(), QPoint(x, y), {}, {}, {}});
}

void FrmShow::drawText(const QString& text, const QRectF& rect, const platform::TextStyle& style) {
    if (loaded_)
        frame_.push_back({{}, 0, {}, text, rect, style});
}

void FrmShow::commit(int alpha) {
    if (loaded_ && frame_ != onCanvas_)
        paintFrame();
    UpdateGDIPlus(alpha);
}

void FrmShow::paintFrame() {
    RestoreGDIPlus();
    if (!frame_.empty()) {
        QPainter painter(&canvas());
        for (const Drawing& d : frame_) {
            if (d.imageKey == 0)
                platform::drawShadowedText(painter, d.text, d.rect, d.style,
                                           platform::TextTrim::BothEnds);
            else
                platform::DrawTableImage(painter, d.image, d.at.x(), d.at.y());
        }
    }
    // Only what identifies the frame is kept: the pictures belong to the
    // caller, who releases them after the showing.
    onCanvas_ = frame_;
    for (Drawing& d : onCanvas_)
        d.image = QImage();
}

} // namespace kivra::presenter
