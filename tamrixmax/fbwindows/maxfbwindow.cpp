#include "tamrixmax/fbwindows/maxfbwindow.h"

#include "tamrixmax/core/environment.h"
#include "tamrixmax/fbwindows/maxfbcallbacks.h"
#include "tamrixmax/tamrixapi/hackbitmapio.h"
#include "tamrixmaxshared/framebuffercopy.h"

#include <engine/core.h>
#include <engine/settings.h>
#include <host/interface.h>

namespace Tamrix {

MaxFbWindow::MaxFbWindow(ICore& core) : core(core) {
    adopt(isDrSlave() ? nullptr : GetCOREInterface()->GetLastRenderedImage());
    core.getFrameBuffer().setCallbacks(makeShared<MaxFbCallbacks>(*this));
}

MaxFbWindow::~MaxFbWindow() {
    core.getFrameBuffer().setCallbacks(nullptr);
    // The bitmaps may outlive this plug-in, and with it the code of the outputs.
    for (const Watch& watch : std::exchange(watches, {})) {
        watch.bitmap->RemoveOutput(watch.output);
    }
    if (bitmap) {
        bitmap->UnDisplay();
    }
}

void MaxFbWindow::adopt(::Bitmap* target) {
    bitmap = target;
    if (target && std::ranges::count(watches, target, &Watch::bitmap) == 0) {
        watches.push({target, new HackBitmapIo<MaxFbWindow>(this)});
        target->AddOutput(watches.back().output);
    }
}

void MaxFbWindow::notifyMapChanged(const HackBitmapIo<MaxFbWindow>* output, const String&) {
    const Watch* watch = std::ranges::find(watches, output, &Watch::output);
    if (watch == watches.end()) {
        return;
    }
    if (watch->bitmap == bitmap) {
        bitmap = nullptr;
    }
    watches.erase(int(watch - watches.begin()));
}

void MaxFbWindow::renderStarted(::Bitmap* target) {
    adopt(target);
    const auto type = VfbType(core.getSettings().getInt(Prop::VFB_TYPE));
    show(type != VfbType::NONE && GetCOREInterface()->GetRendShowVFB());
    refresh(false);
}

bool MaxFbWindow::show(const bool visible) {
    if (!bitmap) {
        return false;
    }
    if (visible) {
        return bitmap->Display(u"", BMM_RND, FALSE, TRUE);
    }
    bitmap->UnDisplay();
    return true;
}

void MaxFbWindow::refresh(bool) {
    if (bitmap) {
        const IFrameBuffer& frameBuffer = core.getFrameBuffer();
        Utils::vfbToMax(frameBuffer, BEAUTY_CHANNEL, bitmap, frameBuffer.getRegion(),
                        {Utils::VfbCopy::TONE_MAPPING, Utils::VfbCopy::RENDER_STAMP});
        bitmap->RefreshWindow();
    }
}

} // namespace Tamrix
