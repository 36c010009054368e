#include "standins/engine/src/windows/vfbframe.h"

#include "standins/engine/src/windows/wxvfb.h"
#include "tamrixlib/utility/scoped.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/widgets/autosizedbutton.h"
#include "tamrixlibwx/widgets/checkbox.h"
#include "tamrixlibwx/widgets/combobox.h"
#include "tamrixlibwx/widgets/spinner.h"

#include <engine/framebuffer.h>
#include <engine/propertydescriptor.h>
#include <engine/settings.h>

#include <wx/dcbuffer.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

namespace Tamrix::Engine {

/// A control of the corrections page: the setting that it edits, and the bits that lock it.
struct Correction {
    int lock;
    const char* label;
    PropertyId id;
};

namespace {

constexpr int SPACING = 4;
constexpr int BUTTON_HEIGHT = 24;
constexpr int BUTTON_WIDTH = 60;
constexpr int CHANNEL_WIDTH = 140;
constexpr int SPINNER_WIDTH = 60;
constexpr int SPINNER_DECIMALS = 2;
constexpr float SPINNER_STEP = 0.1f;
constexpr int SIDE_WIDTH = 260;
constexpr int HISTORY_HEIGHT = 160;
/// The picture's area before there is a picture to size it by, and the least that the user can shrink it to.
const wxSize EMPTY_PICTURE_SIZE(640, 480);
const wxSize MIN_PICTURE_SIZE(64, 64);
constexpr unsigned char BACKGROUND_GREY = 40;
/// The channels that the list offers before the frame buffer's: RGB and alpha.
constexpr int OWN_CHANNELS = 2;
/// The status line's fields: the status text, then what the picture is.
constexpr int STATUS_FIELDS = 2;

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

} // namespace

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

private:
    void onPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(wxColour(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY)));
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

VfbFrame::VfbFrame(WxVfbImpl& owner) : wxFrame(nullptr, wxID_ANY, "Tamrix"), owner(owner) {
    SetName("TamrixVfb");
    auto* column = new wxBoxSizer(wxVERTICAL);
    toolBar = new wxPanel(this, wxID_ANY);
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    channels = new Wx::ComboBox(toolBar, wxID_ANY, CHANNEL_WIDTH, [this](int channel) {
        this->owner.frameBuffer.setDisplayedChannel(channel);
        this->owner.refresh(false);
    });
    channels->SetName("channels");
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
    statusLine = CreateStatusBar(STATUS_FIELDS);
    const int widths[STATUS_FIELDS] = {-1, SIDE_WIDTH};
    statusLine->SetStatusWidths(STATUS_FIELDS, widths);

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

VfbFrame::~VfbFrame() {
    owner.frame = nullptr;
}

void VfbFrame::layOut(const Pixel pictureSize) {
    const ScopedValue scope(layingOut, true);
    toolBar->Show(owner.tabState.toolBar != 0);
    statusLine->Show(owner.tabState.statusLine != 0);
    sidePanel->Show(owner.tabState.sidePanel != 0);
    if (owner.tabState.page < int(sidePanel->GetPageCount()) && sidePanel->GetSelection() != owner.tabState.page) {
        sidePanel->ChangeSelection(owner.tabState.page);
    }
    const bool hasPicture = pictureSize.x > 0 && pictureSize.y > 0;
    picture->SetMinSize(hasPicture ? wxSize(pictureSize.x, pictureSize.y) : EMPTY_PICTURE_SIZE);
    SetClientSize(GetSizer()->GetMinSize());
    Layout();
    picture->SetMinSize(MIN_PICTURE_SIZE);
    // What the layout gives the picture is no resizing by the user.
    reportedSize = picture->GetClientSize();
}

void VfbFrame::showPicture(wxBitmap shown, const bool immediate) {
    picture->setPicture(std::move(shown));
    if (immediate) {
        picture->Update();
    }
}

void VfbFrame::showStatus(const String& status, const String& description) {
    statusLine->SetStatusText(Wx::toWx(status), 0);
    statusLine->SetStatusText(Wx::toWx(description), 1);
}

namespace {

/// Offered before the frame buffer's own channels.
const Wx::ComboBox::Item PICTURE_CHANNELS[] = {{u"RGB", BEAUTY_CHANNEL}, {u"Alpha", ALPHA_CHANNEL}};

} // namespace

void VfbFrame::showChannels() {
    Stack<Wx::ComboBox::Item> items{ArrayView<const Wx::ComboBox::Item>(PICTURE_CHANNELS)};
    for (int channel = 0; channel < owner.frameBuffer.getChannelCount(); ++channel) {
        items.push({owner.frameBuffer.getChannelName(channel), channel});
    }
    channels->setData(items);
    channels->selectId(owner.frameBuffer.getDisplayedChannel(), false);
}

void VfbFrame::selectChannel(const int channel) {
    channels->selectId(channel, false);
}

bool VfbFrame::showsCurrentChannels() const {
    // Another render may bring as many elements as the last and still others.
    const int offered = int(std::size(PICTURE_CHANNELS));
    if (channels->getCount() - offered != owner.frameBuffer.getChannelCount()) {
        return false;
    }
    for (int channel = 0; channel < owner.frameBuffer.getChannelCount(); ++channel) {
        if (channels->getLabel(offered + channel) != owner.frameBuffer.getChannelName(channel)) {
            return false;
        }
    }
    return true;
}

void VfbFrame::showLocks(const bool relabel) {
    for (const auto& [row, control, shown] : correctionControls) {
        control->Enable((owner.enabledControls & row->lock) == row->lock);
    }
    if (relabel) {
        lockExplanation->SetLabel(Wx::toWx(owner.lockExplanation));
        lockExplanation->Wrap(SIDE_WIDTH - 2 * SPACING);
    }
    readCorrections();
}

void VfbFrame::readCorrections() {
    for (auto& [row, control, shown] : correctionControls) {
        const Property value = owner.settings.get(row->id);
        if (shown == value) {
            continue;
        }
        shown = value;
        if (auto* check = dynamic_cast<Wx::CheckBox*>(control)) {
            check->setValue(value.asBool(), false);
        } else if (auto* spinner = dynamic_cast<Wx::Spinner*>(control)) {
            spinner->setValue(value.asFloat(), false);
        }
    }
}

void VfbFrame::showHistory() {
    history->Clear();
    for (const Io::Path& file : owner.getHistory()) {
        history->Append(Wx::toWx(file.fileName()));
    }
}

void VfbFrame::showTools() {
    lightMixButton->Show(bool(owner.lightMixSource));
    listerButton->Show(bool(owner.listerSource));
    toolBar->Layout();
}

void VfbFrame::startPaceTimer(const int milliseconds) {
    paceTimer.StartOnce(milliseconds);
}

std::vector<std::pair<const char*, Function<void()>>> VfbFrame::buttonRows() {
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

wxWindow* VfbFrame::makeCorrectionsPage() {
    auto* page = new wxPanel(sidePanel, wxID_ANY);
    auto* grid = new wxFlexGridSizer(2, SPACING, SPACING);
    grid->AddGrowableCol(0);
    for (const Correction& row : CORRECTIONS_ROWS) {
        const PropertyDescriptor& descriptor = *PropertyDescriptor::get(row.id);
        // What the user has set may be overruled before it is read back, so the control is given its value again.
        const auto edit = [this, id = row.id, index = correctionControls.size()](const Property& value) {
            owner.editCorrection(id, value);
            correctionControls[index].shown.reset();
        };
        wxWindow* control = nullptr;
        if (descriptor.defaultValue.getType() == PropertyType::BOOL) {
            auto* check = new Wx::CheckBox(page, wxID_ANY, String::fromUtf8(row.label));
            check->onChange = [edit](const bool on) { edit(on); };
            grid->Add(check, 0, wxALIGN_CENTER_VERTICAL);
            grid->AddSpacer(0);
            control = check;
        } else {
            grid->Add(new wxStaticText(page, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
            auto* spinner = new Wx::Spinner(page, wxID_ANY, SPINNER_WIDTH, descriptor.minimum.asFloat(),
                                            descriptor.maximum.asFloat(), descriptor.defaultValue.asFloat(),
                                            SPINNER_DECIMALS, SPINNER_STEP);
            spinner->callOnValueChange([edit](const float value) { edit(value); });
            grid->Add(spinner, 0, wxALIGN_CENTER_VERTICAL);
            control = spinner;
        }
        control->SetName(row.label);
        correctionControls.push({&row, control, {}});
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxALL, SPACING);
    lockExplanation = new wxStaticText(page, wxID_ANY, "");
    lockExplanation->SetName("lockExplanation");
    column->Add(lockExplanation, 0, wxEXPAND | wxALL, SPACING);
    page->SetSizer(column);
    return page;
}

wxWindow* VfbFrame::makeHistoryPage() {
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

} // namespace Tamrix::Engine
