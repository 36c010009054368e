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

namespace Tamrix {
namespace {

constexpr int COLUMN_WIDTH = 100;
constexpr int NAME_WIDTH = 140;
constexpr int BYTE = 255;

using Row = SharedPtr<ILightListerNode>;

/// A light's columns: how a cell shows the row's value, and how it writes the user's text back.
struct Column {
    const char* title;
    wxString (*read)(const ILightListerNode&);
    void (*write)(ILightListerNode&, const wxString&);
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

const Column COLUMNS[] = {
    {"Name", [](const ILightListerNode& row) { return Wx::toWx(row.getName()); },
     [](ILightListerNode& row, const wxString& text) { row.setName(Wx::fromWx(text)); }},
    {"On", [](const ILightListerNode& row) { return showBool(row.getOn()); },
     [](ILightListerNode& row, const wxString& text) { row.setOn(text == "1"); }, true},
    {"Intensity", [](const ILightListerNode& row) { return showFloat(row.getIntensity()); },
     [](ILightListerNode& row, const wxString& text) { row.setIntensity(readFloat(text, row.getIntensity())); }},
    {"Color", [](const ILightListerNode& row) { return showColor(row.getColor()); },
     [](ILightListerNode& row, const wxString& text) {
         int r = 0, g = 0, b = 0;
         if (std::sscanf(text.utf8_str().data(), "%d %d %d", &r, &g, &b) == 3) {
             row.setColor(Rgb(float(r) / BYTE, float(g) / BYTE, float(b) / BYTE));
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

class ListerWindow final : public wxFrame {
public:
    ListerWindow(SharedPtr<ILister> lister, const WindowHandle parent, const ILister::Tab tab)
        : wxFrame(nullptr, wxID_ANY, "Tamrix Lister"), lister(std::move(lister)) {
        if (parent) {
            Wx::setOwnerFromNativeHandle(this, parent);
        }
        auto* tabs = new wxNotebook(this, wxID_ANY);
        grid = new wxGrid(tabs, wxID_ANY);
        grid->CreateGrid(0, int(std::size(COLUMNS)));
        grid->HideRowLabels();
        for (int c = 0; c < int(std::size(COLUMNS)); ++c) {
            grid->SetColLabelValue(c, COLUMNS[c].title);
            grid->SetColSize(c, c == 0 ? NAME_WIDTH : COLUMN_WIDTH);
            if (COLUMNS[c].isSwitch) {
                auto* attribute = new wxGridCellAttr();
                attribute->SetEditor(new wxGridCellBoolEditor());
                attribute->SetRenderer(new wxGridCellBoolRenderer());
                grid->SetColAttr(c, attribute);
            }
        }
        tabs->AddPage(grid, "Lights", tab == ILister::Tab::LIGHTS);
        grid->Bind(wxEVT_GRID_CELL_CHANGED, &ListerWindow::onCellChanged, this);

        SharedPtr<ILightLister>& lights = this->lister->getLightLister();
        lights->setNodesAddedCallback([this](Stack<Row> added) { addRows(added); });
        lights->setNodeRemovedCallback([this](Row row) { removeRow(row); });
        this->lister->refresh();

        Wx::applySkinRecursive(this, GuiSkin());
        SetClientSize(NAME_WIDTH + COLUMN_WIDTH * int(std::size(COLUMNS) - 1) + 20, 300);
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
            // The lister must not call a window that is gone.
            this->lister->getLightLister()->setNodesAddedCallback({});
            this->lister->getLightLister()->setNodeRemovedCallback({});
            for (const Row& row : rows) {
                row->setChangeCallback({});
            }
            Destroy();
        });
    }

private:
    void addRows(const Stack<Row>& added) {
        for (const Row& row : added) {
            rows.push(row);
            grid->AppendRows(1);
            showRow(rows.size() - 1);
            row->setChangeCallback([this, weak = WeakPtr<ILightListerNode>(row)](int) {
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
        for (int c = 0; c < int(std::size(COLUMNS)); ++c) {
            grid->SetCellValue(index, c, COLUMNS[c].read(*rows[index]));
        }
    }

    void onCellChanged(wxGridEvent& event) {
        const int index = event.GetRow();
        if (index >= 0 && index < rows.size()) {
            COLUMNS[event.GetCol()].write(*rows[index], grid->GetCellValue(index, event.GetCol()));
            showRow(index);
        }
    }

    SharedPtr<ILister> lister;
    wxGrid* grid;
    Stack<Row> rows;
};

} // namespace

void launchListerDialog(SharedPtr<ILister> lister, const WindowHandle parent, const ILister::Tab tab) {
    (new ListerWindow(std::move(lister), parent, tab))->Show();
}

} // namespace Tamrix
