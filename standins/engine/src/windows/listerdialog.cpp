#include <engine/lister.h>

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/windowlookup.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <type_traits>

namespace Tamrix {
namespace {

constexpr int COLUMN_WIDTH = 100;
constexpr int NAME_WIDTH = 140;
constexpr int BYTE = 255;

/// A row kind's columns: how a cell shows the row's value, and how it writes the user's text back.
template <class TRow>
struct Column {
    const char* title;
    wxString (*read)(const TRow&);
    void (*write)(TRow&, const wxString&);
    bool isSwitch = false;
};

wxString show(const String& name) {
    return Wx::toWx(name);
}

wxString show(const bool value) {
    return value ? "1" : "";
}

wxString show(const int value) {
    return wxString::Format("%d", value);
}

wxString show(const float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(value));
    return text;
}

wxString show(const Rgb& color) {
    const auto byte = [](const float value) { return int(std::clamp(value, 0.f, 1.f) * BYTE + 0.5f); };
    return wxString::Format("%d %d %d", byte(color.r), byte(color.g), byte(color.b));
}

// What the user typed, or nothing when it is not such a value. A switch is on as "1" and off otherwise; a name is
// taken as it stands.

std::optional<String> read(const wxString& text, const String*) {
    return Wx::fromWx(text);
}

std::optional<bool> read(const wxString& text, const bool*) {
    return text == "1";
}

std::optional<int> read(const wxString& text, const int*) {
    long value = 0;
    return text.ToLong(&value) ? std::optional(int(value)) : std::nullopt;
}

std::optional<float> read(const wxString& text, const float*) {
    double value = 0.;
    return text.ToCDouble(&value) ? std::optional(float(value)) : std::nullopt;
}

std::optional<Rgb> read(const wxString& text, const Rgb*) {
    int r = 0, g = 0, b = 0;
    if (std::sscanf(text.utf8_str().data(), "%d %d %d", &r, &g, &b) != 3) {
        return std::nullopt;
    }
    return Rgb(float(r) / BYTE, float(g) / BYTE, float(b) / BYTE);
}

/// The column of a value that the row gets and sets, shown and read back as its type is. A number that cannot be read
/// sets the value that the row has, a colour that cannot be read nothing.
template <class TRow, auto GET, auto SET>
Column<TRow> column(const char* title) {
    using Value = std::remove_cvref_t<std::invoke_result_t<decltype(GET), const TRow&>>;
    return {title, [](const TRow& row) { return show((row.*GET)()); },
            [](TRow& row, const wxString& text) {
                const std::optional<Value> typed = read(text, static_cast<const Value*>(nullptr));
                if constexpr (std::is_same_v<Value, Rgb>) {
                    if (typed) {
                        (row.*SET)(*typed);
                    }
                } else {
                    (row.*SET)(typed.value_or((row.*GET)()));
                }
            },
            std::is_same_v<Value, bool>};
}

using Light = ILightListerNode;
using Scatter = IScatterListerNode;

const Column<Light> LIGHT_COLUMNS[] = {
    column<Light, &Light::getName, &Light::setName>("Name"),
    column<Light, &Light::getOn, &Light::setOn>("On"),
    column<Light, &Light::getIntensity, &Light::setIntensity>("Intensity"),
    column<Light, &Light::getColor, &Light::setColor>("Color"),
    column<Light, &Light::getBlackbodyTemp, &Light::setBlackbodyTemp>("Temperature"),
    column<Light, &Light::getVisibleDirectly, &Light::setVisibleDirectly>("Visible"),
    column<Light, &Light::getTwosidedEmission, &Light::setTwosidedEmission>("Two-sided"),
};

const Column<Scatter> SCATTER_COLUMNS[] = {
    column<Scatter, &Scatter::getName, &Scatter::setName>("Name"),
    column<Scatter, &Scatter::getEnable, &Scatter::setEnable>("Enable"),
    column<Scatter, &Scatter::getWireColor, &Scatter::setWireColor>("Wire color"),
    column<Scatter, &Scatter::getInstanceCount, &Scatter::setInstanceCount>("Instances"),
    column<Scatter, &Scatter::getUseDensity, &Scatter::setUseDensity>("Use density"),
    column<Scatter, &Scatter::getDensitySize, &Scatter::setDensitySize>("Density size"),
    column<Scatter, &Scatter::getSeed, &Scatter::setSeed>("Seed"),
    column<Scatter, &Scatter::getDisplayCount, &Scatter::setDisplayCount>("Shown"),
    column<Scatter, &Scatter::getPointCloudPercent, &Scatter::setPointCloudPercent>("Point cloud %"),
    column<Scatter, &Scatter::getCollisionDetect, &Scatter::setCollisionDetect>("Collisions"),
    column<Scatter, &Scatter::getAutomaticUpdates, &Scatter::setAutomaticUpdates>("Auto update"),
};

/// One tab: the grid of one row kind, which follows its node lister.
template <class TRow, std::size_t COLUMN_COUNT>
class RowGrid {
public:
    using Row = SharedPtr<TRow>;

    RowGrid(wxWindow* const parent, const Column<TRow> (&columns)[COLUMN_COUNT]) : columns(columns) {
        grid = new wxGrid(parent, wxID_ANY);
        grid->CreateGrid(0, int(COLUMN_COUNT));
        grid->HideRowLabels();
        for (int c = 0; c < int(COLUMN_COUNT); ++c) {
            grid->SetColLabelValue(c, columns[c].title);
            grid->SetColSize(c, c == 0 ? NAME_WIDTH : COLUMN_WIDTH);
            if (columns[c].isSwitch) {
                auto* attribute = new wxGridCellAttr();
                attribute->SetEditor(new wxGridCellBoolEditor());
                attribute->SetRenderer(new wxGridCellBoolRenderer());
                grid->SetColAttr(c, attribute);
            }
        }
        grid->Bind(wxEVT_GRID_CELL_CHANGED, &RowGrid::onCellChanged, this);
    }
    RowGrid(const RowGrid&) = delete;

    wxGrid* window() const { return grid; }

    static int width() { return NAME_WIDTH + COLUMN_WIDTH * int(COLUMN_COUNT - 1); }

    template <class TNodeLister>
    void follow(TNodeLister& nodeLister) {
        nodeLister.setNodesAddedCallback([this](Stack<Row> added) { addRows(added); });
        nodeLister.setNodeRemovedCallback([this](Row row) { removeRow(row); });
    }

    template <class TNodeLister>
    void leave(TNodeLister& nodeLister) {
        nodeLister.setNodesAddedCallback({});
        nodeLister.setNodeRemovedCallback({});
        for (const Row& row : rows) {
            row->setChangeCallback({});
        }
    }

private:
    void addRows(const Stack<Row>& added) {
        for (const Row& row : added) {
            rows.push(row);
            grid->AppendRows(1);
            showRow(rows.size() - 1);
            row->setChangeCallback([this, weak = WeakPtr<TRow>(row)](int) {
                if (const Row changed = weak.lock()) {
                    const auto found = std::ranges::find(rows, changed);
                    if (found != rows.end()) {
                        showRow(int(found - rows.begin()));
                    }
                }
            });
        }
    }

    void removeRow(const Row& row) {
        const auto found = std::ranges::find(rows, row);
        if (found == rows.end()) {
            return;
        }
        const int index = int(found - rows.begin());
        row->setChangeCallback({});
        grid->DeleteRows(index);
        Stack<Row> kept;
        for (int i = 0; i < rows.size(); ++i) {
            if (i != index) {
                kept.push(rows[i]);
            }
        }
        rows = std::move(kept);
    }

    void showRow(const int index) {
        for (int c = 0; c < int(COLUMN_COUNT); ++c) {
            grid->SetCellValue(index, c, columns[c].read(*rows[index]));
        }
    }

    void onCellChanged(wxGridEvent& event) {
        const int index = event.GetRow();
        if (index >= 0 && index < rows.size()) {
            columns[event.GetCol()].write(*rows[index], grid->GetCellValue(index, event.GetCol()));
            showRow(index);
        }
    }

    const Column<TRow> (&columns)[COLUMN_COUNT];
    wxGrid* grid;
    Stack<Row> rows;
};

class ListerWindow final : public wxFrame {
public:
    ListerWindow(SharedPtr<ILister> lister, const WindowHandle parent, const ILister::Tab tab)
        : wxFrame(nullptr, wxID_ANY, "Tamrix Lister"), lister(std::move(lister)) {
        if (parent) {
            Wx::setOwnerFromNativeHandle(this, parent);
        }
        auto* tabs = new wxNotebook(this, wxID_ANY);
        lights.emplace(tabs, LIGHT_COLUMNS);
        scatters.emplace(tabs, SCATTER_COLUMNS);
        tabs->AddPage(lights->window(), "Lights", tab == ILister::Tab::LIGHTS);
        tabs->AddPage(scatters->window(), "Scatter", tab == ILister::Tab::SCATTER);

        lights->follow(*this->lister->getLightLister());
        scatters->follow(*this->lister->getScatterLister());
        this->lister->refresh();

        Wx::applySkinRecursive(this, GuiSkin());
        SetClientSize(std::max(LightGrid::width(), ScatterGrid::width()) + 20, 300);
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
            // The lister must not call a window that is gone.
            lights->leave(*this->lister->getLightLister());
            scatters->leave(*this->lister->getScatterLister());
            Destroy();
        });
    }

private:
    using LightGrid = RowGrid<ILightListerNode, std::size(LIGHT_COLUMNS)>;
    using ScatterGrid = RowGrid<IScatterListerNode, std::size(SCATTER_COLUMNS)>;

    SharedPtr<ILister> lister;
    std::optional<LightGrid> lights;
    std::optional<ScatterGrid> scatters;
};

} // namespace

void launchListerDialog(SharedPtr<ILister> lister, const WindowHandle parent, const ILister::Tab tab) {
    (new ListerWindow(std::move(lister), parent, tab))->Show();
}

} // namespace Tamrix
