#include "standins/host/src/ui/editors/materialeditor.h"

#include "standins/host/src/core/lasting.h"
#include "standins/host/src/rendering/materialslots.h"
#include "standins/host/src/ui/dialogs/browser.h"
#include "standins/host/src/ui/editors/editorwindow.h"
#include "standins/host/src/ui/undostep.h"

#include <host/bitmap.h>
#include <host/bitmapinfo.h>
#include <host/editors.h>
#include <host/lifecycle.h>
#include <host/mainwindow.h>
#include <host/paramdialogs.h>
#include <host/renderdriver.h>
#include <windows/controls.h>
#include <windows/display.h>
#include <windows/gdi.h>

#include <cmath>

namespace HostStandin {

namespace {

/// With the handle of a material or map in the WPARAM, and that of its slot's owner in the LPARAM.
constexpr UINT DESCEND = WM_APP;
/// The shown material has changed since its sample was rendered.
constexpr UINT RESAMPLE = WM_APP + 1;

constexpr int SAMPLE_SIZE = 64;
/// What the sample ball is seen against, in linear light.
constexpr float BACKDROP = 0.2f;
constexpr float DISPLAY_GAMMA = 2.2f;

MtlBase* materialByHandle(const AnimHandle handle) {
    return dynamic_cast<MtlBase*>(Animatable::GetAnimByHandle(handle));
}

/// Tells the editor when the material of its sample changes, whatever made the change.
class SampleWatch final : public MaxSDK::SingleWeakRefMaker {
public:
    explicit SampleWatch(const EditorWindow& editor) : editor(editor) {}

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) override {
        if (message == REFMSG_CHANGE && editor.window() && !std::exchange(isPending, true)) {
            PostMessageW(editor.window(), RESAMPLE, 0, 0);
        }
        return REF_SUCCEED;
    }

    bool isPending = false;

private:
    const EditorWindow& editor;
};

/// A picture of the sample for the window: over the backdrop, and with the display's gamma.
HBITMAP toDisplayBitmap(const Bitmap& sample) {
    const int width = sample.Width();
    const int height = sample.Height();
    std::vector<RGBQUAD> pixels(size_t(width) * size_t(height));
    std::vector<BMM_Color_fl> row(width);
    const auto encode = [](const float linear) {
        return BYTE(std::lround(255.f * std::pow(std::clamp(linear, 0.f, 1.f), 1.f / DISPLAY_GAMMA)));
    };
    for (int y = 0; y < height; ++y) {
        sample.GetLinearPixels(0, y, width, row.data());
        for (int x = 0; x < width; ++x) {
            const BMM_Color_fl& c = row[x];
            const float behind = BACKDROP * (1.f - std::clamp(c.a, 0.f, 1.f));
            pixels[size_t(y) * width + x] = {encode(c.b + behind), encode(c.g + behind), encode(c.r + behind), 0};
        }
    }
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    HDC context = CreateCompatibleDC(screen);
    const HGDIOBJ before = SelectObject(context, picture);
    StretchDIBits(context, 0, 0, width, height, 0, 0, width, height, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    SelectObject(context, before);
    DeleteDC(context);
    ReleaseDC(nullptr, screen);
    return picture;
}

class MaterialEditor final : public EditorWindow, public IMtlParams {
public:
    MaterialEditor() : EditorWindow(u"Material Editor", 340) {}

    const Bitmap* getSample() const { return sample.get(); }
    int getSampleCount() const { return sampleCount; }

    TimeValue GetTime() override { return GetCOREInterface()->GetTime(); }
    IRollupWindow* GetMtlEditorRollup() override { return rollupWindow(); }

    /// There are no sample pictures to renew, only the viewports.
    void MtlChanged() override { GetCOREInterface()->RedrawViews(GetTime()); }

    void reopen() {
        if (!isOpen() && open()) {
            const std::vector<MtlBase*> samples = filledSampleSlots();
            MtlBase* last = materialByHandle(lastShown);
            show(last ? last : samples.empty() ? nullptr : samples.front());
        }
    }

    void close() override {
        EditorWindow::close();
        parents.clear();
        forgetSample();
    }

private:
    static constexpr int IDC_PARENT = IDC_FIRST_OWN;
    static constexpr int IDC_SAMPLE = IDC_FIRST_OWN + 1;

    DialogItems ownControls() const override {
        using namespace Dlg;
        return {
            row({control(u"Static", IDC_SAMPLE).styled(SS_BITMAP).width(SAMPLE_SIZE).height(SAMPLE_SIZE), space()}),
            custButton(IDC_PARENT, u"Go to Parent").styled(WS_DISABLED),
        };
    }

    /// Renders the sample of the shown material, or empties it for anything else.
    void renderSample() {
        watch.isPending = false;
        auto* material = dynamic_cast<Mtl*>(edited());
        if (!material) {
            forgetSample();
            return;
        }
        watch.SetRef(material);
        BitmapInfo info;
        info.SetType(BMM_FLOAT_RGBA_32);
        info.SetFlags(MAP_HAS_ALPHA);
        info.SetWidth(SAMPLE_SIZE);
        info.SetHeight(SAMPLE_SIZE);
        OwnedBitmap rendered(TheManager->Create(&info));
        try {
            renderMaterialPreview(*material, *rendered);
            sample = std::move(rendered);
            ++sampleCount;
        } catch (const HostError&) {
            sample.reset();
        }
        showSample();
    }

    void forgetSample() {
        watch.SetRef(nullptr);
        sample.reset();
        showSample();
    }

    void showSample() const {
        if (HWND control = heading ? GetDlgItem(heading, IDC_SAMPLE) : nullptr) {
            HBITMAP picture = sample ? toDisplayBitmap(*sample) : nullptr;
            const auto old = SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
            if (old) {
                DeleteObject(reinterpret_cast<HGDIOBJ>(old));
            }
        }
    }

    void beginEdit(ReferenceTarget& thing) override {
        auto& material = dynamic_cast<MtlBase&>(thing);
        lastShown = Animatable::GetHandleByAnim(&material);
        setHeading(material.GetFullName());
        parents.clear();
        EnableWindow(GetDlgItem(heading, IDC_PARENT), FALSE);
        dialog = material.CreateParamDlg(window(), this);
        renderSample();
    }

    void endEdit(ReferenceTarget&) override {
        if (ParamDlg* ended = std::exchange(dialog, nullptr)) {
            ended->DeleteThis();
        }
    }

    void onCommand(int) override {
        if (std::vector<TargetLock> above = parents; !above.empty()) {
            const TargetLock parent = above.back();
            above.pop_back();
            showBelow(std::move(above), parent.get());
        }
    }

    void onRequest(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        if (message == DESCEND) {
            descend(materialByHandle(wParam), materialByHandle(lParam));
        } else if (message == RESAMPLE) {
            renderSample();
        } else if (message == WM_TEXMAP_BUTTON) {
            // The sender may have been deleted since, unless it is what the editor holds.
            if (auto* owner = static_cast<MtlBase*>(edited()); owner && reinterpret_cast<LPARAM>(owner) == lParam) {
                onMapButton(*owner, static_cast<int>(wParam));
            }
        }
    }

    void onMapButton(MtlBase& owner, const int slot) {
        if (Texmap* map = owner.GetSubTexmap(slot)) {
            descend(map, &owner);
            return;
        }
        const TargetLock stays(&owner);
        const std::optional<BrowseResult> result =
            browse({window(), BROWSE_MAPSONLY | BROWSE_INSTANCEONLY, &owner, slot});
        if (auto* map = result && stays.get() ? dynamic_cast<Texmap*>(result->chosen.get()) : nullptr) {
            const UndoStep step(PARAMETER_CHANGE);
            map->InitSlotType(owner.MapSlotType(slot));
            owner.SetSubTexmap(slot, map);
        }
    }

    void descend(MtlBase* child, const MtlBase* owner) {
        std::vector<TargetLock> above;
        if (owner && owner == edited()) {
            above = parents;
            above.emplace_back(edited());
        }
        showBelow(std::move(above), child);
    }

    void showBelow(std::vector<TargetLock> above, ReferenceTarget* thing) {
        show(thing);
        parents = std::move(above);
        EnableWindow(GetDlgItem(heading, IDC_PARENT), !parents.empty());
    }

    ParamDlg* dialog = nullptr;
    /// The way down to the edited one, from the top.
    std::vector<TargetLock> parents;
    AnimHandle lastShown = Animatable::kInvalidAnimHandle;
    SampleWatch watch{*this};
    OwnedBitmap sample;
    int sampleCount = 0;
};

} // namespace

EditorWindow& materialEditor() {
    return lasting<MaterialEditor>();
}

void descendLater(MtlBase& child, const ReferenceMaker* owner) {
    if (materialEditor().open()) {
        PostMessageW(materialEditor().window(), DESCEND, Animatable::GetHandleByAnim(&child),
                     static_cast<LPARAM>(Animatable::GetHandleByAnim(owner)));
    }
}

std::vector<MtlBase*> filledSampleSlots() {
    std::vector<MtlBase*> samples;
    for (int slot = 0; slot < MATERIAL_SLOT_COUNT; ++slot) {
        if (MtlBase* sample = GetCOREInterface()->GetMtlSlot(slot)) {
            samples.push_back(sample);
        }
    }
    return samples;
}

} // namespace HostStandin

using namespace HostStandin;

const Bitmap* HostStandin::materialEditorSample() {
    return lasting<MaterialEditor>().getSample();
}

int HostStandin::materialEditorSampleCount() {
    return lasting<MaterialEditor>().getSampleCount();
}

BOOL Interface::IsMtlDlgShowing() {
    return materialEditor().isOpen();
}

void Interface::OpenMtlDlg() {
    lasting<MaterialEditor>().reopen();
}

void Interface::CloseMtlDlg() {
    materialEditor().close();
}
