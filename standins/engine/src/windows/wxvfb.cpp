#include "standins/engine/src/windows/wxvfb.h"

#include "tamrixlib/containers/stringutils.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/utility/scoped.h"
#include "tamrixlib/utility/timer.h"
#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/tamrixlibwx.h"
#include "tamrixlibwx/widgets/autosizedbutton.h"
#include "tamrixlibwx/widgets/checkbox.h"
#include "tamrixlibwx/widgets/combobox.h"
#include "tamrixlibwx/widgets/spinner.h"
#include "tamrixlibwx/windowlookup.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/lightmixsetup.h>
#include <engine/lister.h>
#include <engine/propertydescriptor.h>
#include <engine/renderstate.h>
#include <engine/settings.h>
#include <engine/statistics.h>

#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <istream>
#include <ostream>

namespace Tamrix {

std::wostream& operator<<(std::wostream& stream, const VfbTabState& state) {
    return stream << state.toolBar << L' ' << state.statusLine << L' ' << state.sidePanel << L' ' << state.page;
}

std::wistream& operator>>(std::wistream& stream, VfbTabState& state) {
    VfbTabState read;
    stream >> read.toolBar >> read.statusLine >> read.sidePanel >> read.page;
    const auto isFlag = [](const int value) { return value == 0 || value == 1; };
    if (!stream || !isFlag(read.toolBar) || !isFlag(read.statusLine) || !isFlag(read.sidePanel) || read.page < 0) {
        stream.setstate(std::ios::failbit);
    } else {
        state = read;
    }
    return stream;
}

Io::Path WxVfb::getHistoryFolder() {
    return Io::StandardPaths::tamrixData().valueOr(Io::Path(u".")) / u"history";
}

namespace Engine {
namespace {

constexpr int SPACING = 4;
constexpr int BUTTON_HEIGHT = 24;
constexpr int BUTTON_WIDTH = 60;
constexpr int CHANNEL_WIDTH = 140;
constexpr int SPINNER_WIDTH = 60;
constexpr int SIDE_WIDTH = 260;
constexpr int HISTORY_HEIGHT = 160;
constexpr std::int64_t BYTES_PER_MEGABYTE = 1024 * 1024;
/// The legacy pace's shortest interval, so that a setting of 0 does not keep the message loop busy.
constexpr int MIN_PACE_MS = 10;
constexpr Flags<ImageFlag> AS_SHOWN = {ImageFlag::DISPLAY, ImageFlag::RENDER_STAMP};

enum Page { CORRECTIONS = 0, HISTORY = 1 };

/// A control of the corrections page: the setting that it edits, and the bits that lock it.
struct Correction {
    int lock;
    const char* label;
    PropertyId id;
};

const Correction CORRECTIONS_ROWS[] = {
    {VfbControl::EXPOSURE, "Exposure (EV)", Prop::EXPOSURE_EV},
    {VfbControl::TONE_MAPPING, "Tone mapping", Prop::TONE_MAPPING_ENABLE},
    {VfbControl::TONE_MAPPING, "Highlight compression", Prop::HIGHLIGHT_COMPRESSION},
    {VfbControl::TONE_MAPPING, "Contrast", Prop::CONTRAST},
    {VfbControl::DENOISE_AMOUNT, "Denoise amount", Prop::DENOISE_AMOUNT},
    {VfbControl::VIGNETTE, "Vignette", Prop::VIGNETTE_INTENSITY},
    {VfbControl::BLOOM_GLARE, "Bloom and glare", Prop::BLOOM_GLARE_ENABLE},
    {VfbControl::LUT, "LUT", Prop::LUT_ENABLE},
    {VfbControl::SHARPENING, "Sharpening", Prop::SHARPENING_AMOUNT},
};

String formatSeconds(const std::int64_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", double(milliseconds) / 1000.);
    return String::fromUtf8(text);
}

/// Shows the picture as large as it fits, upright and centred, on the skin's background.
class PicturePanel final : public wxPanel {
public:
    explicit PicturePanel(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
        SetName("picture");
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &PicturePanel::onPaint, this);
    }

    void setPicture(wxBitmap bitmap) {
        picture = std::move(bitmap);
        Refresh(false);
    }
    const wxBitmap& getPicture() const { return picture; }

private:
    void onPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(wxColour(40, 40, 40)));
        dc.Clear();
        if (!picture.IsOk()) {
            return;
        }
        const wxSize area = GetClientSize();
        const double scale =
            std::min(1., std::min(double(area.x) / picture.GetWidth(), double(area.y) / picture.GetHeight()));
        const wxSize shown(std::max(1, int(picture.GetWidth() * scale)), std::max(1, int(picture.GetHeight() * scale)));
        const wxPoint corner((area.x - shown.x) / 2, (area.y - shown.y) / 2);
        if (shown == picture.GetSize()) {
            dc.DrawBitmap(picture, corner);
        } else {
            dc.DrawBitmap(wxBitmap(picture.ConvertToImage().Scale(shown.x, shown.y, wxIMAGE_QUALITY_BILINEAR)), corner);
        }
    }

    wxBitmap picture;
};

} // namespace

/// The top-level window. It lives as long as its owner, which hides it when the user closes it.
class VfbFrame final : public wxFrame {
public:
    explicit VfbFrame(WxVfbImpl& owner) : wxFrame(nullptr, wxID_ANY, "Tamrix"), owner(owner) {
        SetName("TamrixVfb");
        auto* column = new wxBoxSizer(wxVERTICAL);
        toolBar = new wxPanel(this, wxID_ANY);
        auto* tools = new wxBoxSizer(wxHORIZONTAL);
        channels = new Wx::ComboBox(toolBar, wxID_ANY, CHANNEL_WIDTH, [this](int channel) {
            this->owner.frameBuffer.setDisplayedChannel(channel);
            this->owner.refresh(false);
        });
        tools->Add(channels, 0, wxALIGN_CENTER_VERTICAL | wxALL, SPACING);
        for (const auto& [label, action] : buttonRows()) {
            auto* button = new Wx::AutoSizedButton(toolBar, label, BUTTON_WIDTH, BUTTON_HEIGHT);
            button->onClick = action;
            tools->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, SPACING);
            if (std::string_view(label) == "LightMix...") {
                lightMixButton = button;
            } else if (std::string_view(label) == "Lister...") {
                listerButton = button;
            }
        }
        toolBar->SetSizer(tools);
        column->Add(toolBar, 0, wxEXPAND);

        auto* body = new wxBoxSizer(wxHORIZONTAL);
        picture = new PicturePanel(this);
        body->Add(picture, 1, wxEXPAND);
        sidePanel = new wxNotebook(this, wxID_ANY);
        sidePanel->SetMinSize({SIDE_WIDTH, -1});
        sidePanel->AddPage(makeCorrectionsPage(), "Corrections");
        sidePanel->AddPage(makeHistoryPage(), "History");
        sidePanel->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
            event.Skip();
            this->owner.tabState.page = event.GetSelection();
            this->owner.reportTabState();
        });
        body->Add(sidePanel, 0, wxEXPAND);
        column->Add(body, 1, wxEXPAND);
        statusLine = CreateStatusBar(2);
        const int widths[] = {-1, SIDE_WIDTH};
        statusLine->SetStatusWidths(2, widths);

        SetSizer(column);
        Wx::applySkinRecursive(this, GuiSkin());
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            if (!event.CanVeto()) {
                event.Skip();
                return;
            }
            event.Veto();
            this->owner.onUserClose();
        });
        // While a render runs, the window repaints itself at the legacy pace, whether or not its host asks it to.
        paceTimer.SetOwner(this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { this->owner.paceRefresh(); });
        // Only the user's resizing counts, not the window's own layout.
        picture->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            const wxSize size = picture->GetClientSize();
            if (!layingOut && size.x > 0 && size.y > 0 && size != reportedSize) {
                reportedSize = size;
                this->owner.onPictureResize(size.x, size.y);
            }
        });
    }

    wxTimer paceTimer;

    /// The toolkit may destroy it first, as it ends.
    ~VfbFrame() override { owner.frame = nullptr; }

    /// Lays out what the tab state shows, with the picture's area of the given size.
    void layOut(const Pixel pictureSize) {
        const ScopedValue scope(layingOut, true);
        toolBar->Show(owner.tabState.toolBar != 0);
        statusLine->Show(owner.tabState.statusLine != 0);
        sidePanel->Show(owner.tabState.sidePanel != 0);
        if (owner.tabState.page < int(sidePanel->GetPageCount()) && sidePanel->GetSelection() != owner.tabState.page) {
            sidePanel->ChangeSelection(owner.tabState.page);
        }
        const bool hasPicture = pictureSize.x > 0 && pictureSize.y > 0;
        picture->SetMinSize(hasPicture ? wxSize(pictureSize.x, pictureSize.y) : wxSize(640, 480));
        SetClientSize(GetSizer()->GetMinSize());
        Layout();
        picture->SetMinSize({64, 64});
        // What the layout gives the picture is no resizing by the user.
        reportedSize = picture->GetClientSize();
    }

    void showChannels() {
        Stack<Wx::ComboBox::Item> items;
        items.push({u"RGB", BEAUTY_CHANNEL});
        items.push({u"Alpha", ALPHA_CHANNEL});
        for (int channel = 0; channel < owner.frameBuffer.getChannelCount(); ++channel) {
            items.push({owner.frameBuffer.getChannelName(channel), channel});
        }
        channels->setData(items);
        channels->selectId(owner.frameBuffer.getDisplayedChannel(), false);
    }

    void showLocks() {
        for (const auto& [row, control] : correctionControls) {
            control->Enable((owner.enabledControls & row->lock) == row->lock);
        }
        lockExplanation->SetLabel(Wx::toWx(owner.lockExplanation));
        lockExplanation->Wrap(SIDE_WIDTH - 2 * SPACING);
        readCorrections();
    }

    void readCorrections() {
        for (const auto& [row, control] : correctionControls) {
            const Property value = owner.settings.get(row->id);
            if (auto* check = dynamic_cast<Wx::CheckBox*>(control)) {
                check->setValue(value.asBool(), false);
            } else if (auto* spinner = dynamic_cast<Wx::Spinner*>(control)) {
                spinner->setValue(value.asFloat(), false);
            }
        }
    }

    void showHistory() {
        history->Clear();
        for (const Io::Path& file : owner.getHistory()) {
            history->Append(Wx::toWx(file.fileName()));
        }
    }

    void showTools() {
        lightMixButton->Show(bool(owner.lightMixSource));
        listerButton->Show(bool(owner.listerSource));
        toolBar->Layout();
    }

    WxVfbImpl& owner;
    wxPanel* toolBar;
    Wx::ComboBox* channels;
    PicturePanel* picture;
    wxNotebook* sidePanel;
    wxStatusBar* statusLine;
    wxStaticText* lockExplanation = nullptr;
    wxListBox* history = nullptr;
    Wx::Button* lightMixButton = nullptr;
    Wx::Button* listerButton = nullptr;
    Stack<std::pair<const Correction*, wxWindow*>> correctionControls;
    bool layingOut = false;
    wxSize reportedSize;

private:
    std::vector<std::pair<const char*, Function<void()>>> buttonRows() {
        const auto call = [this](auto action) {
            return Function<void()>([this, action] {
                if (const SharedPtr<Abstract::VfbCallbacks> callbacks = owner.callbacks) {
                    action(*callbacks);
                }
            });
        };
        return {
            {"Render", call([](Abstract::VfbCallbacks& c) { c.onRenderButton(0); })},
            {"Interactive", call([](Abstract::VfbCallbacks& c) { c.onRenderButton(1); })},
            {"Resume", call([](Abstract::VfbCallbacks& c) { c.onRenderButton(2); })},
            {"Resume file...", call([](Abstract::VfbCallbacks& c) { c.onRenderButton(3); })},
            {"Stop", call([](Abstract::VfbCallbacks& c) { c.onStop(true); })},
            {"Abort", call([](Abstract::VfbCallbacks& c) { c.onStop(false); })},
            {"Copy to Max",
             call([this](Abstract::VfbCallbacks& c) { c.onCopyToMax(owner.frameBuffer.getDisplayedChannel()); })},
            {"Save...", call([this](Abstract::VfbCallbacks& c) {
                 c.onSaveChannel(owner.frameBuffer, owner.frameBuffer.getDisplayedChannel());
             })},
            {"Save all...", call([](Abstract::VfbCallbacks& c) { c.onSaveAll(); })},
            {"Save state...", call([](Abstract::VfbCallbacks& c) { c.onSaveRenderState(); })},
            {"LightMix...", [this] { owner.openLightMixSetup(); }},
            {"Lister...", [this] { owner.openLister(); }},
            {"Panel",
             [this] {
                 owner.tabState.sidePanel = owner.tabState.sidePanel ? 0 : 1;
                 layOut(owner.getPictureSize());
                 owner.reportTabState();
             }},
        };
    }

    wxWindow* makeCorrectionsPage() {
        auto* page = new wxPanel(sidePanel, wxID_ANY);
        auto* grid = new wxFlexGridSizer(2, SPACING, SPACING);
        grid->AddGrowableCol(0);
        for (const Correction& row : CORRECTIONS_ROWS) {
            const PropertyDescriptor& descriptor = *PropertyDescriptor::get(row.id);
            wxWindow* control = nullptr;
            if (descriptor.defaultValue.getType() == PropertyType::BOOL) {
                auto* check = new Wx::CheckBox(page, wxID_ANY, String::fromUtf8(row.label));
                check->onChange = [this, id = row.id](const bool on) { owner.editCorrection(id, on); };
                grid->Add(check, 0, wxALIGN_CENTER_VERTICAL);
                grid->AddSpacer(0);
                control = check;
            } else {
                grid->Add(new wxStaticText(page, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
                auto* spinner =
                    new Wx::Spinner(page, wxID_ANY, SPINNER_WIDTH, descriptor.minimum.asFloat(),
                                    descriptor.maximum.asFloat(), descriptor.defaultValue.asFloat(), 2, 0.1f);
                spinner->callOnValueChange([this, id = row.id](const float value) { owner.editCorrection(id, value); });
                grid->Add(spinner, 0, wxALIGN_CENTER_VERTICAL);
                control = spinner;
            }
            control->SetName(row.label);
            correctionControls.push({&row, control});
        }
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(grid, 0, wxEXPAND | wxALL, SPACING);
        lockExplanation = new wxStaticText(page, wxID_ANY, "");
        lockExplanation->SetName("lockExplanation");
        column->Add(lockExplanation, 0, wxEXPAND | wxALL, SPACING);
        page->SetSizer(column);
        return page;
    }

    wxWindow* makeHistoryPage() {
        auto* page = new wxPanel(sidePanel, wxID_ANY);
        auto* column = new wxBoxSizer(wxVERTICAL);
        history = new wxListBox(page, wxID_ANY, wxDefaultPosition, {-1, HISTORY_HEIGHT});
        history->SetName("history");
        column->Add(history, 1, wxEXPAND | wxALL, SPACING);
        auto* resume = new Wx::AutoSizedButton(page, "Resume from history", BUTTON_WIDTH, BUTTON_HEIGHT);
        resume->onClick = [this] {
            const int chosen = history->GetSelection();
            const Stack<Io::Path> files = owner.getHistory();
            if (chosen != wxNOT_FOUND && chosen < files.size()) {
                if (const SharedPtr<Abstract::VfbCallbacks> callbacks = owner.callbacks) {
                    callbacks->onResumeFromFile(files[chosen]);
                }
            }
        };
        column->Add(resume, 0, wxALL, SPACING);
        page->SetSizer(column);
        return page;
    }
};

WxVfbImpl::WxVfbImpl(ICore& core, Abstract::Settings& settings, IFrameBuffer& frameBuffer, const Statistics& statistics)
    : core(core), settings(settings), frameBuffer(frameBuffer), statistics(statistics) {}

WxVfbImpl::~WxVfbImpl() {
    delete frame;
}

VfbFrame* WxVfbImpl::ensureFrame() {
    if (!frame && LibWx::canShowWindows()) {
        frame = new VfbFrame(*this);
        frame->showTools();
        frame->showLocks();
        frame->showHistory();
        frame->layOut(getPictureSize());
        armPaceTimer();
    }
    return frame;
}

void WxVfbImpl::setVisibility(const int mode) {
    visible = mode != HIDDEN;
    if (!visible) {
        if (frame) {
            frame->Hide();
        }
        return;
    }
    if (VfbFrame* const window = ensureFrame()) {
        window->showChannels();
        window->layOut(getPictureSize());
        window->Show();
        if (mode == ON_REQUEST) {
            window->Raise();
        }
        armPaceTimer();
        refresh(false);
    }
}

void WxVfbImpl::applySize() {
    // The picture fits itself into the area that the user has given the window.
    refresh(false);
}

void WxVfbImpl::setDisplayedChannel(const int channel) {
    if (frameBuffer.setDisplayedChannel(channel) && frame) {
        frame->channels->selectId(channel, false);
        refresh(false);
    }
}

void WxVfbImpl::setTabState(const VfbTabState& state) {
    tabState = state;
    if (frame) {
        frame->layOut(getPictureSize());
    }
}

void WxVfbImpl::refresh(const bool immediate) {
    const Timer duration;
    if (frame) {
        if (frame->channels->getCount() != frameBuffer.getChannelCount() + 2) {
            frame->showChannels();
        }
        frame->picture->setPicture(makePicture());
        frame->SetTitle(Wx::toWx(getTitle()));
        frame->statusLine->SetStatusText(Wx::toWx(getStatusText()), 0);
        frame->statusLine->SetStatusText(Wx::toWx(describePicture()), 1);
        if (immediate) {
            frame->picture->Update();
        }
    }
    lastRefreshMs = duration.getElapsed();
}

void WxVfbImpl::armPaceTimer() {
    if (frame) {
        const int interval = std::max(MIN_PACE_MS, int(settings.getInt(Prop::LEGACY_VFB_UPDATE_INTERVAL)));
        frame->paceTimer.StartOnce(interval);
    }
}

void WxVfbImpl::paceRefresh() {
    if (visible && core.isRendering()) {
        refresh(false);
    }
    armPaceTimer();
}

void WxVfbImpl::setLockedControls(const String& explanation, const int enabled) {
    lockExplanation = explanation;
    enabledControls = enabled;
    if (frame) {
        frame->showLocks();
        frame->Layout();
    }
}

SharedPtr<Abstract::VfbCallbacks> WxVfbImpl::setCallbacks(SharedPtr<Abstract::VfbCallbacks> newCallbacks) {
    return std::exchange(callbacks, std::move(newCallbacks));
}

void WxVfbImpl::setLightMixSetupSource(Function<SharedPtr<ILightMixSetup>()> source) {
    lightMixSource = std::move(source);
    if (frame) {
        frame->showTools();
    }
}

void WxVfbImpl::setListerSource(Function<SharedPtr<ILister>()> source) {
    listerSource = std::move(source);
    if (frame) {
        frame->showTools();
    }
}

WindowHandle WxVfbImpl::getWindow() const {
    return frame ? Wx::getWindowNativeHandle(frame) : WindowHandle();
}

} // namespace Engine

namespace {

/// The sequences of the title, as `WxVfbImpl::getTitle` fills them in.
constexpr std::pair<const char16_t*, const char16_t*> TITLE_SEQUENCES[] = {
    {u"%w", u"width of the picture in pixels"},
    {u"%h", u"height of the picture in pixels"},
    {u"%p", u"passes rendered"},
    {u"%t", u"time spent rendering"},
    {u"%c", u"the channel shown"},
    {u"%%", u"a percent sign"},
};

} // namespace

String getVfbTitlePlaceHolderHelp(const String& beforeSequence, const String& afterSequence,
                                  const String& afterLine) {
    String help;
    for (const auto& [sequence, meaning] : TITLE_SEQUENCES) {
        help += beforeSequence + sequence + afterSequence + meaning + afterLine;
    }
    return help;
}

namespace Engine {

String WxVfbImpl::getTitle() const {
    const String pattern = settings.getString(Prop::VFB_TITLE);
    const Pixel size = frameBuffer.getSize();
    String title;
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'%' || i + 1 == pattern.size()) {
            title += pattern[i];
            continue;
        }
        switch (pattern[++i]) {
        case u'%':
            title += u"%";
            break;
        case u'w':
            title += toStr(size.x);
            break;
        case u'h':
            title += toStr(size.y);
            break;
        case u'p':
            title += toStr(statistics.getCounter(StatCounter::PASSES));
            break;
        case u't':
            title += formatSeconds(statistics.getPhaseTime(RenderPhase::RENDERING));
            break;
        case u'c':
            title += getChannelName(frameBuffer.getDisplayedChannel());
            break;
        default:
            // An unknown sequence stays as it is written.
            title += u"%";
            title += pattern[i];
        }
    }
    return title;
}

String WxVfbImpl::getStatusText() const {
    return settings.getString(Prop::VFB_STATUS);
}

String WxVfbImpl::describePicture() const {
    const Pixel size = frameBuffer.getSize();
    return toStr(size.x) + u" x " + toStr(size.y) + u", " + toStr(statistics.getCounter(StatCounter::PASSES)) +
           u" passes, " + formatSeconds(statistics.getPhaseTime(RenderPhase::RENDERING)) + u" s";
}

String WxVfbImpl::getChannelName(const int channel) const {
    if (channel == BEAUTY_CHANNEL) {
        return u"RGB";
    }
    if (channel == ALPHA_CHANNEL) {
        return u"Alpha";
    }
    return channel < frameBuffer.getChannelCount() ? frameBuffer.getChannelName(channel) : String();
}

Pixel WxVfbImpl::getPictureSize() const {
    return frameBuffer.getSize();
}

wxBitmap WxVfbImpl::makePicture() const {
    const Pixel size = frameBuffer.getSize();
    if (size.x <= 0 || size.y <= 0) {
        return {};
    }
    const BitmapImpl<Rgb, 0> image = frameBuffer.getImage(frameBuffer.getDisplayedChannel(), AS_SHOWN);
    wxImage shown(image.width(), image.height(), false);
    unsigned char* const bytes = shown.GetData();
    for (int y = 0; y < image.height(); ++y) {
        // The frame buffer's first row is the bottom one.
        unsigned char* row = bytes + std::size_t(image.height() - 1 - y) * image.width() * 3;
        for (int x = 0; x < image.width(); ++x) {
            const RgbBytes pixel = Wx::toRgbBytes(image(x, y));
            *row++ = pixel.red;
            *row++ = pixel.green;
            *row++ = pixel.blue;
        }
    }
    return wxBitmap(shown);
}

void WxVfbImpl::onUserClose() {
    setVisibility(HIDDEN);
    if (const SharedPtr<Abstract::VfbCallbacks> current = callbacks) {
        current->onClose();
    }
}

void WxVfbImpl::onPictureResize(const int width, const int height) {
    if (const SharedPtr<Abstract::VfbCallbacks> current = callbacks) {
        current->onResize(width, height);
    }
}

void WxVfbImpl::reportTabState() const {
    if (const SharedPtr<Abstract::VfbCallbacks> current = callbacks) {
        current->onTabStateChanged(tabState);
    }
}

void WxVfbImpl::editCorrection(const PropertyId id, const Property& value) {
    settings.set(id, value);
    core.reapplyPostprocessing();
    refresh(false);
}

void WxVfbImpl::openLightMixSetup() {
    if (lightMixSource) {
        if (const SharedPtr<ILightMixSetup> setup = lightMixSource()) {
            launchLightMixSetupDialog(setup, getWindow());
        }
    }
}

void WxVfbImpl::openLister() {
    if (listerSource) {
        if (const SharedPtr<ILister> lister = listerSource()) {
            launchListerDialog(lister, getWindow(), ILister::Tab::LIGHTS);
        }
    }
}

Stack<Io::Path> WxVfbImpl::getHistory() const {
    Stack<Io::Path> files = Io::getFiles(getHistoryFolder(), {}, {String(u"txr")});
    std::ranges::sort(files, [](const Io::Path& a, const Io::Path& b) { return a.genericStr() < b.genericStr(); });
    return files;
}

void WxVfbImpl::renderEnded(const ResultState state) {
    // The last passes may have come after the last refresh.
    if (visible) {
        refresh(false);
    }
    if (!settings.getBool(Prop::VFB_HISTORY_AUTOSAVE) || settings.getBool(Prop::INTERACTIVE) ||
        state == ResultState::UNFINISHED) {
        return;
    }
    const Io::Path folder = getHistoryFolder();
    Io::createDirs(folder);
    // Names that sort in the order in which the renders ended.
    char stamp[32];
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    std::snprintf(stamp, sizeof(stamp), "%013lld", static_cast<long long>(now.count()));
    const Io::Path file = Io::getUniqueFileName(folder / (u"render-" + String::fromUtf8(stamp) + u".txr"));
    if (!saveRenderState(frameBuffer, file)) {
        return;
    }
    // The oldest go first, and the newest always stays, however large it is.
    const std::int64_t budget = std::int64_t(settings.getInt(Prop::VFB_HISTORY_MAX_SIZE)) * BYTES_PER_MEGABYTE;
    const Stack<Io::Path> history = getHistory();
    std::int64_t total = 0;
    for (const Io::Path& kept : history) {
        total += std::max<std::int64_t>(0, Io::fileSize(kept));
    }
    for (int i = 0; i + 1 < history.size() && total > budget; ++i) {
        total -= std::max<std::int64_t>(0, Io::fileSize(history[i]));
        Io::removeFile(history[i]);
    }
    if (frame) {
        frame->showHistory();
    }
}

} // namespace Engine
} // namespace Tamrix
