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
#include <optional>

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

wxString showBool(const bool value) {
    return value ? "1" : "";
}

wxString showFloat(const float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(value));
    return text;
}

float readFloat(const wxString& text, const float otherwise) {
    double value = 0.;
    return text.ToCDouble(&value) ? float(value) : otherwise;
}

wxString showColor(const Rgb& color) {
    const auto byte = [](const float value) { return int(std::clamp(value, 0.f, 1.f) * BYTE + 0.5f); };
    return wxString::Format("%d %d %d", byte(color.r), byte(color.g), byte(color.b));
}

int readInt(const wxString& text, const int otherwise) {
    long value = 0;
    return text.ToLong(&value) ? int(value) : otherwise;
}

bool readColor(const wxString& text, Rgb& color) {
    int r = 0, g = 0, b = 0;
    if (std::sscanf(text.utf8_str().data(), "%d %d %d", &r, &g, &b) != 3) {
        return false;
    }
    color = Rgb(float(r) / BYTE, float(g) / BYTE, float(b) / BYTE);
    return true;
}

const Column<ILightListerNode> LIGHT_COLUMNS[] = {
    {"Name", [](const ILightListerNode& row) { return Wx::toWx(row.getName()); },
     [](ILightListerNode& row, const wxString& text) { row.setName(Wx::fromWx(text)); }},
    {"On", [](const ILightListerNode& row) { return showBool(row.getOn()); },
     [](ILightListerNode& row, const wxString& text) { row.setOn(text == "1"); }, true},
    {"Intensity", [](const ILightListerNode& row) { return showFloat(row.getIntensity()); },
     [](ILightListerNode& row, const wxString& text) { row.setIntensity(readFloat(text, row.getIntensity())); }},
    {"Color", [](const ILightListerNode& row) { return showColor(row.getColor()); },
     [](ILightListerNode& row, const wxString& text) {
         if (Rgb color; readColor(text, color)) {
             row.setColor(color);
         }
     }},
    {"Temperature", [](const ILightListerNode& row) { return showFloat(row.getBlackbodyTemp()); },
     [](ILightListerNode& row, const wxString& text) {
         row.setBlackbodyTemp(readFloat(text, row.getBlackbodyTemp()));
     }},
    {"Visible", [](const ILightListerNode& row) { return showBool(row.getVisibleDirectly()); },
     [](ILightListerNode& row, const wxString& text) { row.setVisibleDirectly(text == "1"); }, true},
    {"Two-sided", [](const ILightListerNode& row) { return showBool(row.getTwosidedEmission()); },
     [](ILightListerNode& row, const wxString& text) { row.setTwosidedEmission(text == "1"); }, true},
};

const Column<IScatterListerNode> SCATTER_COLUMNS[] = {
    {"Name", [](const IScatterListerNode& row) { return Wx::toWx(row.getName()); },
     [](IScatterListerNode& row, const wxString& text) { row.setName(Wx::fromWx(text)); }},
    {"Enable", [](const IScatterListerNode& row) { return showBool(row.getEnable()); },
     [](IScatterListerNode& row, const wxString& text) { row.setEnable(text == "1"); }, true},
    {"Wire color", [](const IScatterListerNode& row) { return showColor(row.getWireColor()); },
     [](IScatterListerNode& row, const wxString& text) {
         if (Rgb color; readColor(text, color)) {
             row.setWireColor(color);
         }
     }},
    {"Instances", [](const IScatterListerNode& row) { return wxString::Format("%d", row.getInstanceCount()); },
     [](IScatterListerNode& row, const wxString& text) {
         row.setInstanceCount(readInt(text, row.getInstanceCount()));
     }},
    {"Use density", [](const IScatterListerNode& row) { return showBool(row.getUseDensity()); },
     [](IScatterListerNode& row, const wxString& text) { row.setUseDensity(text == "1"); }, true},
    {"Density size", [](const IScatterListerNode& row) { return showFloat(row.getDensitySize()); },
     [](IScatterListerNode& row, const wxString& text) {
         row.setDensitySize(readFloat(text, row.getDensitySize()));
     }},
    {"Seed", [](const IScatterListerNode& row) { return wxString::Format("%d", row.getSeed()); },
     [](IScatterListerNode& row, const wxString& text) { row.setSeed(readInt(text, row.getSeed())); }},
    {"Shown", [](const IScatterListerNode& row) { return wxString::Format("%d", row.getDisplayCount()); },
     [](IScatterListerNode& row, const wxString& text) {
         row.setDisplayCount(readInt(text, row.getDisplayCount()));
     }},
    {"Point cloud %", [](const IScatterListerNode& row) { return showFloat(row.getPointCloudPercent()); },
     [](IScatterListerNode& row, const wxString& text) {
         row.setPointCloudPercent(readFloat(text, row.getPointCloudPercent()));
     }},
    {"Collisions", [](const IScatterListerNode& row) { return showBool(row.getCollisionDetect()); },
     [](IScatterListerNode& row, const wxString& text) { row.setCollisionDetect(text == "1"); }, true},
    {"Auto update", [](const IScatterListerNode& row) { return showBool(row.getAutomaticUpdates()); },
     [](IScatterListerNode& row, const wxString& text) { row.setAutomaticUpdates(text == "1"); }, true},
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
